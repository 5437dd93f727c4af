#pragma once

#include <QChar>
#include <QString>
#include <optional>

// The e-mail syntax check of the editors and the key rules of date fields.

// An at sign with a non-empty local part before it and a domain part of at least five characters
// after it whose first "." stands two or more characters before its end; both parts hold only
// ASCII letters, digits, "-", "." and "_".
bool IsValidEmail(const QString &text);

// What a date field does with a typed character. Such a field takes day, month and year of two,
// two and four digits, each but the last followed by ".", and helps while it is typed: "4" as the
// first key gives "04.", "9" where the year starts gives "199".
struct DateKeyEffect {
    // The character that passes into the field at the caret; null when the key is refused.
    QChar key;
    // When set, the field's new text; the caret goes to its end and the key is already spent.
    std::optional<QString> newText;
};

// The length limit the date field carries.
constexpr int DateEntryMaxLength = 10;

// The rule for one key typed into a date field holding the text, the caret standing before the
// character at the given index (the text's length when it stands at the end). Backspace passes.
DateKeyEffect DateEntryKey(const QString &text, int caret, QChar key);
