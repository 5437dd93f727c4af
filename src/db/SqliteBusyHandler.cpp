#include "db/SqliteBusyHandler.h"

#include "db/DatabaseWait.h"
#include "db/SqliteDialect.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <array>
#include <sqlite3.h>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The wait of the statement this thread runs: a handler's first call of a statement's wait has
// the count 0.
thread_local steady_clock::time_point waitStart;
thread_local bool waitTold = false;

// Short sleeps first, as SQLite's own timeout takes them: most holds end within milliseconds.
milliseconds sleepBefore(int retry)
{
    static constexpr std::array<int, 12> steps{1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    return milliseconds(steps[std::min<std::size_t>(static_cast<std::size_t>(retry), steps.size() - 1)]);
}

int onBusy(void *, int retry)
{
    const steady_clock::time_point now = steady_clock::now();
    if (retry == 0) {
        waitStart = now;
        waitTold = false;
    }
    const auto waited = std::chrono::duration_cast<milliseconds>(now - waitStart);
    const milliseconds limit = DatabaseWait::limit(SqliteDialect::busyWait());
    if (waited >= limit)
        return 0;
    if (!waitTold && waited >= DatabaseWait::NoticeDelay) {
        waitTold = true;
        DatabaseWait::tell(DatabaseWait::busyText());
    }
    std::this_thread::sleep_for(std::min(sleepBefore(retry), limit - waited));
    return 1;
}

sqlite3 *handleOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace

namespace SqliteBusyHandler {

void install(QSqlDatabase &database)
{
    if (sqlite3 *handle = handleOf(database))
        sqlite3_busy_handler(handle, &onBusy, nullptr);
}

} // namespace SqliteBusyHandler
