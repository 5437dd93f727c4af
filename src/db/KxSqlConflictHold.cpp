#include "db/KxSqlConflictHold.h"

#include "db/KxSqlNoAnswer.h"
#include "db/Kxsql.h"
#include "db/SqliteDialect.h"

#include <utility>

namespace {

bool isNoAnswer(const KxSqlError &failure)
{
    return failure.kind() == SqlFailureKind::Busy || failure.kind() == SqlFailureKind::ConnectionLost;
}

} // namespace

KxSqlConflictHold::KxSqlConflictHold(KxSQL &sql) : m_sql(sql)
{
    ++m_sql.m_conflictHolds;
}

KxSqlConflictHold::~KxSqlConflictHold()
{
    // A conflict the work recovered from is of no further interest.
    if (--m_sql.m_conflictHolds == 0)
        m_sql.m_heldConflict.reset();
}

void KxSqlConflictHold::failed()
{
    if (!m_sql.m_heldConflict)
        return;
    const KxSQL::HeldConflict held = *std::exchange(m_sql.m_heldConflict, std::nullopt);
    // Another workstation's change is no refusal: the work's own failed answer tells it. A file
    // held past the busy wait is the database not answering.
    if (held.error.kind() == SqlFailureKind::Conflict)
        return;
    if (isNoAnswer(held.error))
        throw KxSqlNoAnswer(held.error);
    if (m_sql.OnError)
        m_sql.OnError(&m_sql, held.error, held.where);
}

bool KxSqlConflictHold::holdsNoAnswer() const
{
    return m_sql.m_heldConflict && isNoAnswer(m_sql.m_heldConflict->error) &&
           std::chrono::steady_clock::now() - m_began >= SqliteDialect::busyWait();
}
