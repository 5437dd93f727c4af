#include "db/SqliteSessionKeeper.h"

#include <sqlite3.h>

namespace {

// The file held by the window's thread is tried again soon: the keeper's attempt costs no wait.
constexpr std::chrono::milliseconds Retry{100};

} // namespace

SqliteSessionKeeper::SqliteSessionKeeper(QString databaseFile)
    : SessionKeeper(Retry), m_databaseFile(std::move(databaseFile))
{
    start();
}

SqliteSessionKeeper::~SqliteSessionKeeper()
{
    stop();
}

bool SqliteSessionKeeper::write(const SessionRefresh &refresh)
{
    if (!m_connection && sqlite3_open_v2(m_databaseFile.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE,
                                         nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    // Without a busy handler the file is taken at once or not at all: a write's lock held while
    // waiting would make a write of the window's transaction that has read first fail at once.
    if (!run(QStringLiteral("BEGIN EXCLUSIVE")))
        return false;
    bool written = run(refresh.update);
    if (written && sqlite3_changes(m_connection) == 0)
        written = run(refresh.insert);
    if (written)
        holdBeforeCommit();
    if (written && run(QStringLiteral("COMMIT")))
        return true;
    run(QStringLiteral("ROLLBACK"));
    return false;
}

bool SqliteSessionKeeper::run(const QString &statement)
{
    return sqlite3_exec(m_connection, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteSessionKeeper::close()
{
    sqlite3_close_v2(m_connection);
    m_connection = nullptr;
}
