#pragma once

#include "db/DBTable.h"
#include "pricing/PriceFields.h"

#include <QStringList>

class DBAdapter;
class QWidget;

// The form binding of a row the caller has read already, so no shared current result has to
// survive until the form is loaded, and the columns a form would store, for a write the caller
// runs inside its own transaction.
namespace BoundControls {

// Fills each control bound to a column of the table that the binding loads from the row's text
// under the column's key; a missing control is reported by name.
void load(QWidget &owner, DBTable table, const DBAdapter &dictionary, const FieldMap &row);

struct Columns {
    QStringList names;
    QStringList values;
};
// The physical names and texts of the columns the binding stores from the form's controls.
Columns stored(const QWidget &owner, DBTable table, const DBAdapter &dictionary);

} // namespace BoundControls
