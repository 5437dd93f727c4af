#include "booking/TaxCalc.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"

#include <optional>

namespace {

// The first row of the current result under the table's logical keys.
TaxCalc::TextMap firstRow(KxSQL &sql, DBTable table)
{
    TaxCalc::TextMap row;
    KxDataSet &data = sql.getDataSet();
    data.first();
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (int column = 0; column < data.fieldCount(); ++column)
        row[dictionary.getFieldKey(table, data.fieldNames().at(column))] = data.field(column).asString();
    return row;
}

// "WHERE <id column> = <id>": ids reach SQL only as integers, so a text that is none names no row
// (MySQL would read "1' OR …" as row 1).
std::optional<QString> whereId(DBTable table, const QString &id)
{
    bool isInteger = false;
    const qint64 number = id.toLongLong(&isInteger);
    if (!isInteger)
        return std::nullopt;
    return QStringLiteral("WHERE ") + DBAdapter::getInstance().getFieldName(table, QStringLiteral("ID")) +
           QStringLiteral(" = ") + QString::number(number);
}

bool isInvoiced(const QString &invoiceId)
{
    return !invoiceId.isEmpty() && invoiceId != u'0';
}

} // namespace

TaxCalc::TaxCalc(KxSQL &sql, TAppGlobals &globals, const QString &bookingId) : m_sql(sql), m_globals(globals)
{
    // A booking id that names no row leaves nothing to compute and nothing to write.
    if (!loadBooking(bookingId))
        return;
    if (loadGroup()) {
        calcCureCharge(cureChargeId, values[QStringLiteral("START_DATE")], values[QStringLiteral("END_DATE")]);
    } else {
        values[QStringLiteral("CURE_CHARGE")] = QString();
        values[QStringLiteral("CURE_CHARGE_VAL")] = QString();
    }
    saveToBooking();
}

bool TaxCalc::loadBooking(const QString &bookingId)
{
    const std::optional<QString> where = whereId(DBTables::AS, bookingId);
    if (!where || !m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::AS), QStringLiteral("*"), *where) ||
        m_sql.getRecordCount() <= 0)
        return false;
    values = firstRow(m_sql, DBTables::AS);
    return true;
}

bool TaxCalc::loadGroup()
{
    const QString groupId = values[QStringLiteral("CURE_CHARGE_ID")];
    const std::optional<QString> where = whereId(DBTables::TG, groupId);
    if (!where)
        return false;
    const bool found = m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::TG), QStringLiteral("*"), *where) &&
                       m_sql.getRecordCount() > 0;
    cureChargeId = groupId;
    if (cureChargeId == QLatin1String("-1") || !found)
        return false;
    groupValues = firstRow(m_sql, DBTables::TG);
    return true;
}

void TaxCalc::saveToBooking()
{
    if (isInvoiced(values[QStringLiteral("INVOICE_ID")]))
        return;
    const std::optional<QString> where = whereId(DBTables::AS, values[QStringLiteral("ID")]);
    if (!where)
        return;
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const int query = m_sql.CreateUpdateQuery();
    for (const QString &key : {QStringLiteral("CURE_CHARGE"), QStringLiteral("CURE_CHARGE_VAL")})
        m_sql.AddToUpdateQuery(query, dictionary.getFieldName(DBTables::AS, key), values[key]);
    // Under the one row rule: a booking deleted elsewhere since it was read is told.
    const RecordWrite written = writeRecord(m_sql, DBTables::AS, [&] {
        return m_sql.ExecuteUpdateQuery(query, dictionary.getTableName(DBTables::AS), *where);
    });
    m_sql.FreeQuery(query);
    m_deletedElsewhere = written == RecordWrite::DeletedElsewhere;
}
