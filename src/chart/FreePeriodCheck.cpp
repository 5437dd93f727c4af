#include "chart/FreePeriodCheck.h"

#include "chart/WholeNumber.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/PeriodEntries.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"

namespace {

// Table name, "." and column name.
QString qualified(const DBAdapter &dictionary, DBTable table, const char *key)
{
    return dictionary.getTableName(table) + QLatin1Char('.') + dictionary.getFieldName(table, QString::fromLatin1(key));
}

} // namespace

FreePeriodCheck::FreePeriodCheck(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

bool FreePeriodCheck::checkDateRange(int64_t start, int64_t end, const QString &rentObjectId)
{
    const std::optional<qint64> object = wholeNumberOf(rentObjectId);
    if (!object)
        return false;
    const auto a = [this](const char *key) { return qualified(m_dictionary, DBTables::AS, key); };
    const auto ro = [this](const char *key) { return qualified(m_dictionary, DBTables::RO, key); };
    const QString s = QString::number(start);
    const QString e = QString::number(end);
    const QString fields = QStringList{a("ID"), a("START_DATE"), a("END_DATE"), ro("NAME"), ro("ID")}.join(u',');
    // The three branches read the dates as values, never through an index: a server would read
    // the index of starts from the history's first stay on. The bound on the end, which removes no
    // row of theirs, lets the index on (object, end) find the object's rows around the period.
    const QString startDate = PeriodEntries::valueOf(a("START_DATE"));
    const QString endDate = PeriodEntries::valueOf(a("END_DATE"));
    const QString condition =
        QStringLiteral(" LEFT JOIN ") + m_dictionary.getTableName(DBTables::RO) + QStringLiteral(" ON ") +
        a("RENTOBJECT") + QStringLiteral(" = ") + ro("ID") + QStringLiteral(" WHERE (") + startDate +
        QStringLiteral(" >= ") + s + QStringLiteral(" AND ") + startDate + QStringLiteral(" <= ") + s +
        QStringLiteral(" OR ") + endDate + QStringLiteral(" >= ") + e + QStringLiteral(" AND ") + endDate +
        QStringLiteral(" <= ") + e + QStringLiteral(" OR ") + startDate + QStringLiteral(" < ") + e +
        QStringLiteral(" AND ") + endDate + QStringLiteral(" > ") + s + QStringLiteral(") AND ") + ro("ID") +
        QStringLiteral(" = ") + QString::number(*object) +
        PeriodEntries::endsNear(m_sql, m_dictionary, {*object}, s, e);
    // A failed statement is reported by the component; the period then counts as taken.
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::AS), fields, condition))
        return false;
    return !m_sql.isDataAvailable();
}

bool FreePeriodCheck::proceedAllFreeReservations(const Clock &clock)
{
    const QString day = QString::number(civilDayStart(clock.civilSeconds()));
    const QString freeDate = m_dictionary.getFieldName(DBTables::AS, QStringLiteral("FREEDATE"));
    const QString type = m_dictionary.getFieldName(DBTables::AS, QStringLiteral("TYPE"));
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::AS), freeDate,
                      QStringLiteral("WHERE ") + freeDate + QStringLiteral(" <= '") + day + QStringLiteral("' AND ") +
                          type + QStringLiteral(" = 2 ORDER BY ") + freeDate))
        return false;
    KxDataSet &rows = m_sql.getDataSet();
    rows.first();
    return !rows.eof();
}
