#pragma once

#include <QChar>
#include <QString>

// The key filters of the day and month fields of a season's start: they admit digits and
// Backspace only and guide the typing from day to month. They do not make the date valid (31.02.
// can be typed); the add operation tests it.
namespace TaxDateKeyFilter {

constexpr QChar Backspace = u'\b';

enum class KeyEffect {
    Pass,              // the edit enters the key as usual
    Swallow,           // the key has no effect
    PadZeroThenPass,   // the field becomes "0", then the digit is entered behind it
    PassThenNextField, // the digit is entered, then the focus moves to the month field
    PreviousField,     // the key has no effect, the focus moves back to the day field
};

KeyEffect dayKey(const QString &field, QChar key);
KeyEffect monthKey(const QString &field, QChar key);

} // namespace TaxDateKeyFilter
