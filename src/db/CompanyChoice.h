#pragma once

#include "db/DBTable.h"

#include <QString>
#include <QStringList>

class DBAdapter;
class KxSQL;

// The company ids a form offers for choice: the agency's companies in their order, then every
// other id that rows of a table (the bookings, the owner statements) carry, non-empty, in the
// order the engine sorts them. The ids the rows carry are found as distinct values in the index
// of the table's companies where the program keeps one, a step per id, so a form opens as
// fast before a long history as before a short one; elsewhere by grouping the table's rows.
namespace CompanyChoice {

QStringList offered(KxSQL &sql, const DBAdapter &dictionary, DBTable table, const QStringList &configured);

} // namespace CompanyChoice
