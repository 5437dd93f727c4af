#include "db/CutStatementStop.h"

#include "db/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <chrono>

namespace {

// Short: the program has already waited a whole answer limit for the server.
constexpr std::chrono::seconds StopLimit{3};

} // namespace

void CutStatementStop::stop(const QSqlDatabase &cut, const SqlDialect &dialect, const QString &serverSessionId)
{
    const QString name = QStringLiteral("brelvo_cut_stop_") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase stopping = QSqlDatabase::cloneDatabase(cut, name);
        dialect.limitConnect(stopping, StopLimit);
        // A statement that already ended, or a server that is away, leaves nothing to stop.
        if (stopping.open())
            QSqlQuery(stopping).exec(dialect.interruptStatement(serverSessionId));
        stopping.close();
    }
    QSqlDatabase::removeDatabase(name);
}
