/*
 * Checks e-mail syntax and decides what a typed key does to a date field. A date key is judged by
 * its position: at the end of the text it may complete digits and points by rewriting the whole
 * text, while further inside it is only let through, replaced by a point or refused. The functions
 * keep no state, so the field has to apply the returned effect itself.
 */
#include "app/Kx_global.h"

namespace {

bool isEmailChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'.' || c == u'_';
}

// An empty part passes; the checks on position and length in IsValidEmail rule that case out.
bool consistsOfEmailChars(QStringView part)
{
    for (QChar c : part) {
        if (!isEmailChar(c))
            return false;
    }
    return true;
}

// Counts the point as well: "ab.de" just reaches it, "b.de" does not.
constexpr int MinimumDomainLength = 5;

bool inRange(QChar c, char16_t first, char16_t last)
{
    return c.unicode() >= first && c.unicode() <= last;
}

DateKeyEffect accept(QChar key)
{
    return {key, std::nullopt};
}

// A null key without a new text means that nothing changes in the field.
DateKeyEffect refuse()
{
    return {};
}

// The key stays null because the new text already contains it; passing it on too would insert it
// twice.
DateKeyEffect rewrite(const QString &text)
{
    return {QChar(), text};
}

DateKeyEffect acceptWhen(bool allowed, QChar key)
{
    return allowed ? accept(key) : refuse();
}

// The second digit of the day, typed behind the first.
DateKeyEffect secondDayKey(const QString &text, QChar key)
{
    const QChar first = text[0];
    if (key == u'.' && inRange(first, u'0', u'3'))
        return rewrite(u'0' + text + u'.');
    // Keeps the day at 31 or below: "3" then "1" gives "31.", "3" then "2" is refused.
    const bool allowed = (first == u'3' && inRange(key, u'0', u'1')) ||
                         (inRange(first, u'1', u'2') && inRange(key, u'0', u'9')) ||
                         (first == u'0' && inRange(key, u'1', u'9'));
    return allowed ? rewrite(text + key + u'.') : refuse();
}

// The first digit of the year, completed to the century: "0" gives 200, "9" gives 199.
DateKeyEffect centuryKey(const QString &text, QChar key)
{
    if (key == u'0')
        return rewrite(text + QStringLiteral("200"));
    if (key == u'1')
        return rewrite(text + QStringLiteral("19"));
    if (key == u'2')
        return rewrite(text + QStringLiteral("20"));
    if (inRange(key, u'3', u'9'))
        return rewrite(text + QStringLiteral("19") + key);
    return refuse();
}

// The length of the text tells which part of the date comes next: 0 and 1 the day, 3 and 4 the
// month, 6 and up the year, 2 and 5 the points.
DateKeyEffect keyAtEnd(const QString &text, QChar key)
{
    switch (text.size()) {
    case 0:
        if (inRange(key, u'4', u'9'))
            return rewrite(u'0' + QString(key) + u'.');
        return acceptWhen(inRange(key, u'0', u'3'), key);
    case 1:
        return secondDayKey(text, key);
    // The day and month rules normally add the point themselves, so these lengths arise when it
    // was deleted. Whichever key is typed then, the point goes in and the key itself is dropped.
    case 2:
    case 5:
        return accept(u'.');
    case 3:
        // "0" or "1" may still begin a two-digit month and waits for its second digit, while "5"
        // can only be May: "12." becomes "12.05.".
        if (inRange(key, u'0', u'1'))
            return rewrite(text + key);
        if (inRange(key, u'2', u'9'))
            return rewrite(text + u'0' + key + u'.');
        return refuse();
    case 4: {
        const bool allowed = text[3] == u'0' ? inRange(key, u'0', u'9') : inRange(key, u'0', u'2');
        return allowed ? rewrite(text + key + u'.') : refuse();
    }
    case 6:
        return centuryKey(text, key);
    default:
        // The year's digits; past the full date the field's length limit refuses them.
        return acceptWhen(inRange(key, u'0', u'9'), key);
    }
}

// Nothing is rewritten here, since that would move the caret to the end while the user corrects a
// digit in the middle.
DateKeyEffect keyInside(const QString &text, int caret, QChar key)
{
    switch (caret) {
    case 0:
        return acceptWhen(inRange(key, u'0', u'3'), key);
    case 1:
        return acceptWhen(text[0] == u'3' ? inRange(key, u'0', u'1') : inRange(key, u'0', u'9'), key);
    case 2:
    case 5:
        return accept(u'.');
    case 3:
        return acceptWhen(inRange(key, u'0', u'1'), key);
    // The caret stands before an existing character, so text[3] exists here. Behind a "1" only 1
    // and 2 pass, for months 11 and 12.
    case 4:
        return acceptWhen(text[3] == u'0' ? inRange(key, u'1', u'9') : inRange(key, u'1', u'2'), key);
    default:
        return accept(key);
    }
}

} // namespace

bool IsValidEmail(const QString &text)
{
    // Splits at the first at sign; a second one falls into the domain and fails the character
    // check there.
    const qsizetype at = text.indexOf(u'@');
    if (at < 1)
        return false;
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    const qsizetype firstPoint = domain.indexOf(u'.');
    // The first point must leave at least two characters after it.
    return domain.size() >= MinimumDomainLength && firstPoint >= 0 && firstPoint + 1 <= domain.size() - 2 &&
           consistsOfEmailChars(local) && consistsOfEmailChars(domain);
}

DateKeyEffect DateEntryKey(const QString &text, int caret, QChar key)
{
    // Has to come before the position rules, whose digit ranges would refuse a backspace.
    if (key == u'\b')
        return accept(key);
    // Sends an empty text to keyAtEnd, so that keyInside can index the characters before the
    // caret.
    if (caret >= text.size())
        return keyAtEnd(text, key);
    return keyInside(text, caret, key);
}
