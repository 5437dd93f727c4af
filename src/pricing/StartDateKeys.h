#pragma once

#include <QChar>
#include <QString>

// What a key does in the day or month field of a season's start, which take two digits each.
enum class DateKeyEffect {
    Accept,           // typed into the field
    Swallow,          // dropped
    MoveOn,           // typed into the field, then the focus goes to the month field
    PadThenAccept,    // the field becomes "0", then the key is typed behind it
    SwallowAndGoBack, // dropped, and the focus goes back to the day field
};

inline constexpr QChar BackspaceKey = u'\b';

// The day field: a first digit 0-3 (4-9 become "04"-"09"), a second digit that fits it (after
// "3" only 0 and 1) moves on to the month; a full field still moves on with a digit.
DateKeyEffect dayKeyEffect(const QString &content, QChar key);
// The month field: a first digit 0-1 (2-9 become "02"-"09"), a second that fits it; Backspace in
// the empty field goes back to the day.
DateKeyEffect monthKeyEffect(const QString &content, QChar key);
