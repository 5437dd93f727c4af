/*
 * Searches, sorts and loads the owners and deletes one on whom nothing depends. search and
 * setDescending only store parts of the SQL; load joins them through condition() and reads the
 * rows. deleteOwner counts the dependent rows first and deletes only when both counts are 0. The
 * strict number conversion here also serves other lists.
 */
#include "masterdata/OwnerList.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "masterdata/SearchListRows.h"
#include "platform/StrToInt.h"

#include <QRegularExpression>

namespace {

// The order counts: it sets the order of a row's cells, and itemColumn picks by position.
const QStringList ListedKeys = {QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ZIP_CODE"),
                                QStringLiteral("CITY"), QStringLiteral("ID")};
const QString CountField = QStringLiteral("CNT");

} // namespace

IntegerConversionError::IntegerConversionError(const QString &text)
    : std::runtime_error((u'\'' + text + QStringLiteral("' ist kein gültiger Integerwert")).toStdString())
{
}

int strictStrToInt(const QString &text)
{
    // toInt rejects overflow such as 2147483648; the pattern adds that blanks may stand only in
    // front, so " 42" gives 42 and "42 " throws.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[+-]?\\d+$"));
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || !wholeNumber.match(text).hasMatch())
        throw IntegerConversionError(text);
    return value;
}

OwnerList::OwnerList(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary)
{
    QStringList fields;
    for (const QString &key : ListedKeys)
        fields << column(key);
    m_fieldList = fields.join(u',');
}

QString OwnerList::column(const QString &key) const
{
    return m_dictionary.getFieldName(DBTables::OW, key);
}

QString OwnerList::itemColumn(int index) const
{
    // Items count from 1: item 2 gives key 1, FIRSTNAME, and item 5 gives ID. Items 0 and 1 and
    // those past the end fall back to NAME.
    const int key = index - 1;
    return column(key >= 1 && key < ListedKeys.size() ? ListedKeys.at(key) : QStringLiteral("NAME"));
}

void OwnerList::search(int methodIndex, const QString &text, SearchMatch match)
{
    m_whereClause = typedSearchCondition(m_sql.dialect(), itemColumn(methodIndex), text, match);
}

void OwnerList::setDescending(bool descending)
{
    m_sortOrder = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
}

QString OwnerList::condition()
{
    if (m_orderField.isEmpty())
        m_orderField = m_dictionary.getTableName(DBTables::OW) + u'.' + column(QStringLiteral("NAME"));
    // No blank is put before ORDER BY, so a non-empty where clause has to bring its own at the
    // end.
    return m_whereClause + QStringLiteral("ORDER BY ") + m_orderField + m_sortOrder;
}

QList<QStringList> OwnerList::load()
{
    const QString where = condition();
    // A failed query returns the same empty list as a search without hits.
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::OW), m_fieldList, where))
        return {};
    QStringList columns;
    for (const QString &key : ListedKeys)
        columns << column(key);
    return searchListRows(m_sql, columns);
}

int OwnerList::count(int table, const QString &countField, const QString &ownerColumn, int ownerId)
{
    // Returns -1 on failure to keep it apart from a true 0. The count field passed in must carry
    // the alias CNT, by which the result is read.
    if (!m_sql.Select(m_dictionary.getTableName(table), countField,
                      QStringLiteral("WHERE ") + m_dictionary.getFieldName(table, ownerColumn) + QStringLiteral(" = ") +
                          QString::number(ownerId)) ||
        !m_sql.isDataAvailable())
        return -1;
    return SafeStrToInt(m_sql.getDataSet().fieldByName(CountField).asString(), -1);
}

OwnerDeletion OwnerList::deleteOwner(int ownerId, bool asked)
{
    const QString bookingCount = asked ? QStringLiteral("COUNT(*) as CNT") : QStringLiteral("COUNT(*) AS CNT");
    const int bookings = count(DBTables::AS, bookingCount, QStringLiteral("OWNER"), ownerId);
    // A failed count must not pass for 0, or the owner would be deleted unchecked. Bookings are
    // tested first, so an owner with both bookings and rental objects is reported as HasBookings.
    if (bookings != 0)
        return bookings < 0 ? OwnerDeletion::Failed : OwnerDeletion::HasBookings;
    const int rentObjects = count(DBTables::RO, QStringLiteral("COUNT(*) AS CNT"), QStringLiteral("OWNER_ID"), ownerId);
    if (rentObjects != 0)
        return rentObjects < 0 ? OwnerDeletion::Failed : OwnerDeletion::HasRentObjects;
    const RecordWrite deleted = writeRecord(m_sql, DBTables::OW, [&] {
        return m_sql.Delete(m_dictionary.getTableName(DBTables::OW),
                            QStringLiteral("WHERE ") + column(QStringLiteral("ID")) + QStringLiteral(" = ") +
                                QString::number(ownerId));
    });
    return deleted == RecordWrite::Refused ? OwnerDeletion::Failed : OwnerDeletion::Deleted;
}
