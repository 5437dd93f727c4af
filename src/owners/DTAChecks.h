#pragma once

#include <QString>
#include <optional>

// What a bank accepts in a DTAUS file. A value that fails is refused as a whole: it is never cut,
// padded into shape or added into a check sum.
namespace DTAChecks {

// The largest amount a record holds: 11 digits of cents.
inline constexpr double LargestAmount = 999999999.99;

// An amount above 0 with "," or "." as separator and at most two decimals ("1234,5" is 1234,50 and
// "1234" is 1234,00), as whole cents without leading zeros ("123450"); nothing when the text is
// anything else or the cents need more than the 11 digits of the record.
std::optional<QString> amountCents(const QString &text);

// A bank code of 1 to 8 digits.
bool isBankCode(const QString &text);
// An account number of 1 to 10 digits.
bool isAccount(const QString &text);

// A date written DD.MM.YYYY, D.M.YYYY or DD.MM.YY, as DDMMYY; nothing for any other text.
std::optional<QString> recordDate(const QString &text);

} // namespace DTAChecks
