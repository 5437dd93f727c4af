// NetControl's making and its periodic work. The sessions, time server and watchdog are in
// NetSessions.cpp, named locks and counters in NetNamedLocks.cpp, period locks in
// NetPeriodLocks.cpp and the events in NetEvents.cpp.
#include "net/NetControl.h"

#include "db/DBAdapter.h"
#include "db/GuardRelease.h"
#include "db/Kxsql.h"
#include "platform/Clock.h"

#include <QThread>

namespace {

// Seconds that must have passed since the end of a block's last run before it runs again.
constexpr int64_t RefreshInterval = 10;
constexpr int64_t StaleInterval = 20;
constexpr int64_t WatchdogInterval = 30;

const KxSQL *instanceConnection = nullptr;

} // namespace

NetControl::NetControl(std::unique_ptr<KxSQL> sql, const Clock &clock, Sleeper sleeper, SessionIdentity identity)
    : m_sql(std::move(sql)), m_clock(clock), m_sleeper(std::move(sleeper)), m_identity(std::move(identity))
{
}

NetControl::~NetControl() = default;

NetControl &NetControl::getInstance()
{
    static NetControl instance(
        instanceConnection ? instanceConnection->clone() : std::make_unique<KxSQL>(), Clock::instance(),
        [](int milliseconds) { QThread::msleep(milliseconds); },
        SessionIdentity::ofThisProcess(Clock::instance().utcSeconds()));
    return instance;
}

void NetControl::setInstanceConnection(const KxSQL *mainSql)
{
    instanceConnection = mainSql;
}

void NetControl::tick()
{
    giveBackOwedLocks();
    const int64_t start = now();
    if (start > m_lastRefresh + RefreshInterval)
        refresh();
    if (start > m_lastStaleCheck + StaleInterval)
        checkTimeServer();
    if (start > m_lastWatchdog + WatchdogInterval)
        watch();
}

void NetControl::giveBackOwedLocks()
{
    // One at a time, each gone from the list only once given back: a database that still does
    // not answer (or, within a wait for a named lock, holds the statement back) leaves the rest
    // for the next tick. Each goes by its exact key and this session's id, so a lock another
    // session took meanwhile stays.
    while (!m_owedPeriods.isEmpty()) {
        const PeriodLock lock = m_owedPeriods.first();
        if (!deleteRows(DBTables::NCA,
                        QStringLiteral("WHERE ") + ownPeriodCondition(lock.start, lock.end, lock.rentObject)))
            return;
        m_owedPeriods.removeFirst();
    }
    while (!m_owedNames.isEmpty()) {
        if (!updateRows(DBTables::NCI, {{"LOCK", QString()}},
                        QStringLiteral("WHERE ") + ownLockCondition(m_owedNames.first())))
            return;
        m_owedNames.removeFirst();
    }
}

void NetControl::releaseInGuard(const QString &what, const std::function<void()> &release) noexcept
{
    ::releaseInGuard(*m_sql, what, release);
}

bool NetControl::isConnected() const
{
    return m_sql->GetConnectionActive();
}

void NetControl::refresh()
{
    // A claim is read back through the session row written just before; should that row be
    // gone, the next refresh tries again instead of claiming without end.
    constexpr int MaxClaims = 3;

    updateSession();
    readTimeServer();
    for (int claim = 0; claim < MaxClaims && m_serverTime == 0; ++claim) {
        claimTimeServer();
        readTimeServer();
    }
    m_lastRefresh = now();
}

void NetControl::checkTimeServer()
{
    // Read afresh, so that a claim another instance has just made is seen and not repeated.
    readTimeServer();
    if (isTimeServerStale()) {
        claimTimeServer();
        readTimeServer();
    }
    m_lastStaleCheck = now();
}

void NetControl::watch()
{
    if (getSessionId() == m_serverId) {
        runWatchdog();
        releaseDeadLocks();
        releaseDeadPeriodLocks();
        deleteOrphanEvents();
    }
    m_lastWatchdog = now();
}

namespace {

constexpr QLatin1StringView NumberMark("N:");

} // namespace

std::pair<QStringList, QStringList> NetControl::builderLists(DBTable table, const ColumnValues &values)
{
    QStringList keys;
    QStringList texts;
    for (const auto &[key, value] : values) {
        const bool number = QLatin1StringView(key).startsWith(NumberMark);
        keys << (number ? NumberMark + column(table, key + NumberMark.size()) : column(table, key));
        texts << value;
    }
    return {keys, texts};
}

bool NetControl::insertRow(DBTable table, const ColumnValues &values)
{
    const auto [keys, texts] = builderLists(table, values);
    return m_sql->Insert(NetControl::table(table), keys, texts, QString());
}

std::optional<int> NetControl::updateRows(DBTable table, const ColumnValues &values, const QString &where)
{
    const auto [keys, texts] = builderLists(table, values);
    if (!m_sql->Update(NetControl::table(table), keys, texts, where))
        return std::nullopt;
    return m_sql->rowsAffected();
}

bool NetControl::deleteRows(DBTable table, const QString &where)
{
    return m_sql->Delete(NetControl::table(table), where);
}

QString NetControl::table(DBTable table)
{
    return DBAdapter::getInstance().getTableName(table);
}

QString NetControl::column(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QLatin1String(key));
}

QString NetControl::resultColumn(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFullFieldName(table, QLatin1String(key));
}

QString NetControl::qualifiedColumn(DBTable table, const char *key)
{
    return NetControl::table(table) + u'.' + column(table, key);
}

QString NetControl::withoutSessionJoin(DBTable table, const char *sessionKey)
{
    const QString session = qualifiedColumn(DBTables::NCS, "ID");
    return QStringLiteral("LEFT JOIN %1 ON %2 = %3 WHERE %3 IS NULL")
        .arg(NetControl::table(DBTables::NCS), qualifiedColumn(table, sessionKey), session);
}

QString NetControl::quoted(const QString &value) const
{
    return m_sql->quotedValue(value);
}

QString NetControl::ownSessionCondition(DBTable table, const char *key) const
{
    return column(table, key) + QStringLiteral(" = ") + quoted(getSessionId());
}

QString NetControl::anyOf(DBTable table, const char *key, const QStringList &values) const
{
    QStringList terms;
    for (const QString &value : values)
        terms << column(table, key) + QStringLiteral(" = ") + quoted(value);
    return terms.join(QStringLiteral(" OR "));
}

void NetControl::forEachRow(const std::function<void(const KxDataSet &)> &visit)
{
    KxDataSet &rows = m_sql->getDataSet();
    if (!rows.isActive())
        return;
    for (rows.first(); !rows.eof(); rows.next())
        visit(rows);
}

int64_t NetControl::now() const
{
    return m_clock.utcSeconds();
}
