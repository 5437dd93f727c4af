#pragma once

#include "platform/TypedNumber.h"
#include "widgets/TypedNumberCheck.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

// The numbers a person types into the edit-booking dialog: the add-on, discount and cleaning
// amounts and the brokerage rate in their edits; in the grids the season's day price, add-on and
// discount, the counts of persons, the owner's expenses and the values of the charges and
// discounts. Each may be left empty.
namespace EditBookingNumbers {

struct ValueNumber {
    TypedNumber::Kind kind;
    QString caption; // names the edit in a refusal
};

// The number of the value edit of that name; nothing for an edit of another kind of text.
std::optional<ValueNumber> valueNumber(const QString &editName);

// The dialog's value edits as fields held to their numbers.
QList<TypedNumberField> valueFields(QWidget &form);

// The kind of number of the grid's column; nothing for a column of names or marks.
std::optional<TypedNumber::Kind> cellKind(const QString &gridName, int col);

// Every such column of the dialog's grids takes only a number of its kind, or nothing.
void checkGrids(QWidget &form);

} // namespace EditBookingNumbers
