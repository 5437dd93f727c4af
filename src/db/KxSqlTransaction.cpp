#include "db/KxSqlTransaction.h"

#include "db/Kxsql.h"

KxSqlTransaction::KxSqlTransaction(KxSQL &sql, TransactionMode mode)
    : m_sql(sql), m_failuresAtStart(sql.failureCount()), m_active(sql.beginScope(mode))
{
}

KxSqlTransaction::~KxSqlTransaction()
{
    if (!m_active)
        return;
    // Mostly run while the command's failure unwinds: a rollback that fails too is already in the
    // statement trace, and the command's own failure is what is told.
    try {
        m_sql.endScope(false);
    } catch (...) {
    }
}

bool KxSqlTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_sql.endScope(m_sql.failureCount() == m_failuresAtStart);
}

bool KxSqlTransaction::hasFailed() const
{
    return m_sql.failureCount() != m_failuresAtStart;
}
