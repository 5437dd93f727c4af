/*
 * Reads guests as display rows and deletes single guests or changes their status. Statements are
 * put together from the dictionary's table and column names. For a list, the caller builds the end
 * of the statement with tail and passes it to load. The methods share one connection, and each
 * Select replaces its current result, so texts are copied out before returning.
 */
#include "masterdata/GuestListQuery.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"

namespace {

// Items 0 and 1 both mean NAME, so the remaining items carry the numbers of their columns in the
// displayed rows.
const QStringList ItemKeys = {QStringLiteral("NAME"),     QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"),
                              QStringLiteral("ZIP_CODE"), QStringLiteral("CITY"), QStringLiteral("STREET"),
                              QStringLiteral("ID")};
// The positions of ListedKeys in the statement's field list.
enum ListedField { Name, FirstName, ZipCode, City, Id, Type, Street, StreetNumber };
// Must keep the order of ListedField: load reads cells by position, so a key moved here alone
// would put values into the wrong columns.
const QStringList ListedKeys = {QStringLiteral("NAME"),   QStringLiteral("FIRSTNAME"),    QStringLiteral("ZIP_CODE"),
                                QStringLiteral("CITY"),   QStringLiteral("ID"),           QStringLiteral("TYPE"),
                                QStringLiteral("STREET"), QStringLiteral("STREET_NUMBER")};
// Follows the cells load builds after the first one, which has a blank title.
const QStringList TitleKeys = {QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ZIP_CODE"),
                               QStringLiteral("CITY"), QStringLiteral("STREET"),    QStringLiteral("ID")};
const QString FellowTraveller = QStringLiteral("1");

} // namespace

GuestListQuery::GuestListQuery(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary)
{
    QStringList fields;
    for (const QString &key : ListedKeys)
        fields << column(key);
    m_fieldList = fields.join(u',');
}

QString GuestListQuery::column(const QString &key) const
{
    return m_dictionary.getFieldName(DBTables::CU, key);
}

QString GuestListQuery::itemColumn(int item) const
{
    // A number outside the list, such as -1, falls back to NAME.
    return column(ItemKeys.value(item, QStringLiteral("NAME")));
}

QString GuestListQuery::defaultOrderField() const
{
    return m_dictionary.getTableName(DBTables::CU) + u'.' + column(QStringLiteral("NAME"));
}

// whereClause is either empty or a whole clause with its own WHERE. An empty one without fellow
// travellers becomes "WHERE", the TYPE condition and the ORDER BY part; a filled one gets the
// condition joined with AND. AND binds tighter than OR, so alternatives in whereClause need
// parentheses.
QString GuestListQuery::tail(const QString &whereClause, bool showFellowTravellers, const QString &orderField,
                             const QString &sortDirection) const
{
    QString where = whereClause;
    if (!showFellowTravellers) {
        // A guest whose TYPE is NULL fails the comparison and stays hidden with the fellow travellers.
        where += where.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ");
        where +=
            m_dictionary.getTableName(DBTables::CU) + u'.' + column(QStringLiteral("TYPE")) + QStringLiteral(" != '1'");
    }
    return where + QStringLiteral(" ORDER BY ") + orderField + u' ' + sortDirection;
}

QList<QStringList> GuestListQuery::load(const QString &tail)
{
    QList<QStringList> rows;
    // A failed statement gives the same empty list as a search without a match.
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::CU), m_fieldList, tail))
        return rows;
    KxDataSet &data = m_sql.getDataSet();
    rows.reserve(data.recordCount());
    // By position in the field list, which ListedKeys gives: no name look-up per cell.
    const auto text = [&](ListedField field) { return data.text(field); };
    for (data.first(); !data.eof(); data.next())
        rows << QStringList{text(Type) == FellowTraveller ? QStringLiteral(" M ") : QStringLiteral(" G "),
                            text(Name),
                            text(FirstName),
                            text(ZipCode),
                            text(City),
                            text(Street) + u' ' + text(StreetNumber),
                            text(Id)};
    return rows;
}

QStringList GuestListQuery::titles() const
{
    QStringList texts{QString()};
    for (const QString &key : TitleKeys)
        texts << m_dictionary.getFieldCaption(DBTables::CU, key);
    return texts;
}

QString GuestListQuery::idCondition(int guestId) const
{
    return QStringLiteral("WHERE ") + column(QStringLiteral("ID")) + QStringLiteral(" = ") + QString::number(guestId);
}

// The check for bookings is part of the DELETE itself, so a guest with a booking stays and there
// is no separate query whose answer could be outdated. A guest already deleted elsewhere counts as
// success, since the wanted state is reached.
bool GuestListQuery::deleteGuest(int guestId)
{
    const QString bookings = m_dictionary.getTableName(DBTables::AS);
    const QString unbooked = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + bookings + QStringLiteral(" WHERE ") +
                             bookings + u'.' + m_dictionary.getFieldName(DBTables::AS, QStringLiteral("CUSTOMER")) +
                             QStringLiteral(" = ") + QString::number(guestId) + u')';
    const RecordWrite deleted = checkLoadedRecordWrite(m_sql, DBTables::CU, guestId, [&] {
        return m_sql.Delete(m_dictionary.getTableName(DBTables::CU), idCondition(guestId) + unbooked);
    });
    // Called for every outcome, before it is reduced to a bool.
    tellRecordWrite(DBTables::CU, deleted);
    return deleted == RecordWrite::Written || deleted == RecordWrite::DeletedElsewhere;
}

// An empty result can mean a failed statement, a missing guest or an empty status; callers cannot
// tell these apart.
QString GuestListQuery::status(int guestId)
{
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::CU), QStringLiteral("Status"), idCondition(guestId)) ||
        !m_sql.isDataAvailable())
        return {};
    KxDataSet &data = m_sql.getDataSet();
    data.first();
    return data.fieldByName(column(QStringLiteral("STATUS"))).asString();
}

// The update is handed over as a callback, and updateRecord's answer is the result.
bool GuestListQuery::setStatus(int guestId, const QString &status)
{
    return updateRecord(m_sql, DBTables::CU, [&] {
        return m_sql.Update(m_dictionary.getTableName(DBTables::CU), QStringLiteral("Status"), status,
                            idCondition(guestId));
    });
}
