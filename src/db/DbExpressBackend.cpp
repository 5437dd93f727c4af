/*
 * Keeps the connection's parameters and configures the session from them after each change.
 * Loading replaces the list and brings a dialect along; overwriting merges into the list and keeps
 * the session's current dialect.
 */
#include "db/DbExpressBackend.h"

DbExpressBackend::DbExpressBackend(const QString &connectionName) : KxSqlBackend(connectionName) {}

void DbExpressBackend::loadConnection(const ConnectionParameters &parameters, const SqlDialect &dialect)
{
    m_parameters = parameters;
    apply(dialect);
}

void DbExpressBackend::overwriteParameters(const ConnectionParameters &parameters)
{
    m_parameters.merge(parameters);
    apply(session().dialect());
}

int DbExpressBackend::runWithoutResult(const QString &statement)
{
    // Reconnecting would give up an open transaction's work, so it waits until none is open.
    if (m_useClientDataSet && !session().inTransaction())
        session().close();
    return KxSqlBackend::runWithoutResult(statement);
}

void DbExpressBackend::apply(const SqlDialect &dialect)
{
    // Just these four values reach the session; other entries stay in m_parameters, where
    // parameters() still shows them.
    session().configure(
        dialect, {m_parameters.value(QStringLiteral("HostName")), m_parameters.value(QStringLiteral("User_Name")),
                     m_parameters.value(QStringLiteral("Password")), m_parameters.value(QStringLiteral("Database"))});
}
