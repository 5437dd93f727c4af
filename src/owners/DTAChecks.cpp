/*
 * Checks typed bank codes, accounts, amounts and dates against patterns, and turns amounts and
 * dates into the digits a record takes. The patterns cover the whole text, so a value with spaces
 * or other extra characters is refused, not repaired.
 */
#include "owners/DTAChecks.h"

#include <QDate>
#include <QRegularExpression>

namespace {

constexpr int MaxCentDigits = 11;

bool isDigits(const QString &text, int maxLength)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return !text.isEmpty() && text.size() <= maxLength && digits.match(text).hasMatch();
}

} // namespace

namespace DTAChecks {

std::optional<QString> amountCents(const QString &text)
{
    static const QRegularExpression amount(QStringLiteral("^([0-9]+)(?:[.,]([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // "1234,5" gives "1234" and "50"; "0,05" gives "005", then "5". The point is a decimal
    // separator only, so "1.234" has not matched.
    QString cents = match.captured(1) + match.captured(2).leftJustified(2, u'0');
    while (cents.startsWith(u'0'))
        cents.remove(0, 1);
    // An amount of zero has lost all its digits by now and is refused. Typed leading zeros do not
    // count towards the limit.
    if (cents.isEmpty() || cents.size() > MaxCentDigits)
        return std::nullopt;
    return cents;
}

bool isBankCode(const QString &text)
{
    return isDigits(text, 8);
}

bool isAccount(const QString &text)
{
    return isDigits(text, 10);
}

std::optional<QString> recordDate(const QString &text)
{
    static const QRegularExpression date(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4}|[0-9]{2})$"));
    const QRegularExpressionMatch match = date.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int day = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const QString year = match.captured(3);
    // A two-digit year is checked as a year of this century.
    const int fullYear = year.size() == 2 ? 2000 + year.toInt() : year.toInt();
    // This refuses days that the pattern lets through, such as 31.02.2024.
    if (!QDate(fullYear, month, day).isValid())
        return std::nullopt;
    return QStringLiteral("%1%2%3").arg(day, 2, 10, QChar(u'0')).arg(month, 2, 10, QChar(u'0')).arg(year.right(2));
}

} // namespace DTAChecks
