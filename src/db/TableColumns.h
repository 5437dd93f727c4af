#pragma once

#include <QString>
#include <QStringList>

class KxSQL;

// The columns a table of the connected database has now, as its engine's catalogue tells.
namespace TableColumns {

// The column names in lower case; empty when the table is missing or the catalogue cannot be read.
QStringList of(KxSQL &sql, const QString &table);
bool has(KxSQL &sql, const QString &table, const QString &column);
// Those stored as integers of fewer than 64 bits, in lower case; none where the engine stores
// every integer in 64 bits.
QStringList narrowIntegers(KxSQL &sql, const QString &table);

} // namespace TableColumns
