#include "db/IndexBuildBeside.h"

#include "db/Kxsql.h"
#include "db/ServerIndexBuildBeside.h"
#include "db/SqlDialect.h"
#include "db/SqliteDialect.h"
#include "db/SqliteIndexBuildBeside.h"
#include "platform/CommandEdge.h"

#include <QEventLoop>
#include <QMetaObject>
#include <utility>

std::unique_ptr<IndexBuildBeside> IndexBuildBeside::forConnection(KxSQL &sql, QList<SearchIndexes::Index> indexes)
{
    // A database file has no server to name a connection by: its build opens the file itself.
    if (sql.dialect().connectionIdQuery().isEmpty())
        return std::make_unique<SqliteIndexBuildBeside>(
            sql.databaseName(), std::move(indexes), sql.dialect().indexBuildStatements(), SqliteDialect::busyWait());
    return std::make_unique<ServerIndexBuildBeside>(sql, std::move(indexes));
}

void IndexBuildBeside::start(std::function<void(int, int)> beforeEach, std::function<void(const Failures &)> finished)
{
    m_beforeEach = std::move(beforeEach);
    m_finishedStep = std::move(finished);
    // Written here, before the build's first write: on a database file the mark's write would wait
    // for the build's transaction, and the others' writes would meanwhile find no mark.
    if (holdsOtherWorkstationsWrites())
        m_othersWritesHeld.emplace();
    m_thread = std::thread([this] { build(); });
}

void IndexBuildBeside::keepSession(SessionRefresh refresh)
{
    const std::lock_guard lock(m_sessionMutex);
    m_sessionRefresh = std::move(refresh);
}

SessionRefresh IndexBuildBeside::sessionRefresh() const
{
    const std::lock_guard lock(m_sessionMutex);
    return m_sessionRefresh;
}

void IndexBuildBeside::waitForFirst(int indexes)
{
    QEventLoop loop;
    while (m_ended < indexes && !m_finished && m_thread.joinable())
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void IndexBuildBeside::whenEnded(int indexes, std::function<void()> step)
{
    if (m_ended >= indexes || m_finished)
        step();
    else
        m_waiting << Waiting{indexes, std::move(step)};
}

void IndexBuildBeside::tellIndexStarting(int number)
{
    QMetaObject::invokeMethod(
        this,
        [this, number] {
            if (m_beforeEach)
                m_beforeEach(number, count());
        },
        Qt::QueuedConnection);
}

void IndexBuildBeside::tellIndexEnded()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            ++m_ended;
            QList<Waiting> due;
            QList<Waiting> later;
            for (Waiting &waiting : m_waiting)
                (waiting.indexes > m_ended ? later : due) << std::move(waiting);
            m_waiting = std::move(later);
            // Out of the list before they run: a step may show a window and take the next turns.
            // Each is a command of its own, whose failure ends at its edge.
            for (const Waiting &waiting : due)
                CommandEdge::run(waiting.step);
        },
        Qt::QueuedConnection);
}

void IndexBuildBeside::tellFinished(const Failures &failures)
{
    QMetaObject::invokeMethod(
        this,
        [this, failures] {
            m_finished = true;
            m_thread.join();
            m_othersWritesHeld.reset();
            const QList<Waiting> due = std::exchange(m_waiting, {});
            for (const Waiting &waiting : due)
                CommandEdge::run(waiting.step);
            if (m_finishedStep)
                CommandEdge::run([&] { m_finishedStep(failures); });
        },
        Qt::QueuedConnection);
}
