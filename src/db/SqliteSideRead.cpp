/*
 * Answers whether a statement finds a row with a single step on a private read-only connection,
 * opened and closed within the call.
 */
#include "db/SqliteSideRead.h"

#include <QScopeGuard>
#include <sqlite3.h>

namespace SqliteSideRead {

std::optional<bool> findsRow(const QString &file, const QString &statement, std::chrono::milliseconds wait)
{
    sqlite3 *reader = nullptr;
    sqlite3_stmt *read = nullptr;
    // Set up before the open, because sqlite3_open_v2 can leave a handle to close even when it
    // fails. The statement is finalized before its connection closes; both calls accept null.
    const auto closed = qScopeGuard([&] {
        sqlite3_finalize(read);
        sqlite3_close_v2(reader);
    });
    if (sqlite3_open_v2(file.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_busy_timeout(reader, static_cast<int>(wait.count()));
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(reader, text.constData(), static_cast<int>(text.size()), &read, nullptr) != SQLITE_OK)
        return std::nullopt;
    const int stepped = sqlite3_step(read);
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped == SQLITE_DONE)
        return false;
    return std::nullopt;
}

} // namespace SqliteSideRead
