#include "db/SqliteBusyHandler.h"

#include "db/DatabaseWait.h"
#include "db/ServerAnswerLimit.h"
#include "db/SharedLongWork.h"
#include "db/SqliteDialect.h"
#include "db/SqliteSideRead.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <array>
#include <sqlite3.h>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// What a wait waits for, as found once it has lasted the notice's delay.
enum class Awaited { Unasked, Write, LongWork };

// How long the read of the others' marks waits for the file, which a write holds from readers only
// while it commits (or writes out a cache that outgrew its memory): marks not read by then are
// taken for none.
constexpr milliseconds MarkReadWait{250};

// The wait of the statement this thread runs: a handler's first call of a statement's wait has
// the count 0.
thread_local steady_clock::time_point waitStart;
thread_local bool waitTold = false;
thread_local Awaited awaited = Awaited::Unasked;

// Short sleeps first, as SQLite's own timeout takes them: most holds end within milliseconds.
milliseconds sleepBefore(int retry)
{
    static constexpr std::array<int, 12> steps{1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    return milliseconds(steps[std::min<std::size_t>(static_cast<std::size_t>(retry), steps.size() - 1)]);
}

// Another workstation's long work (its index build at its first start after an upgrade) holds the
// file for as long as it takes: its mark is read beside the waiting connection. This workstation's
// own build is waited for as a write, as is a file whose marks cannot be read.
Awaited lookFor(sqlite3 *waiting)
{
    if (DatabaseWait::ownWorkBeside())
        return Awaited::Write;
    const QString marks = SharedLongWork::marksQuery();
    const char *file = sqlite3_db_filename(waiting, "main");
    if (marks.isEmpty() || !file || !*file)
        return Awaited::Write;
    return SqliteSideRead::findsRow(QString::fromUtf8(file), marks, MarkReadWait).value_or(false) ? Awaited::LongWork
                                                                                                  : Awaited::Write;
}

int onBusy(void *waiting, int retry)
{
    const steady_clock::time_point now = steady_clock::now();
    if (retry == 0) {
        waitStart = now;
        waitTold = false;
        awaited = Awaited::Unasked;
    }
    const auto waited = std::chrono::duration_cast<milliseconds>(now - waitStart);
    if (awaited == Awaited::Unasked && waited >= DatabaseWait::NoticeDelay)
        awaited = lookFor(static_cast<sqlite3 *>(waiting));
    const bool longWork = awaited == Awaited::LongWork;
    const milliseconds limit =
        DatabaseWait::limit(longWork ? milliseconds(ServerAnswerLimit::LongWorkStandard) : SqliteDialect::busyWait());
    if (waited >= limit)
        return 0;
    if (!waitTold && waited >= DatabaseWait::NoticeDelay) {
        waitTold = true;
        DatabaseWait::tell(longWork ? SharedLongWork::text() : DatabaseWait::busyText());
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
        sqlite3_busy_handler(handle, &onBusy, handle);
}

} // namespace SqliteBusyHandler
