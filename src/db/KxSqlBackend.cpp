#include "db/KxSqlBackend.h"

KxSqlBackend::KxSqlBackend(const QString &connectionName) : m_session(connectionName, m_monitor) {}

int KxSqlBackend::runWithoutResult(const QString &statement)
{
    m_result.close();
    return m_session.execute(statement);
}

void KxSqlBackend::openResult(const QString &statement)
{
    m_session.select(statement, m_result);
}
