/*
 * Passes statements to the session; the paths without a result close the data set first, so old
 * rows are gone even when the statement fails.
 */
#include "db/KxSqlBackend.h"

KxSqlBackend::KxSqlBackend(const QString &connectionName) : m_session(connectionName, m_monitor) {}

int KxSqlBackend::runWithoutResult(const QString &statement)
{
    m_result.close();
    return m_session.execute(statement);
}

int KxSqlBackend::runPrepared(const QString &statement, const QList<QVariantList> &rows)
{
    m_result.close();
    return m_session.executePrepared(statement, rows);
}

void KxSqlBackend::openResult(const QString &statement)
{
    m_session.select(statement, m_result);
}
