#include "db/RowLockWait.h"

#include "db/DatabaseWait.h"
#include "db/SharedLongWork.h"
#include "db/SqlDialect.h"

RowLockWait::RowLockWait(const SqlDialect &dialect, RowLockWaitWatch &watch, bool writes, bool schemaChange,
                         bool pieceEndsTransaction)
    : m_dialect(dialect), m_watch(watch), m_began(std::chrono::steady_clock::now()), m_schemaChange(schemaChange),
      m_pieceEndsTransaction(pieceEndsTransaction)
{
    if (writes)
        m_firstRun.emplace(m_watch);
}

bool RowLockWait::again(const QSqlError &error)
{
    // Only the first run is cut: the run after it waits to its end, within the answer's limit.
    const bool watched = m_firstRun.has_value();
    m_firstRun.reset();
    const bool cancelled = watched && m_watch.takeCancelled();
    if (!cancelled && (m_schemaChange || !m_dialect.endsRowLockWaitPiece(error)))
        return false;
    // Run on its own, the statement would be kept without the rest of its transaction.
    if (!cancelled && m_pieceEndsTransaction) {
        m_givenUpAs = SqlFailureKind::Conflict;
        return false;
    }
    const auto waited = std::chrono::steady_clock::now() - m_began;
    findLongWork();
    const std::chrono::milliseconds whole = awaitsLongWork() ? ServerAnswerLimit::LongWorkStandard : Whole;
    // A step the program takes by itself waits no longer than its short wait.
    if (waited >= DatabaseWait::limit(whole)) {
        if (cancelled)
            m_givenUpAs = SqlFailureKind::Busy;
        return false;
    }
    if (waited >= DatabaseWait::NoticeDelay)
        tell();
    return true;
}

std::optional<SqlFailureKind> RowLockWait::failureKind() const
{
    return m_givenUpAs;
}

void RowLockWait::findLongWork()
{
    if (m_longWork != LongWork::Unasked)
        return;
    if (DatabaseWait::ownWorkBeside())
        m_longWork = LongWork::ThisWorkstations;
    else if (SharedLongWork::anotherWorkstations())
        m_longWork = LongWork::AnotherWorkstations;
    else
        m_longWork = LongWork::None;
    if (awaitsLongWork())
        m_longWorkLimit.emplace();
}

void RowLockWait::tell()
{
    if (std::exchange(m_told, true))
        return;
    if (m_longWork == LongWork::ThisWorkstations)
        DatabaseWait::tell(DatabaseWait::busyText());
    else if (m_longWork == LongWork::AnotherWorkstations)
        DatabaseWait::tell(SharedLongWork::text());
    else
        DatabaseWait::tell(text());
}

QString RowLockWait::text()
{
    return QStringLiteral("Ein anderer Arbeitsplatz ändert gerade dieselben Daten.\n"
                          "Bitte warten Sie, bis er damit fertig ist …");
}
