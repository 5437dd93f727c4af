#include "db/GuardRelease.h"

#include "db/Kxsql.h"

#include <exception>

namespace {

void traceLeftBehind(KxSQL &connection, const QString &what, const QString &reason) noexcept
{
    try {
        connection.traceError(what + QStringLiteral(" nicht freigegeben, bleibt dem Aufräumen überlassen: ") + reason);
    } catch (...) {
        // The trace is a help for support; a guard goes on without it.
    }
}

} // namespace

void releaseInGuard(KxSQL &connection, const QString &what, const std::function<void()> &release) noexcept
{
    try {
        release();
    } catch (const std::exception &failure) {
        traceLeftBehind(connection, what, QString::fromUtf8(failure.what()));
    } catch (...) {
        traceLeftBehind(connection, what, QString());
    }
}
