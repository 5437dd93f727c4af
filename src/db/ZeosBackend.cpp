/*
 * Keeps the connection's settings and hands host, user, password and database to the session; the
 * protocol is only recorded here. Each public change updates the settings first and then calls
 * apply(), since the session learns of them only through configure(). Loading a connection uses
 * the dialect passed in, the other two changes the one the session already has.
 */
#include "db/ZeosBackend.h"

#include "db/ConnectionParameters.h"
#include "db/SqlDialect.h"

namespace {

// The first parameter of the names that is not empty.
QString firstGiven(const ConnectionParameters &parameters, const QString &name, const QString &fallback)
{
    const QString value = parameters.value(name);
    return value.isEmpty() ? parameters.value(fallback) : value;
}

} // namespace

ZeosBackend::ZeosBackend(const QString &connectionName) : KxSqlBackend(connectionName) {}

void ZeosBackend::setSettings(const ZeosSettings &settings)
{
    m_settings = settings;
    apply(session().dialect());
}

void ZeosBackend::loadConnection(const ConnectionParameters &parameters, const SqlDialect &dialect)
{
    takeCredentials(parameters);
    // Must follow takeCredentials(), because zeosDatabase() converts the database name just stored
    // there. A dialect without a protocol leaves that name and the earlier protocol as they are.
    if (!dialect.zeosProtocol().isEmpty()) {
        m_settings.protocol = dialect.zeosProtocol();
        m_settings.database = dialect.zeosDatabase(m_settings.database);
    }
    apply(dialect);
}

void ZeosBackend::overwriteParameters(const ConnectionParameters &parameters)
{
    takeCredentials(parameters);
    apply(session().dialect());
}

void ZeosBackend::takeCredentials(const ConnectionParameters &parameters)
{
    m_settings.password = parameters.value(QStringLiteral("Password"));
    m_settings.database = parameters.value(QStringLiteral("Database"));
    // "User_Name" wins over "Username"; when both are empty the earlier user stays. The host
    // follows the same rule.
    if (const QString user = firstGiven(parameters, QStringLiteral("User_Name"), QStringLiteral("Username"));
        !user.isEmpty())
        m_settings.user = user;
    if (const QString host = firstGiven(parameters, QStringLiteral("HostName"), QStringLiteral("Host"));
        !host.isEmpty())
        m_settings.hostName = host;
}

void ZeosBackend::apply(const SqlDialect &dialect)
{
    session().configure(dialect, {m_settings.hostName, m_settings.user, m_settings.password, m_settings.database});
}
