// The rental objects of the visible rows and their locked periods, read with the bookings and
// again on every poll, never while painting.
#include "chart/BelegungsPlanModel.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/StrToInt.h"

void BelegungsPlanModel::setNetControl(NetControl *net)
{
    m_net = net;
}

// One statement: ID, NAME, address and price classes of every visible row's object, names escaped
// by the component.
void BelegungsPlanModel::loadVisibleObjects()
{
    // The maps are emptied before the guards, so a missing database, rows without names or a
    // failed Select leave no objects of the earlier rows behind.
    m_visibleObjects.clear();
    m_visibleObjectRows.clear();
    m_objectHints.clear();
    m_objectPriceClasses.clear();
    if (!m_sql || !m_dictionary)
        return;
    const QString nameColumn = m_dictionary->getFieldName(DBTables::RO, QStringLiteral("NAME"));
    QStringList terms;
    for (int r = 0; r < m_rowCount; ++r) {
        const QString *name = m_appartements.getItem(r);
        if (name && !name->isEmpty())
            terms << nameColumn + QStringLiteral(" = '") + m_sql->addSlashes(*name) + QLatin1Char('\'');
    }
    if (terms.isEmpty())
        return;
    // The numbers passed to text() below follow this order: 0 name, 1 ID, 2 to 5 the address, 6
    // the price classes. A field added in the middle shifts them all.
    QStringList fields{nameColumn};
    for (const char *key : {"ID", "STREET", "STREET_NUMBER", "ZIP_CODE", "CITY", "PRICECLASSES"})
        fields << m_dictionary->getFieldName(DBTables::RO, QString::fromLatin1(key));
    if (!m_sql->Select(m_dictionary->getTableName(DBTables::RO), fields.join(QLatin1Char(',')),
                       QStringLiteral("WHERE ") + terms.join(QStringLiteral(" OR "))))
        return;
    KxDataSet &rows = m_sql->getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto text = [&rows](int column) { return rows.field(column).asString(); };
        const QString name = text(0);
        const int id = SafeStrToInt(text(1), -1);
        // An ID of -1 keeps the object out of both ID maps and so out of the lock query, while its
        // hint and price classes are still filed by name.
        if (id != -1) {
            m_visibleObjects[id] = name;
            m_visibleObjectRows[id] = resolveYIdxByAppName(name);
        }
        m_objectHints[name] = BookingHint::objectText(text(2), text(3), text(4), text(5), text(6));
        m_objectPriceClasses[name] = text(6);
    }
}

QList<PeriodLock> BelegungsPlanModel::readLocks() const
{
    if (!m_net || m_visibleObjects.empty() || m_dates.getCount() == 0)
        return {};
    QList<int> ids;
    for (const auto &object : m_visibleObjects)
        ids << object.first;
    // Both bounds are starts of days: the second is the start of the last visible day, not its
    // end.
    const int64_t first = civilDayStart(*m_dates.getItem(0));
    const int64_t last = civilDayStart(*m_dates.getItem(m_dates.getCount() - 1));
    return m_net->getPeriodLocks(first, last, ids);
}

bool BelegungsPlanModel::refreshLocks()
{
    QList<PeriodLock> locks = readLocks();
    // The lists are compared element by element, so the same locks in another order count as a
    // change. When nothing can be asked, readLocks returns an empty list, which removes the locks
    // kept so far.
    if (locks == m_locks)
        return false;
    m_locks = std::move(locks);
    // Only a paint is requested. The redraw flags stay as they are, so new locks alone neither
    // rebuild the grid nor reload the bookings.
    invalidate();
    return true;
}
