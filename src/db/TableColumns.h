#pragma once

#include <QString>
#include <QStringList>

class KxSQL;

// The columns a table of the connected database has now, as its engine's catalogue tells.
namespace TableColumns {

// The column names in lower case; empty when the table is missing or the catalogue cannot be read.
QStringList of(KxSQL &sql, const QString &table);
bool has(KxSQL &sql, const QString &table, const QString &column);

} // namespace TableColumns
