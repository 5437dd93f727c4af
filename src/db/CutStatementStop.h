#pragma once

#include <QString>
#include <chrono>

class QSqlDatabase;
class SqlDialect;

// Ends on the server the statement of a session whose answer the program gave up at the answer
// limit, and has the server confirm it ended: a server that goes on with a statement after its
// client has gone (MariaDB) would make a statement of its own when it ends, a change the user was
// told is lost; a period lock made so would refuse the workstation's own bookings. The whole
// connection is ended, which the client has given up anyway, and its end is awaited within a short
// limit. Firebird needs none: a write there is kept only by a commit the client asks for, which a
// connection cut before it never sends, and the server rolls back what a lost attachment left; a
// commit cut in hand waits for no other connection.
namespace CutStatementStop {

// The cut connection: the server's id of it (from the dialect's serverSessionId), and when it
// was made, before which the server was running.
struct Cut {
    QString serverSessionId;
    std::chrono::steady_clock::time_point connected;
};

// Asked on a connection of its own, made with the cut one's settings and a short limit. Whether
// the server confirmed that nothing of the cut connection runs any more; not where it did not
// answer, or the statement went on past the limit.
bool stop(const QSqlDatabase &cut, const SqlDialect &dialect, const Cut &connection);

// The same, asked on a connection of the session opened since.
bool stopOn(const QSqlDatabase &asking, const SqlDialect &dialect, const Cut &connection);

} // namespace CutStatementStop
