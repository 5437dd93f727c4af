#include "db/SqliteIndexBuildBeside.h"

#include "db/DatabaseWait.h"
#include "db/MappedFilePages.h"


#include <sqlite3.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How often a lock wait looks whether the build is to end, and an end whether the statement in
// hand has stopped.
constexpr milliseconds WaitStep{5};

std::atomic<milliseconds> holdBeforeCommit{milliseconds(0)};
std::atomic<milliseconds> pauseBeforeEach{milliseconds(0)};

struct LockWait {
    const std::atomic<bool> *stopping;
    milliseconds limit;
    steady_clock::time_point began;
};

// Another connection's write is waited for up to the wait's limit, the end of the build not.
int onBusy(void *wait, int retry)
{
    auto &lock = *static_cast<LockWait *>(wait);
    if (retry == 0)
        lock.began = steady_clock::now();
    if (*lock.stopping || steady_clock::now() - lock.began >= lock.limit)
        return 0;
    std::this_thread::sleep_for(WaitStep);
    return 1;
}

} // namespace

SqliteIndexBuildBeside::SqliteIndexBuildBeside(QString databaseFile, QList<SearchIndexes::Index> indexes,
                                               QStringList sessionStatements, milliseconds busyWait, QObject *parent)
    : IndexBuildBeside(parent), m_databaseFile(std::move(databaseFile)), m_indexes(std::move(indexes)),
      m_sessionStatements(std::move(sessionStatements)), m_busyWait(busyWait)
{
}

SqliteIndexBuildBeside::~SqliteIndexBuildBeside()
{
    stop();
}

void SqliteIndexBuildBeside::setHoldBeforeCommit(milliseconds hold)
{
    holdBeforeCommit = hold;
}

void SqliteIndexBuildBeside::setPauseBeforeEach(milliseconds pause)
{
    pauseBeforeEach = pause;
}

QStringList SqliteIndexBuildBeside::ownStatements()
{
    // Each index's keys are sorted on several cores: the start waits for the first indexes. The
    // new index's pages stay in memory until its commit: written to the file beyond the cache,
    // they would lock every other connection's reads out for the rest of the index.
    return {QStringLiteral("PRAGMA threads = 4"), QStringLiteral("PRAGMA cache_spill = OFF")};
}

void SqliteIndexBuildBeside::build()
{
    const DatabaseWait::OwnWorkBeside ownWork;
    LockWait lockWait{&m_stopping, m_busyWait, {}};
    if (const std::optional<QString> unopened = open()) {
        // Without a connection no index is built; each is told refused for the same reason.
        for (const SearchIndexes::Index &index : m_indexes) {
            m_failures << SearchIndexes::Failure{index.name, index.table, QString(), *unopened};
            tellIndexEnded();
        }
    } else {
        sqlite3_busy_handler(m_connection, &onBusy, &lockWait);
        for (const QString &statement : m_sessionStatements + ownStatements()) {
            if (const std::optional<KxSqlError> refusal = refusalOf(statement))
                m_failures << SearchIndexes::Failure{QString(), QString(), statement, refusal->message(),
                                                     refusal->kind()};
        }
        mapWholeFile();
        for (int number = 1; number <= count() && !m_stopping; ++number) {
            holdUnlessStopping(pauseBeforeEach);
            tellIndexStarting(number);
            buildIndex(m_indexes[number - 1]);
            tellIndexEnded();
        }
    }
    {
        const std::lock_guard lock(m_connectionMutex);
        sqlite3_close_v2(m_connection);
        m_connection = nullptr;
    }
    m_threadDone = true;
    tellFinished(m_failures);
}

std::optional<QString> SqliteIndexBuildBeside::open()
{
    sqlite3 *connection = nullptr;
    const int opened =
        sqlite3_open_v2(m_databaseFile.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    const std::lock_guard lock(m_connectionMutex);
    m_connection = connection;
    if (opened == SQLITE_OK)
        return std::nullopt;
    return QString::fromUtf8(connection ? sqlite3_errmsg(connection) : sqlite3_errstr(opened));
}

void SqliteIndexBuildBeside::mapWholeFile()
{
    // SQLite maps the file at its first read of a page where the session asks for a mapping; the
    // schema's version is read from the first page.
    if (!refusalOf(QStringLiteral("PRAGMA schema_version")))
        MappedFilePages::populate(m_databaseFile);
}

void SqliteIndexBuildBeside::buildIndex(const SearchIndexes::Index &index)
{
    const auto refused = [&](const QString &statement) {
        const std::optional<KxSqlError> refusal = refusalOf(statement);
        if (refusal && !m_stopping)
            m_failures << SearchIndexes::Failure{index.name, index.table, statement, refusal->message(),
                                                 refusal->kind()};
        return refusal.has_value();
    };
    if (refused(QStringLiteral("BEGIN IMMEDIATE")))
        return;
    bool built = true;
    for (const QString &statement : index.statements) {
        if (refused(statement)) {
            built = false;
            break;
        }
    }
    if (built) {
        holdUnlessStopping(holdBeforeCommit);
        // The session's refresh goes with the index: while the build holds the file, no other
        // connection writes the session rows, so another workstation's time server can neither
        // stamp it nor take it for dead, however long the index takes; the stamp it may set once
        // this commit is done, the next index's commit clears.
        refreshSession();
    }
    if (built && !refused(QStringLiteral("COMMIT")))
        return;
    if (!sqlite3_get_autocommit(m_connection))
        refusalOf(QStringLiteral("ROLLBACK"));
    refreshSession();
}

void SqliteIndexBuildBeside::holdUnlessStopping(milliseconds hold) const
{
    const auto end = steady_clock::now() + hold;
    while (!m_stopping && steady_clock::now() < end)
        std::this_thread::sleep_for(WaitStep);
}

void SqliteIndexBuildBeside::refreshSession()
{
    // A refused refresh is tried again with the next index; the keep-alive takes it up after the
    // build.
    const SessionRefresh refresh = sessionRefresh();
    if (refresh.update.isEmpty() || m_stopping || refusalOf(refresh.update))
        return;
    if (sqlite3_changes(m_connection) == 0)
        refusalOf(refresh.insert);
}

std::optional<KxSqlError> SqliteIndexBuildBeside::refusalOf(const QString &statement)
{
    const int result = sqlite3_exec(m_connection, statement.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (result == SQLITE_OK)
        return std::nullopt;
    // Another workstation's write held past the wait passes; the next start builds the index.
    const int primary = result & 0xff;
    const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    return KxSqlError(QString::fromUtf8(sqlite3_errmsg(m_connection)),
                      busy ? SqlFailureKind::Busy : SqlFailureKind::Refused);
}

void SqliteIndexBuildBeside::stop()
{
    if (!threadRunning())
        return;
    m_stopping = true;
    // The statement in hand may begin right after a first interrupt: it is interrupted until the
    // thread is done.
    while (!m_threadDone) {
        {
            const std::lock_guard lock(m_connectionMutex);
            if (m_connection)
                sqlite3_interrupt(m_connection);
        }
        std::this_thread::sleep_for(WaitStep);
    }
    joinThread();
}
