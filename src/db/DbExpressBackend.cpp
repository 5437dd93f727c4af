#include "db/DbExpressBackend.h"

#include "db/SqlDialect.h"

DbExpressBackend::DbExpressBackend(const QString &connectionName)
    : KxSqlBackend(connectionName), m_dialect(&SqlDialect::forConnectionType(QString()))
{
}

void DbExpressBackend::loadConnection(const ConnectionParameters &parameters, const SqlDialect &dialect)
{
    m_dialect = &dialect;
    m_parameters = parameters;
    apply();
}

void DbExpressBackend::overwriteParameters(const ConnectionParameters &parameters)
{
    m_parameters.merge(parameters);
    apply();
}

int DbExpressBackend::runWithoutResult(const QString &statement)
{
    // Reconnecting would give up an open transaction's work, so it waits until none is open.
    if (m_useClientDataSet && !session().inTransaction())
        session().close();
    return KxSqlBackend::runWithoutResult(statement);
}

void DbExpressBackend::apply()
{
    session().configure(
        *m_dialect, {m_parameters.value(QStringLiteral("HostName")), m_parameters.value(QStringLiteral("User_Name")),
                     m_parameters.value(QStringLiteral("Password")), m_parameters.value(QStringLiteral("Database"))});
}
