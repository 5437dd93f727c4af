/*
 * Locates day, month and year in a date format once and afterwards converts dates by those
 * positions alone. The factory hands out an object only when all three parts were found, so
 * reading and writing can rely on valid offsets. Both return none for what the fixed form cannot
 * carry, which leaves the general conversion to the caller.
 */
#include "platform/FixedDateFormat.h"

namespace {

// The number of the digits at position; -1 if any of them is not an ASCII digit.
int digitsAt(QStringView text, qsizetype position, qsizetype count)
{
    int number = 0;
    for (qsizetype i = position; i < position + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

void putDigits(QChar *out, int number, qsizetype count)
{
    // Filled from the right, so a short number gets leading zeros: 7 in two places becomes 07.
    for (qsizetype i = count - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + number % 10);
        number /= 10;
    }
}

// Whether the part starts at position and is not followed by a further letter of its kind.
bool partAt(QStringView format, qsizetype position, QStringView part)
{
    const QStringView rest = format.mid(position);
    return rest.startsWith(part) && (rest.size() == part.size() || rest[part.size()] != part[0]);
}

bool isFixed(qsizetype position, qsizetype day, qsizetype month, qsizetype year)
{
    const auto inPart = [position](qsizetype start, qsizetype length) {
        return position >= start && position < start + length;
    };
    return inPart(day, 2) || inPart(month, 2) || inPart(year, 4);
}

} // namespace

std::optional<FixedDateFormat> FixedDateFormat::of(QStringView format)
{
    FixedDateFormat fixed(format);
    for (qsizetype i = 0; i < format.size();) {
        if (fixed.m_day < 0 && partAt(format, i, u"dd")) {
            fixed.m_day = i;
            i += 2;
        } else if (fixed.m_month < 0 && partAt(format, i, u"MM")) {
            fixed.m_month = i;
            i += 2;
        } else if (fixed.m_year < 0 && partAt(format, i, u"yyyy")) {
            fixed.m_year = i;
            i += 4;
        } else if (!format[i].isLetter() && format[i] != u'\'') {
            ++i;
        } else {
            // A second dd, a longer run such as ddd or MMMM, any other letter and a quote end
            // here, as the format is then not of the fixed form.
            return std::nullopt;
        }
    }
    if (fixed.m_day < 0 || fixed.m_month < 0 || fixed.m_year < 0)
        return std::nullopt;
    return fixed;
}

std::optional<QDate> FixedDateFormat::read(QStringView text) const
{
    // Equal length keeps the index accesses below inside the text; 1.1.1993 has 8 characters
    // against the 10 of dd.MM.yyyy and is refused here.
    if (text.size() != m_format.size())
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isFixed(i, m_day, m_month, m_year) && text[i] != m_format[i])
            return std::nullopt;
    }
    const int day = digitsAt(text, m_day, 2);
    const int month = digitsAt(text, m_month, 2);
    const int year = digitsAt(text, m_year, 4);
    if (day < 0 || month < 0 || year < 0 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

std::optional<QString> FixedDateFormat::write(QDate date) const
{
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    QString text = m_format;
    // data() detaches the copy, so the stored format stays unchanged for the next date.
    QChar *out = text.data();
    putDigits(out + m_day, date.day(), 2);
    putDigits(out + m_month, date.month(), 2);
    putDigits(out + m_year, date.year(), 4);
    return text;
}
