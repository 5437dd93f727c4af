/*
 * Converts amounts between text and double, so that callers share one reading and one two-decimal
 * form.
 */
#include "booking/AmountText.h"

#include "app/Conversions.h"
#include "platform/NumberFormat.h"

namespace AmountText {

double read(const QString &text)
{
    return SafeStrToFloat(text, 0);
}

QString write(double value)
{
    return NumberFormat::twoDecimals(value);
}

} // namespace AmountText
