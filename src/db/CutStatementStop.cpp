#include "db/CutStatementStop.h"

#include "db/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Short: the program has already waited a whole answer limit for the server.
constexpr std::chrono::seconds StopLimit{3};
// Between two looks at whether the ended connection is gone.
constexpr std::chrono::milliseconds LookPause{50};

// Whether the cut connection still runs a statement; nothing when the server did not answer.
std::optional<bool> stillRunning(QSqlQuery &query, const SqlDialect &dialect, const CutStatementStop::Cut &cut)
{
    // Taken before the server is asked: at its answer, a server that ran all along has run longer.
    const auto connectedFor = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - cut.connected);
    if (!query.exec(dialect.cutSessionQuery(cut.serverSessionId)) || !query.next())
        return std::nullopt;
    const qint64 upFor = query.value(0).toLongLong();
    const bool running = query.value(1).toInt() > 0;
    query.finish();
    // A server started since the connection was made ended it with all it ran, and its id may
    // name another workstation's connection now. The server counts whole seconds, one short at most.
    if (upFor + 1 < connectedFor.count())
        return false;
    return running;
}

} // namespace

bool CutStatementStop::stop(const QSqlDatabase &cut, const SqlDialect &dialect, const Cut &connection)
{
    const QString name = QStringLiteral("brelvo_cut_stop_") + QUuid::createUuid().toString(QUuid::Id128);
    bool stopped = false;
    {
        QSqlDatabase stopping = QSqlDatabase::cloneDatabase(cut, name);
        dialect.limitConnect(stopping, StopLimit);
        // A server that is away confirms nothing.
        if (stopping.open())
            stopped = stopOn(stopping, dialect, connection);
        stopping.close();
    }
    QSqlDatabase::removeDatabase(name);
    return stopped;
}

bool CutStatementStop::stopOn(const QSqlDatabase &asking, const SqlDialect &dialect, const Cut &connection)
{
    QSqlQuery query(asking);
    const auto giveUpAt = Clock::now() + StopLimit;
    for (bool asked = false;; asked = true) {
        const std::optional<bool> running = stillRunning(query, dialect, connection);
        if (!running || !*running)
            return running.has_value();
        if (Clock::now() >= giveUpAt)
            return false;
        // A connection that ended meanwhile is unknown to the end: the next look tells.
        if (!asked)
            query.exec(dialect.endSessionStatement(connection.serverSessionId));
        else
            std::this_thread::sleep_for(LookPause);
    }
}
