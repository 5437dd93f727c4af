#pragma once

#include <QString>

class QSqlDatabase;
class SqlDialect;

// Stops on the server the statement of a session whose answer the program gave up at the answer
// limit: a server that goes on with a statement after its client has gone (MariaDB) would make a
// statement of its own when it ends, a change the user was told is lost. Asked on a connection of
// its own, made with the cut one's settings and a short limit; a server that does not answer it
// either is left as it is.
namespace CutStatementStop {

// The session's connection as it was opened, and the server's id of it (from the dialect's
// serverSessionId).
void stop(const QSqlDatabase &cut, const SqlDialect &dialect, const QString &serverSessionId);

} // namespace CutStatementStop
