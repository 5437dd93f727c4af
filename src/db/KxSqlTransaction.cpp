#include "db/KxSqlTransaction.h"

#include "db/Kxsql.h"

KxSqlTransaction::KxSqlTransaction(KxSQL &sql, TransactionMode mode)
    : m_sql(sql), m_failuresAtStart(sql.failureCount()), m_active(sql.beginScope(mode))
{
}

KxSqlTransaction::~KxSqlTransaction()
{
    if (m_active)
        m_sql.endScope(false);
}

bool KxSqlTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_sql.endScope(m_sql.failureCount() == m_failuresAtStart);
}
