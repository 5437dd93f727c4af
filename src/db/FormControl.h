#pragma once

#include "db/DBField.h"

#include <QString>
#include <optional>

class QWidget;

// A control bound to a column, and how its kind turns the column's text into the control's state
// and back. Check boxes and radio buttons stand for "1" and "0", a radio group for its item
// index, a value-list editor for a KEY/VALUE mini table, a memo (plain-text edit) for its lines
// each ended by CR LF; line edits, labels and combo boxes show the text itself.
class FormControl {
public:
    enum class Kind { CheckBox, RadioButton, RadioGroup, ValueList, Memo, Text };

    // The owner's descendant of that name, when it is of a kind that can be bound.
    static std::optional<FormControl> find(const QWidget &owner, const QString &name);
    // The widget as a bound control, when it is of a kind that can be bound.
    static std::optional<FormControl> of(QWidget &widget);

    Kind kind() const { return m_kind; }
    QWidget &widget() const { return *m_widget; }

    // Shows the column's text. A text control gets at most the column's length of characters and
    // takes no more from the user; a memo is never cut.
    void load(const QString &text, SqlType type) const;
    // The text to store; nothing for an empty text control of an integer column, which is left
    // out of the statement.
    std::optional<QString> saveValue(SqlType type) const;
    // The text a text control or memo shows; nothing for the other kinds.
    std::optional<QString> shownText() const;

private:
    FormControl(QWidget &widget, Kind kind) : m_widget(&widget), m_kind(kind) {}

    QWidget *m_widget;
    Kind m_kind;
};
