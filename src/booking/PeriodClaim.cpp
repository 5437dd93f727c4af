/*
 * Claims a period by a fixed sequence: lock, overlap check, number, insert with completion,
 * commit, release. The check is worth something only while the lock is held, so both ways into
 * storeUnderLock come with a lock for exactly this period.
 */
#include "booking/PeriodClaim.h"

#include "chart/FreePeriodCheck.h"
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"

#include <QScopeGuard>

namespace {

const QString NumberMark = QStringLiteral("N:");

} // namespace

PeriodClaim::PeriodClaim(KxSQL &sql, const DBAdapter &dictionary, NetControl &net)
    : m_sql(sql), m_dictionary(dictionary), m_net(net)
{
}

PeriodClaim::Outcome PeriodClaim::store(const PeriodLock &period, const Columns &columns, const Completion &complete)
{
    m_storedId = 0;
    // An empty optional equals no period, so without a handed-over lock, or with one for other
    // days, the claim takes its own.
    if (m_openerLock == period)
        return storeUnderLock(period, columns, complete);
    if (!m_net.lockPeriod(period.start, period.end, period.rentObject))
        return Outcome::Locked;
    // Set up only after the lock was obtained, so a refused lock is not released. The guard runs
    // once storeUnderLock has returned, which puts the release after the commit or rollback.
    const auto release = qScopeGuard([&] {
        m_net.releaseInGuard(NetControl::PeriodLockRelease,
                             [&] { m_net.unlockPeriod(period.start, period.end, period.rentObject); });
    });
    return storeUnderLock(period, columns, complete);
}

PeriodClaim::Outcome PeriodClaim::storeUnderLock(const PeriodLock &period, const Columns &columns,
                                                 const Completion &complete)
{
    FreePeriodCheck check(m_sql, m_dictionary);
    if (!check.checkDateRange(period.start, period.end, QString::number(period.rentObject)))
        return Outcome::Taken;
    const int id = m_net.getNextId(QStringLiteral("AS"));
    if (id <= 0)
        return Outcome::NoNumber;
    if (!insert(id, columns, complete))
        return Outcome::NotStored;
    m_storedId = id;
    return Outcome::Stored;
}

bool PeriodClaim::insert(int id, const Columns &columns, const Completion &complete)
{
    QStringList keys{NumberMark + m_dictionary.getFieldName(DBTables::AS, QStringLiteral("ID"))};
    QStringList values{QString::number(id)};
    for (const auto &[key, value] : columns) {
        // The mark is no part of the dictionary key: "N:ID" is looked up as "ID" and gets "N:"
        // back in front of the column name.
        const bool number = key.startsWith(NumberMark);
        const QString field = m_dictionary.getFieldName(DBTables::AS, number ? key.mid(NumberMark.size()) : key);
        keys << (number ? NumberMark + field : field);
        values << value;
    }
    // Leaving before commit drops the row along with whatever the completion wrote.
    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    if (!transaction.isActive() || !m_sql.Insert(m_dictionary.getTableName(DBTables::AS), keys, values, QString()))
        return false;
    if (complete)
        complete(id);
    return transaction.commit();
}
