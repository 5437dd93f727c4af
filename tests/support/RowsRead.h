#pragma once

#include <QString>
#include <optional>

class KxSQL;
class TestDatabase;

// How many rows of the table the connection has read so far, through an index or as a whole, as
// the server counts them: MariaDB's handler reads of the session (searches and their next rows;
// not the rows of a whole read, which its plan shows), Firebird's reads of the table by the
// attachment. Nothing on SQLite, which counts none a statement can ask for. The difference over a
// statement is what it read.
std::optional<qint64> rowsReadSoFar(const TestDatabase &db, KxSQL &sql, const QString &table);
