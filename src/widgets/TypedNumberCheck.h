#pragma once

#include "platform/TypedNumber.h"

#include <QList>
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class ModalDialog;
class StringGrid;

// How the dialogs and grids hold a person to the numbers they type (TypedNumber): a refused text
// is never taken; the message "'<text>' ist kein gültiger Gleitkommawert" (or "… Integerwert")
// names the field or column in its caption and the focus goes back to it.

struct TypedNumberField {
    QLineEdit *edit = nullptr;
    TypedNumber::Kind kind = TypedNumber::Kind::Amount;
    bool mayBeEmpty = false;
    QString name; // the caption of the message
};

// Whether every field holds a text its kind accepts. At the first one that does not, the refusal
// is shown and the field gets the focus with its text selected.
bool acceptTypedNumbers(const QList<TypedNumberField> &fields);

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
