// Period locks of rental objects (table nca): a row per locked period and session. A lock is
// checked again after its insert, so two sessions asking at the same moment never both keep
// colliding locks. Every look at the locks first gives back the rows this session owes: a row
// left by a lost answer is never taken for a lock, least of all for another workstation's.
#include "net/NetControl.h"

#include "db/KxSqlNoAnswer.h"
#include "db/Kxsql.h"

using namespace DBTables;

namespace {

// The four ways a requested period s–e and a lock S–E may overlap: begins before and ends
// inside, begins inside and ends after, lies within, covers. With strict comparisons where
// periods meet, periods that only touch do not collide.
const QString Collision = QStringLiteral(
    "( ( (%1 <= %3) AND ( (%2 > %3) AND (%2 <= %4) ) ) OR ( ( (%1 >= %3) AND (%1 < %4) ) AND ( %2 >= %4 ) ) "
    "OR ( (%1 >= %3) AND (%2 <= %4) ) OR ( (%1 <= %3 ) AND ( %2 >= %4 ) ) )");
// The same for a window, every comparison inclusive: a lock touching the window counts.
const QString Touch = QStringLiteral(
    "( ( (%1 <= %3) AND ( (%2 >= %3) AND (%2 <= %4) ) ) OR ( ( (%1 >= %3) AND (%1 <= %4) ) AND ( %2 >= %4 ) ) "
    "OR ( (%1 >= %3) AND (%2 <= %4) ) OR ( (%1 <= %3 ) AND ( %2 >= %4 ) ) )");

} // namespace

bool NetControl::isPeriodLocked(int64_t start, int64_t end, int rentObject)
{
    giveBackOwedLocks();
    const QString fields = QStringList{column(NCA, "START"), column(NCA, "END"), column(NCA, "RENTOBJECT")}.join(u',');
    return m_sql->Select(table(NCA), fields, QStringLiteral("WHERE ") + collisionCondition(start, end, rentObject)) &&
           m_sql->isDataAvailable();
}

QString NetControl::getPeriodLockHolder(int64_t start, int64_t end, int rentObject)
{
    giveBackOwedLocks();
    return collidingHolders(start, end, rentObject).value_or(QStringList()).value(0);
}

QList<PeriodLock> NetControl::getPeriodLocks(int64_t from, int64_t to, const QList<int> &rentObjects)
{
    QList<PeriodLock> locks;
    if (rentObjects.isEmpty())
        return locks;
    giveBackOwedLocks();
    QStringList objects;
    for (int rentObject : rentObjects)
        objects << column(NCA, "RENTOBJECT") + u'=' + QString::number(rentObject);
    const QString window = Touch.arg(from).arg(to).arg(column(NCA, "START"), column(NCA, "END"));
    const QString fields = QStringList{column(NCA, "START"), column(NCA, "END"), column(NCA, "RENTOBJECT")}.join(u',');
    if (!m_sql->Select(table(NCA), fields,
                       QStringLiteral("WHERE %1 AND ( %2)").arg(window, objects.join(QStringLiteral(" OR ")))))
        return locks;
    forEachRow([&](const KxDataSet &row) {
        const KxField start = row.fieldByName(resultColumn(NCA, "START"));
        const KxField end = row.fieldByName(resultColumn(NCA, "END"));
        if (!start.asString().isEmpty() && !end.asString().isEmpty())
            locks.append(
                {start.asLargeInt(), end.asLargeInt(), row.fieldByName(resultColumn(NCA, "RENTOBJECT")).asInteger()});
    });
    return locks;
}

bool NetControl::lockPeriod(int64_t start, int64_t end, int rentObject)
{
    if (isPeriodLocked(start, end, rentObject))
        return false;
    const PeriodLock lock{start, end, rentObject};
    // From its insert until it is found held or withdrawn, the row is owed: should an answer be
    // lost meanwhile, whether or not the statement reached the database, the next tick gives it
    // back.
    owePeriod(lock);
    insertRow(NCA, {{"N:START", QString::number(start)},
                    {"N:END", QString::number(end)},
                    {"N:RENTOBJECT", QString::number(rentObject)},
                    {"LOCK", getSessionId()}});
    // The own row must be there and be the only one: a session that locked a colliding period
    // at the same moment finds two as well, and both withdraw.
    const std::optional<QStringList> holders = collidingHolders(start, end, rentObject);
    if (holders == QStringList{getSessionId()}) {
        // Held: giving it back is the command's now.
        m_owedPeriods.removeAll(lock);
        return true;
    }
    if (deleteRows(NCA, QStringLiteral("WHERE ") + ownPeriodCondition(start, end, rentObject)))
        m_owedPeriods.removeAll(lock);
    return false;
}

bool NetControl::unlockPeriod(int64_t start, int64_t end, int rentObject)
{
    try {
        deleteRows(NCA, QStringLiteral("WHERE ") + ownPeriodCondition(start, end, rentObject));
    } catch (const KxSqlNoAnswer &) {
        owePeriod({start, end, rentObject});
        throw;
    }
    return !isPeriodLocked(start, end, rentObject);
}

void NetControl::owePeriod(const PeriodLock &lock)
{
    if (!m_owedPeriods.contains(lock))
        m_owedPeriods.append(lock);
}

void NetControl::releaseDeadPeriodLocks()
{
    const QString fields = qualifiedColumn(NCA, "LOCK") + u',' + qualifiedColumn(NCS, "ID");
    if (!m_sql->Select(table(NCA), fields, withoutSessionJoin(NCA, "LOCK")))
        return;
    QStringList dead;
    forEachRow([&](const KxDataSet &row) {
        const QString holder = row.fieldByName(resultColumn(NCA, "LOCK")).asString();
        if (!holder.isEmpty())
            dead << holder;
    });
    if (dead.isEmpty())
        return;
    deleteRows(NCA, QStringLiteral("WHERE ") + anyOf(NCA, "LOCK", dead));
    broadcastEvent(QStringLiteral("BPLANREDRAW"), false, QString());
}

QString NetControl::collisionCondition(int64_t start, int64_t end, int rentObject)
{
    return Collision.arg(start).arg(end).arg(column(NCA, "START"), column(NCA, "END")) +
           QStringLiteral(" AND ( %1=%2)").arg(column(NCA, "RENTOBJECT")).arg(rentObject);
}

QString NetControl::ownPeriodCondition(int64_t start, int64_t end, int rentObject) const
{
    return QStringLiteral("%1=%2 AND %3=%4 AND %5=%6 AND ")
               .arg(column(NCA, "START"))
               .arg(start)
               .arg(column(NCA, "END"))
               .arg(end)
               .arg(column(NCA, "RENTOBJECT"))
               .arg(rentObject) +
           column(NCA, "LOCK") + u'=' + quoted(getSessionId());
}

std::optional<QStringList> NetControl::collidingHolders(int64_t start, int64_t end, int rentObject)
{
    const QString fields =
        QStringList{column(NCA, "START"), column(NCA, "END"), column(NCA, "LOCK"), column(NCA, "RENTOBJECT")}.join(
            u',');
    if (!m_sql->Select(table(NCA), fields, QStringLiteral("WHERE ") + collisionCondition(start, end, rentObject)))
        return std::nullopt;
    QStringList holders;
    forEachRow([&](const KxDataSet &row) { holders << row.fieldByName(resultColumn(NCA, "LOCK")).asString(); });
    return holders;
}
