/*
 * Holds two tables that say which edits and grid columns of the booking dialog take typed numbers,
 * and of which kind. Two lookups answer for a single edit or cell by name, and two functions apply
 * the tables to a whole form. Names are matched exactly, so a renamed control silently drops out
 * of the checks until its table entry follows.
 */
#include "booking/EditBookingNumbers.h"

#include "widgets/StringGrid.h"

#include <QLineEdit>
#include <QWidget>

namespace EditBookingNumbers {

namespace {

struct TypedValue {
    const char *edit;
    TypedNumber::Kind kind;
    const char *caption;
};

const TypedValue TypedValues[] = {
    {"PC_ADD_CHARGE", TypedNumber::Kind::Amount, "Aufpreise"},
    {"PC_DISCOUNT", TypedNumber::Kind::Amount, "Rabatte"},
    {"CLEANING", TypedNumber::Kind::Amount, "Endreinigung"},
    {"BROKERAGE", TypedNumber::Kind::Rate, "Provision"},
};

struct TypedColumn {
    const char *grid;
    int col;
    TypedNumber::Kind kind;
    const char *caption;
};

// One entry per column, so a grid with several number columns appears several times: SAISONS has
// entries for 3, 4 and 5. cellKind and checkGrids both read this table, which keeps lookup and
// check in step.
const TypedColumn TypedColumns[] = {
    {"SAISONS", 3, TypedNumber::Kind::Amount, "a"},
    {"SAISONS", 4, TypedNumber::Kind::Amount, "Aufpreise"},
    {"SAISONS", 5, TypedNumber::Kind::Amount, "Rabatte"},
    {"PERSONS", 1, TypedNumber::Kind::Count, "Anzahl"},
    {"OWNER_EXPENSES", 1, TypedNumber::Kind::Amount, "Wert"},
    {"EXTRA_CHARGES", 1, TypedNumber::Kind::Amount, "Wert"},
    {"EXTRA_DISCOUNTS", 1, TypedNumber::Kind::Amount, "Wert"},
};

} // namespace

std::optional<ValueNumber> valueNumber(const QString &editName)
{
    for (const TypedValue &typed : TypedValues) {
        if (editName == QLatin1String(typed.edit))
            return ValueNumber{typed.kind, QString::fromUtf8(typed.caption)};
    }
    return std::nullopt;
}

QList<TypedNumberField> valueFields(QWidget &form)
{
    QList<TypedNumberField> fields;
    for (const TypedValue &typed : TypedValues) {
        // An edit the form lacks is skipped, so the list may be shorter than the table.
        if (auto *edit = form.findChild<QLineEdit *>(QString::fromLatin1(typed.edit)))
            fields.append({edit, typed.kind, true, QString::fromUtf8(typed.caption)});
    }
    return fields;
}

std::optional<TypedNumber::Kind> cellKind(const QString &gridName, int col)
{
    for (const TypedColumn &typed : TypedColumns) {
        if (gridName == QLatin1String(typed.grid) && col == typed.col)
            return typed.kind;
    }
    return std::nullopt;
}

void checkGrids(QWidget &form)
{
    for (auto *grid : form.findChildren<StringGrid *>()) {
        QList<TypedNumberColumn> columns;
        for (const TypedColumn &typed : TypedColumns) {
            if (grid->objectName() == QLatin1String(typed.grid))
                columns.append({typed.col, typed.kind, true, QString::fromUtf8(typed.caption)});
        }
        // Grids without an entry are left alone; SAISONS gets one call with its three columns
        // together.
        if (!columns.isEmpty())
            checkTypedNumberColumns(*grid, columns);
    }
}

} // namespace EditBookingNumbers
