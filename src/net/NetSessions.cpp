// Sessions, the election of the time server and the time server's watchdog (tables ncs and nc).
// Each instance writes only its own session row; the time server stamps the rows of all and
// deletes those that kept its stamp for a whole watchdog period.
#include "net/NetControl.h"

#include "db/KxSqlConflictHold.h"
#include "db/Kxsql.h"

#include <QMap>

using namespace DBTables;

namespace {

// A stamped session is dead once the time server's own clock has passed the stamp by more.
constexpr int64_t DeadAfter = 10;
// A live time server writes a new TIME_VAL at least this often: at its first poll (every two
// seconds) once more than ten seconds have passed. A TIME_VAL that stays longer is stale; two
// readings one refresh apart may still see the same value of a live server.
constexpr int64_t MaxServerRefreshGap = 13;

} // namespace

QString NetControl::getSessionName(const QString &sessionId)
{
    const QString condition = QStringLiteral("WHERE ") + column(NCS, "ID") + QStringLiteral(" = ") + quoted(sessionId);
    if (!m_sql->Select(table(NCS), column(NCS, "NAME"), condition) || !m_sql->isDataAvailable())
        return {};
    return m_sql->getDataSet().fieldByName(resultColumn(NCS, "NAME")).asString();
}

std::optional<bool> NetControl::findOwnSession()
{
    if (!m_sql->Select(table(NCS), column(NCS, "ID"), QStringLiteral("WHERE ") + ownSessionCondition(NCS, "ID")))
        return std::nullopt;
    return m_sql->isDataAvailable();
}

void NetControl::updateSession()
{
    const QString time = QString::number(now());
    // A failed read is no proof that the row is missing.
    const std::optional<bool> exists = findOwnSession();
    if (!exists)
        return;
    if (*exists)
        updateRows(NCS, sessionUpdate(time), QStringLiteral("WHERE ") + ownSessionCondition(NCS, "ID"));
    else
        insertRow(NCS, sessionInsert(time));
}

NetControl::ColumnValues NetControl::sessionUpdate(const QString &time) const
{
    return {{"N:TIME_VAL", time},
            {"TIMESERVER_HASH", m_serverId},
            {"WATCHDOG_HASH", QString()},
            {"N:WATCHDOG_TIME", QStringLiteral("0")}};
}

NetControl::ColumnValues NetControl::sessionInsert(const QString &time) const
{
    return {{"NAME", m_identity.name},
            {"ID", getSessionId()},
            {"N:TIME_VAL", time},
            {"N:TIME_START", time},
            {"TIMESERVER_HASH", m_serverId}};
}

void NetControl::readTimeServer()
{
    const QString ncs = table(NCS);
    const QString nc = table(NC);
    const QString fields = QStringList{qualifiedColumn(NCS, "ID"), qualifiedColumn(NCS, "TIME_VAL"),
                                       qualifiedColumn(NC, "ID"), qualifiedColumn(NC, "TIME_SERVER")}
                               .join(u',');
    const QString join = QStringLiteral("LEFT JOIN %1 ON %1.%2 = %3.%4 WHERE %1.%5 = 1")
                             .arg(nc, column(NC, "ID"), ncs, column(NCS, "ID"), column(NC, "TIME_SERVER"));
    const QString previousId = m_serverId;
    const int64_t previousTime = m_serverTime;
    if (!m_sql->Select(ncs, fields, join) || !m_sql->isDataAvailable()) {
        m_serverId.clear();
        m_serverTime = 0;
    } else {
        const KxDataSet &row = m_sql->getDataSet();
        m_serverId = row.fieldByName(resultColumn(NCS, "ID")).asString();
        const KxField time = row.fieldByName(resultColumn(NCS, "TIME_VAL"));
        if (!time.asString().isEmpty())
            m_serverTime = time.asLargeInt();
    }
    if (m_serverId != previousId || m_serverTime != previousTime)
        m_serverUnchangedSince = now();
}

void NetControl::claimTimeServer()
{
    // An instance without a session row never claims.
    if (!findOwnSession().value_or(false))
        return;
    if (!m_sql->Select(table(NC), QStringLiteral("*"), QString()))
        return;
    const ColumnValues claim = {{"ID", getSessionId()}, {"N:TIME_SERVER", QStringLiteral("1")}};
    // Without a condition: every row of nc names this session afterwards. Firebird's update conflict
    // is another session's claim at the same moment, which then stands.
    if (m_sql->isDataAvailable()) {
        KxSqlConflictHold claimedElsewhere(*m_sql);
        updateRows(NC, claim, QString());
    } else {
        insertRow(NC, claim);
    }
}

bool NetControl::isTimeServerStale() const
{
    return m_serverTime != 0 && now() - m_serverUnchangedSince > MaxServerRefreshGap;
}

void NetControl::runWatchdog()
{
    const QString stampedByMe = QStringLiteral("WHERE ") + ownSessionCondition(NCS, "WATCHDOG_HASH");
    const QString fields =
        QStringList{column(NCS, "WATCHDOG_TIME"), column(NCS, "WATCHDOG_HASH"), column(NCS, "ID")}.join(u',');
    if (!m_sql->Select(table(NCS), fields, stampedByMe))
        return;
    QMap<QString, int64_t> stamps;
    forEachRow([&](const KxDataSet &row) {
        const KxField stamp = row.fieldByName(resultColumn(NCS, "WATCHDOG_TIME"));
        if (!stamp.asString().isEmpty())
            stamps.insert(row.fieldByName(resultColumn(NCS, "ID")).asString(), stamp.asLargeInt());
    });

    // A session goes only while it still bears the stamp read above: one that refreshed in the
    // meantime has cleared it and stays.
    QStringList dead;
    for (auto stamp = stamps.cbegin(); stamp != stamps.cend(); ++stamp) {
        if (stamp.value() + DeadAfter < m_serverTime) {
            dead << QStringLiteral("(%1 = %2 AND %3 AND %4 = %5)")
                        .arg(column(NCS, "ID"), quoted(stamp.key()), ownSessionCondition(NCS, "WATCHDOG_HASH"),
                             column(NCS, "WATCHDOG_TIME"))
                        .arg(stamp.value());
        }
    }
    if (!dead.isEmpty())
        deleteRows(NCS, QStringLiteral("WHERE ") + dead.join(QStringLiteral(" OR ")));

    const QString hash = column(NCS, "WATCHDOG_HASH");
    updateRows(NCS, {{"WATCHDOG_HASH", getSessionId()}, {"N:WATCHDOG_TIME", QString::number(m_serverTime)}},
               QStringLiteral("WHERE %1 != %2 OR %1 IS NULL").arg(hash, quoted(getSessionId())));
}
