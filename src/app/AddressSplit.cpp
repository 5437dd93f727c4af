/*
 * Splits phone numbers and street addresses in one pass over the characters and trims the parts
 * found.
 */
#include "app/AddressSplit.h"

namespace {

bool isPhoneSeparator(QChar c)
{
    return c == u'/' || c == u' ' || c == u'-';
}

// Drops leading and trailing blanks and control characters.
QString trimmed(const QString &text)
{
    // A text of blanks alone makes both ends meet and gives an empty string.
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first].unicode() <= u' ')
        ++first;
    while (end > first && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(first, end - first);
}

} // namespace

PhoneNumberParts SplitPhoneNumber(const QString &text)
{
    PhoneNumberParts parts;
    bool inNumber = false;
    bool plusSeen = false;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar c = text[index];
        // Positions count from 1. For "+49 511/123" the blank at 4 joins the prefix because a plus
        // was seen, and the "/" at 8 starts the number: "+49 511" and "123".
        const qsizetype position = index + 1;
        if (inNumber) {
            parts.number += isPhoneSeparator(c) ? u' ' : c;
        } else if (!isPhoneSeparator(c)) {
            parts.prefix += c;
            plusSeen = plusSeen || c == u'+';
        } else if (position == 4 && plusSeen) {
            // The blank of an international prefix such as "+49 ".
            plusSeen = false;
            parts.prefix += c;
        } else if (position >= 3) {
            inNumber = true;
        } else {
            parts.prefix += c;
        }
    }
    // Also covers a separator with nothing behind it: "0511/" gives an empty prefix and the number
    // 0511.
    if (parts.number.isEmpty())
        std::swap(parts.prefix, parts.number);
    return {trimmed(parts.prefix), trimmed(parts.number)};
}

StreetParts SplitStreetNumber(const QString &text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] >= u'0' && text[index] <= u'9')
            return {trimmed(text.left(index)), trimmed(text.mid(index))};
    }
    return {text, QString()};
}
