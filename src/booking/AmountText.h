#pragma once

#include <QString>

// Amounts of a booking are texts in the workstation's number format.
namespace AmountText {

// The tolerant reading: an empty or unreadable text counts as 0.
double read(const QString &text);

// The pattern "0.00" with the workstation's decimal separator.
QString write(double value);

} // namespace AmountText
