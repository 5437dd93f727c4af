#include "db/KxSqlConflictHold.h"

#include "db/Kxsql.h"

#include <utility>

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
    // Another workstation's change or write is no refusal: the work's own failed answer tells it.
    if (held.error.kind() != SqlFailureKind::Refused)
        return;
    if (m_sql.OnError)
        m_sql.OnError(&m_sql, held.error, held.where);
}
