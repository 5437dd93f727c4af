// Saving: the open sides of the booking written back in one transaction, and only over what
// this calculator read.

#include "booking/BookingCalc.h"

#include "booking/BookingColumns.h"
#include "booking/InvoiceId.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlConflictHold.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

namespace {

// A side is written while its invoice is not issued, on an old booking still to be converted,
// and when the save is forced (only force 1 forces).
bool isOpen(const TextMap &row, const QString &invoiceKey, int force)
{
    const auto text = [&row](const QString &key) {
        const auto found = row.find(key);
        return found == row.end() ? QString() : found->second;
    };
    return !namesInvoice(text(invoiceKey)) || text(QStringLiteral("USER")).contains(u"OLDBOOKING") || force == 1;
}

QString columnList(const DBAdapter &dictionary, const QStringList &keys)
{
    QStringList columns;
    for (const QString &key : keys)
        columns << dictionary.getFieldName(DBTables::AS, key);
    return columns.join(u',');
}

} // namespace

BookingSaveResult BookingCalc::save(int force, SaveMode mode)
{
    packLists();
    if (!m_sql)
        return BookingSaveResult::Saved;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString where = QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + m_sql->quotedValue(m_bookingId);

    if (m_sql->UseExecuteDirectCache()) {
        // Statements are only collected, so the row cannot be read now: the sides are decided
        // by the row as it was read.
        const QStringList keys = keysToWrite(m_stored, force);
        if (!keys.isEmpty())
            writeRow(keys, where);
        return BookingSaveResult::Saved;
    }

    KxSqlTransaction scope(*m_sql, TransactionMode::Write);
    if (!scope.isActive())
        return BookingSaveResult::Failed;

    // The row as it is now, locked until the scope ends.
    const QStringList readKeys =
        BookingColumns::guestSide() + BookingColumns::ownerSide() + BookingColumns::sideMarkers();
    bool read = false;
    {
        // Firebird's update conflict on the locked read is the change elsewhere the others find in
        // the row's sides.
        KxSqlConflictHold changedElsewhere(*m_sql);
        read = m_sql->Select(dictionary.getTableName(DBTables::AS), columnList(dictionary, readKeys),
                             where + m_sql->dialect().rowLockClause());
    }
    if (!read)
        return m_sql->lastFailureWasUpdateConflict() ? BookingSaveResult::ChangedElsewhere : BookingSaveResult::Failed;
    // Nothing to write; the scope still ends cleanly, so a transaction around it may go on.
    if (!m_sql->isDataAvailable())
        return scope.commit() ? BookingSaveResult::Deleted : BookingSaveResult::Failed;
    TextMap row;
    KxDataSet &data = m_sql->getDataSet();
    data.first();
    for (qsizetype index = 0; index < readKeys.size(); ++index)
        row[readKeys[index]] = data.field(int(index)).asString();

    const QStringList keys = keysToWrite(row, force);
    if (mode == SaveMode::KeepNewer) {
        for (const QString &key : keys) {
            if (row[key] != m_stored[key])
                return BookingSaveResult::ChangedElsewhere;
        }
    }
    if (!keys.isEmpty()) {
        const RecordWrite written = writeRow(keys, where);
        if (written == RecordWrite::DeletedElsewhere)
            return BookingSaveResult::Deleted;
        if (written != RecordWrite::Written)
            return BookingSaveResult::Failed;
    }
    if (!scope.commit())
        return BookingSaveResult::Failed;
    for (const QString &key : keys)
        m_stored[key] = value(key);
    for (const QString &key : BookingColumns::sideMarkers())
        m_stored[key] = row[key];
    return BookingSaveResult::Saved;
}

QStringList BookingCalc::keysToWrite(const TextMap &row, int force)
{
    QStringList keys;
    if (isOpen(row, QStringLiteral("INVOICE_ID"), force))
        keys << BookingColumns::guestSide();
    if (isOpen(row, QStringLiteral("OWNER_INVOICE_ID"), force))
        keys << BookingColumns::ownerSide();
    return keys;
}

RecordWrite BookingCalc::writeRow(const QStringList &keys, const QString &where)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const int query = m_sql->CreateUpdateQuery();
    for (const QString &key : keys)
        m_sql->AddToUpdateQuery(query, dictionary.getFieldName(DBTables::AS, key), value(key));
    const RecordWrite written = checkRecordWrite(
        *m_sql, [&] { return m_sql->ExecuteUpdateQuery(query, dictionary.getTableName(DBTables::AS), where); });
    m_sql->FreeQuery(query);
    return written;
}
