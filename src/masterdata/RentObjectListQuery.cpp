/*
 * Builds and runs the SQL of the rental-object list. The constructor fixes the column list,
 * searchColumn and orderColumn translate list items into qualified columns, tail puts join,
 * condition and order together, and load runs the result and shapes the grid rows. Columns are
 * qualified by table because rental objects and owners are joined and share key names such as NAME
 * and ID. Deletion is a separate statement with its own guard against bookings.
 */
#include "masterdata/RentObjectListQuery.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"

namespace {

// The position is the item's index. Items 0 and 1 both mean NAME, and the empty text only holds
// the place of the owner item, which both column functions handle before looking here.
const QStringList ItemKeys = {
    QStringLiteral("NAME"), QStringLiteral("NAME"), QStringLiteral("SIZE"), QStringLiteral("PERSONS"), QString(),
    QStringLiteral("ID")};
constexpr int OwnerItem = 4;

} // namespace

RentObjectListQuery::RentObjectListQuery(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary)
{
    QStringList fields;
    for (const char *key : {"NAME", "SIZE", "PERSONS", "OWNER_ID", "ID"})
        fields << qualified(DBTables::RO, QString::fromLatin1(key));
    // The owner's columns get aliases because NAME and ID are also selected from the rental
    // object; load reads the owner's name under these aliases, so both places must change
    // together.
    fields << qualified(DBTables::OW, QStringLiteral("NAME")) + QStringLiteral(" AS owname")
           << qualified(DBTables::OW, QStringLiteral("FIRSTNAME")) + QStringLiteral(" AS owfirstname")
           << qualified(DBTables::OW, QStringLiteral("ID")) + QStringLiteral(" AS owid");
    m_fieldList = fields.join(u',');
}

QString RentObjectListQuery::qualified(DBTable table, const QString &key) const
{
    return m_dictionary.getTableName(table) + u'.' + m_dictionary.getFieldName(table, key);
}

QString RentObjectListQuery::searchColumn(int item) const
{
    if (item == OwnerItem)
        return qualified(DBTables::OW, QStringLiteral("NAME"));
    // value() answers NAME for an index outside the list, such as -1 when nothing is selected.
    return qualified(DBTables::RO, ItemKeys.value(item, QStringLiteral("NAME")));
}

QString RentObjectListQuery::orderColumn(int item) const
{
    // Ordering by OWNER_ID keeps the objects of one owner together, but does not put the owners in
    // alphabetical order.
    if (item == OwnerItem)
        return qualified(DBTables::RO, QStringLiteral("OWNER_ID"));
    return qualified(DBTables::RO, ItemKeys.value(item, QStringLiteral("NAME")));
}

// The left join keeps rental objects that have no matching owner in the list. The direction is
// appended directly to the column, so it must bring its own leading blank, as in " ASC".
QString RentObjectListQuery::tail(const QString &whereClause, const QString &orderField,
                                  const QString &sortDirection) const
{
    return QStringLiteral("LEFT JOIN ") + m_dictionary.getTableName(DBTables::OW) + QStringLiteral(" ON ") +
           qualified(DBTables::RO, QStringLiteral("OWNER_ID")) + QStringLiteral(" = ") +
           qualified(DBTables::OW, QStringLiteral("ID")) + u' ' + whereClause + QStringLiteral("ORDER BY ") +
           orderField + sortDirection;
}

QList<QStringList> RentObjectListQuery::load(const QString &tail)
{
    QList<QStringList> rows;
    // A failed select gives an empty list, which the caller can't tell from a search without hits.
    if (!m_sql.Select(m_dictionary.getTableName(DBTables::RO), m_fieldList, tail))
        return rows;
    KxDataSet &data = m_sql.getDataSet();
    const auto text = [&](const QString &name) { return data.fieldByName(name).asString(); };
    const auto field = [&](const char *key) {
        return text(m_dictionary.getFullFieldName(DBTables::RO, QString::fromLatin1(key)));
    };
    for (data.first(); !data.eof(); data.next())
        rows << QStringList{field("NAME"), field("SIZE"), field("PERSONS"),
                            text(QStringLiteral("owname")) + QStringLiteral(", ") + text(QStringLiteral("owfirstname")),
                            field("ID")};
    return rows;
}

QStringList RentObjectListQuery::titles() const
{
    return {m_dictionary.getFieldCaption(DBTables::RO, QStringLiteral("NAME")),
            m_dictionary.getFieldCaption(DBTables::RO, QStringLiteral("SIZE")),
            m_dictionary.getFieldCaption(DBTables::RO, QStringLiteral("PERSONS")), QStringLiteral("Eigentümer"),
            m_dictionary.getFieldCaption(DBTables::RO, QStringLiteral("ID"))};
}

bool RentObjectListQuery::deleteRentObject(int rentObjectId)
{
    const QString bookings = m_dictionary.getTableName(DBTables::AS);
    // For id 7 this adds a condition that no booking row has 7 in its RENTOBJECT column. With a
    // booking present the delete matches no row and the object stays.
    const QString unbooked = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + bookings + QStringLiteral(" WHERE ") +
                             qualified(DBTables::AS, QStringLiteral("RENTOBJECT")) + QStringLiteral(" = ") +
                             QString::number(rentObjectId) + u')';
    // A row still there but not deleted is booked.
    const RecordWrite deleted = checkLoadedRecordWrite(m_sql, DBTables::RO, rentObjectId, [&] {
        return m_sql.Delete(m_dictionary.getTableName(DBTables::RO),
                            QStringLiteral("WHERE ") + m_dictionary.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                                QStringLiteral(" = ") + QString::number(rentObjectId) + unbooked);
    });
    tellRecordWrite(DBTables::RO, deleted);
    // An object already deleted elsewhere counts as success, since it has to leave the list either
    // way; a booked one answers false.
    return deleted == RecordWrite::Written || deleted == RecordWrite::DeletedElsewhere;
}
