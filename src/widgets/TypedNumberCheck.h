#pragma once

#include "platform/TypedNumber.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;
class ModalDialog;
class StringGrid;
class UpDown;

// How the dialogs and grids hold a person to the numbers they type (TypedNumber): a refused text
// is never taken; the message "'<text>' ist kein gültiger Gleitkommawert" (or "… Integerwert")
// names the field or column in its caption and the focus goes back to it.

struct TypedNumberField {
    QLineEdit *edit = nullptr;
    TypedNumber::Kind kind = TypedNumber::Kind::Amount;
    bool mayBeEmpty = false;
    QString name; // the caption of the message
    // Where the field's reader takes less than the kind: its largest value; a larger number is
    // refused as "'<text>' ist zu groß".
    std::optional<double> largest = std::nullopt;
};

// The count typed into the edit of up-down arrows, which takes no more than they reach; captioned
// with the label's words.
TypedNumberField upDownCount(const UpDown &upDown, const QString &label);

// Whether the field may keep the text: a number its kind takes, not above its largest value, or,
// where the field may be empty, blanks only.
bool typedNumberFits(const TypedNumberField &field, const QString &text);

// Whether every field holds a text its kind accepts. At the first one that does not, the refusal
// is shown and the field gets the focus with its text selected; a field checked on leaving
// (checkTypedNumberFields) first gets back its text from before the typing.
bool acceptTypedNumbers(const QList<TypedNumberField> &fields);

// Each field is checked whenever it is left after typing: by Enter, by Tab or by a click on
// another control. An accepted text is rewritten as the program writes its kind. A refused one is
// answered by the message, the field gets back its text from before the typing, selected, and
// the focus; Enter then goes no further, so that it does not press the dialog's default button.
// Texts the program sets are never checked.
void checkTypedNumberFields(const QList<TypedNumberField> &fields);

// The same for one field whose kind follows other controls: the function gives it as it is when
// it is left.
void checkTypedNumberField(QLineEdit &edit, std::function<TypedNumberField()> field);

// What a grid cell takes from an edit laid over it once the typing there ends: the text it showed
// before when that was left as it was, else the typed number as the program writes its kind;
// nothing when the typed text is refused.
std::optional<QString> cellTextOfTypedNumber(const TypedNumberField &field, const QString &shownBefore);

// The message "'<text>' ist kein gültiger …", captioned with the field's name, then the field
// brought forward with the focus and its text selected.
void refuseTypedNumber(const TypedNumberField &field, const QString &typed);

// The value of an accepted field, written as the program writes that kind (an empty field stays
// empty).
QString writtenTypedNumber(const TypedNumberField &field);

// Every accepted field that is not empty rewritten as the program writes its kind, so that a
// grouped "1.234,5" is stored as "1234,50".
void writeTypedNumbers(const QList<TypedNumberField> &fields);

// Pressing the OK button keeps the dialog open while one of the fields, as the function lists them
// at that moment, is refused. Call after the button's modal result is set.
void keepOpenOnRefusedNumbers(ModalDialog &dialog, QAbstractButton &ok,
                              std::function<QList<TypedNumberField>()> fields);

// The fields checked when left (checkTypedNumberFields) and again when the OK button is pressed
// (keepOpenOnRefusedNumbers).
void checkTypedNumbersOfDialog(ModalDialog &dialog, QAbstractButton &ok, const QList<TypedNumberField> &fields);

struct TypedNumberColumn {
    int col = -1;
    TypedNumber::Kind kind = TypedNumber::Kind::Amount;
    bool mayBeEmpty = false;
    QString name; // the caption of the message
};

// A cell of a listed column takes only a text its kind accepts, stored as the program writes that
// kind. A refused text is answered by the message as the cell editor hands it over; the cell keeps
// its old text and becomes current again once the editing has ended.
void checkTypedNumberColumns(StringGrid &grid, const QList<TypedNumberColumn> &columns);
