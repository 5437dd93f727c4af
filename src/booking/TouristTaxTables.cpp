/*
 * Handles the tax groups, the assignment of a group to a booking, and the helpers shared by the
 * season operations. idCondition builds the condition for one row, and writeRows frames a change
 * of several rows: it opens the transaction, runs the change, commits only on Written and then
 * reports the result. Table and column names come from DBAdapter, so the code names them by key
 * only. Single-row changes use updateRecord or writeRecord instead.
 */
#include "booking/TouristTaxTables.h"

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "platform/StrToInt.h"

namespace {

QString field(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QString::fromLatin1(key));
}

QString table(DBTable table)
{
    return DBAdapter::getInstance().getTableName(table);
}

} // namespace

TouristTaxTables::TouristTaxTables(KxSQL &sql, IdSource &ids) : m_sql(sql), m_ids(ids) {}

// Done means that the name can be used. The comparison is exact, so names that differ only in
// upper and lower case count as different.
TaxOutcome TouristTaxTables::checkNewName(const QString &answer, const QStringList &listed, TaxOutcome taken)
{
    if (answer.isEmpty())
        return TaxOutcome::NoName;
    if (answer == QStringLiteral("-1"))
        return TaxOutcome::Silent;
    return listed.contains(answer) ? taken : TaxOutcome::Done;
}

// Ids reach a condition only as integers.
QString TouristTaxTables::idCondition(DBTable tableNumber, const QString &id) const
{
    // The id "12" ends the condition with 12; text that is no number gives -1.
    return QStringLiteral("WHERE %1 = %2").arg(field(tableNumber, "ID")).arg(SafeStrToInt(id, -1));
}

QList<TaxGroupRow> TouristTaxTables::groups()
{
    QList<TaxGroupRow> rows;
    // A failed query returns the same empty list as a table without groups.
    if (!m_sql.Select(table(DBTables::TG), QStringLiteral("*"),
                      QStringLiteral("ORDER BY ") + field(DBTables::TG, "ID")))
        return rows;
    KxDataSet &data = m_sql.getDataSet();
    const QString id = field(DBTables::TG, "ID");
    const QString name = field(DBTables::TG, "NAME");
    for (data.first(); !data.eof(); data.next())
        rows.append({data.fieldByName(id).asString(), data.fieldByName(name).asString()});
    return rows;
}

bool TouristTaxTables::addGroup(const QString &name)
{
    // The id -1 means that none could be drawn, and nothing is inserted then.
    const int id = m_ids.getNextId(QStringLiteral("TG"));
    if (id == -1)
        return false;
    return m_sql.Insert(table(DBTables::TG),
                        {QStringLiteral("N:") + field(DBTables::TG, "ID"), field(DBTables::TG, "NAME")},
                        {QString::number(id), name}, QString());
}

void TouristTaxTables::renameGroup(const QString &groupId, const QString &name)
{
    updateRecord(m_sql, DBTables::TG, [&] {
        return m_sql.Update(table(DBTables::TG), field(DBTables::TG, "NAME"), name, idCondition(DBTables::TG, groupId));
    });
}

bool TouristTaxTables::deleteGroup(const QString &groupId)
{
    // The group goes first because its result decides about the rest: only when it was really
    // deleted are its seasons removed, whatever their year.
    return writeRows(DBTables::TG, [&] {
               const RecordWrite deleted = checkRecordWrite(
                   m_sql, [&] { return m_sql.Delete(table(DBTables::TG), idCondition(DBTables::TG, groupId)); });
               if (deleted == RecordWrite::Written)
                   m_sql.Delete(table(DBTables::TS), QStringLiteral("WHERE %1 = %2")
                                                         .arg(field(DBTables::TS, "GROUP_ID"))
                                                         .arg(SafeStrToInt(groupId, -1)));
               return deleted;
           }) != RecordWrite::Refused;
}

RecordWrite TouristTaxTables::writeRows(DBTable told, const std::function<RecordWrite()> &change)
{
    // All or nothing: a row deleted elsewhere rolls back what was written before it, and is told
    // once no transaction waits on the message.
    RecordWrite write = RecordWrite::Refused;
    {
        KxSqlTransaction transaction(m_sql);
        // The change must return Written only if all it wrote may be kept; any other result leaves
        // the transaction without a commit.
        write = change();
        // A failed commit counts as Refused, so the caller does not take the change as stored.
        if (write == RecordWrite::Written && !transaction.commit())
            write = RecordWrite::Refused;
    }
    tellRecordWrite(told, write);
    return write;
}

RecordWrite TouristTaxTables::assignToBooking(int bookingId, const QString &groupId)
{
    // Without a booking or group the function returns before writeRecord, so nothing is sent to
    // the database.
    if (bookingId == -1 || groupId.isEmpty())
        return RecordWrite::Refused;
    return writeRecord(m_sql, DBTables::AS, [&] {
        return m_sql.Update(table(DBTables::AS),
                            QStringList{QStringLiteral("N:") + field(DBTables::AS, "CURE_CHARGE_ID")},
                            QStringList{QString::number(SafeStrToInt(groupId, -1))},
                            QStringLiteral("WHERE %1 = %2").arg(field(DBTables::AS, "ID")).arg(bookingId));
    });
}
