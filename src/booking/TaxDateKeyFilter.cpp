/*
 * Judges a key by the field's present text alone: the first digit fixes which second digits can
 * still form a day or month. Nothing is stored and no widget is touched; the caller carries out
 * the returned effect.
 */
#include "booking/TaxDateKeyFilter.h"

#include "platform/StrToInt.h"

namespace TaxDateKeyFilter {

namespace {

bool isDigitIn(QChar key, char from, char to)
{
    return key >= QLatin1Char(from) && key <= QLatin1Char(to);
}

} // namespace

KeyEffect dayKey(const QString &field, QChar key)
{
    if (key == Backspace)
        return field.isEmpty() ? KeyEffect::Swallow : KeyEffect::Pass;
    if (field.isEmpty()) {
        if (isDigitIn(key, '0', '3'))
            return KeyEffect::Pass;
        // No day has a tens digit of 4 to 9, so 5 on an empty field becomes 05.
        return isDigitIn(key, '4', '9') ? KeyEffect::PadZeroThenPass : KeyEffect::Swallow;
    }
    switch (SafeStrToInt(field, -1)) {
    case 3:
        // Only 30 and 31 exist.
        return isDigitIn(key, '0', '1') ? KeyEffect::PassThenNextField : KeyEffect::Swallow;
    case 0:
        // 00 is no day.
        return isDigitIn(key, '1', '9') ? KeyEffect::PassThenNextField : KeyEffect::Swallow;
    default:
        return isDigitIn(key, '0', '9') ? KeyEffect::PassThenNextField : KeyEffect::Swallow;
    }
}

KeyEffect monthKey(const QString &field, QChar key)
{
    if (key == Backspace)
        return field.isEmpty() ? KeyEffect::PreviousField : KeyEffect::Pass;
    if (field.isEmpty()) {
        if (isDigitIn(key, '0', '1'))
            return KeyEffect::Pass;
        return isDigitIn(key, '2', '9') ? KeyEffect::PadZeroThenPass : KeyEffect::Swallow;
    }
    // After a 1 only 10, 11 and 12 remain.
    if (SafeStrToInt(field, -1) == 1)
        return isDigitIn(key, '0', '2') ? KeyEffect::Pass : KeyEffect::Swallow;
    return isDigitIn(key, '1', '9') ? KeyEffect::Pass : KeyEffect::Swallow;
}

} // namespace TaxDateKeyFilter
