#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class KxSQL;

// The columns a table of the connected database has now, as its engine's catalogue tells.
namespace TableColumns {

// The column names in lower case; empty when the table is missing or the catalogue cannot be read.
QStringList of(KxSQL &sql, const QString &table);
bool has(KxSQL &sql, const QString &table, const QString &column);
// The columns stored as integers of fewer than 64 bits, by table, names in lower case; none where
// the engine stores every integer in 64 bits. Read for every table at once.
using NarrowIntegers = QHash<QString, QStringList>;
NarrowIntegers narrowIntegers(KxSQL &sql);

} // namespace TableColumns
