/*
 * Loads the whole equipment table into plain entries and writes such a list back by emptying the
 * table and inserting the entries anew. Table and column names are looked up in the dictionary by
 * logical key, so a renamed column needs no change here. An entry carries no id, so a row that is
 * loaded and saved again comes back under a different one.
 */
#include "masterdata/EquipmentCatalogue.h"

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"

#include <vector>

namespace {

const QString CounterName = QStringLiteral("EN");

} // namespace

EquipmentCatalogue::EquipmentCatalogue(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids)
    : m_sql(sql), m_dictionary(dictionary), m_ids(ids)
{
}

QString EquipmentCatalogue::column(const QString &key) const
{
    return m_dictionary.getFieldName(DBTables::EN, key);
}

QList<EquipmentEntry> EquipmentCatalogue::load()
{
    QList<EquipmentEntry> entries;
    m_sql.Select(m_dictionary.getTableName(DBTables::EN), QStringLiteral("*"), QString());
    if (!m_sql.isDataAvailable())
        return entries;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        entries << EquipmentEntry{rows.fieldByName(column(QStringLiteral("NAME"))).asString(),
                                  rows.fieldByName(column(QStringLiteral("DESCRIPTION"))).asString(),
                                  rows.fieldByName(column(QStringLiteral("ACTIVE"))).asString() == u"1"};
    }
    return entries;
}

EquipmentCatalogue::SaveResult EquipmentCatalogue::save(const QList<EquipmentEntry> &entries,
                                                        const std::function<void(int)> &rowWritten)
{
    // Runs parallel to entries: ids[2] is the id of entries[2]. If the third draw fails, the two
    // ids already drawn end up in no row.
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(entries.size()));
    for (qsizetype row = 0; row < entries.size(); ++row) {
        const int id = m_ids.getNextId(CounterName);
        if (id == -1)
            return SaveResult::NoId;
        ids.push_back(id);
    }

    const QString table = m_dictionary.getTableName(DBTables::EN);
    KxSqlTransaction transaction(m_sql, TransactionMode::Write);
    // Deleting inside the transaction lets a rollback bring the old rows back. With an empty list
    // the loop below does nothing and the commit leaves the table empty.
    m_sql.Delete(table, QString());
    for (qsizetype row = 0; row < entries.size(); ++row) {
        const EquipmentEntry &entry = entries[row];
        const int query = m_sql.CreateInsertQuery();
        m_sql.AddToInsertQuery(query, QStringLiteral("N:") + column(QStringLiteral("ID")),
                               QString::number(ids[static_cast<std::size_t>(row)]));
        m_sql.AddToInsertQuery(query, column(QStringLiteral("NAME")), entry.name);
        m_sql.AddToInsertQuery(query, column(QStringLiteral("DESCRIPTION")), entry.description);
        m_sql.AddToInsertQuery(query, column(QStringLiteral("ACTIVE")),
                               entry.active ? QStringLiteral("1") : QStringLiteral("0"));
        m_sql.ExecuteInsertQuery(query, table, QString());
        m_sql.FreeInsertQuery(query);
        // Runs before the commit, so a row reported here can still be rolled back. The number
        // passed counts from 0.
        if (rowWritten)
            rowWritten(static_cast<int>(row));
    }
    return transaction.commit() ? SaveResult::Saved : SaveResult::Failed;
}
