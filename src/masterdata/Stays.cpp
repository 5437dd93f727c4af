#include "masterdata/Stays.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/StrToInt.h"

#include <optional>

namespace {

const DBAdapter &dictionary()
{
    return DBAdapter::getInstance();
}

QString bookingColumn(const QString &key)
{
    return dictionary().getFullFieldName(DBTables::AS, key);
}

// The stay of the current row, or none when a mandatory value of the booking is empty. The
// invoice's amount and invoice_id share their names with the booking's; the data set gives the
// first column of a name, which is the booking's.
std::optional<TStay> stayOf(const KxDataSet &row)
{
    const auto text = [&row](const QString &column) { return row.fieldByName(column).asString(); };
    const QString id = text(bookingColumn(QStringLiteral("ID")));
    const QString rentObject = text(bookingColumn(QStringLiteral("RENTOBJECT")));
    const QString assigned = text(bookingColumn(QStringLiteral("ASSIGNMENT_DATE")));
    const QString start = text(bookingColumn(QStringLiteral("START_DATE")));
    const QString end = text(bookingColumn(QStringLiteral("END_DATE")));
    const QString amount = text(bookingColumn(QStringLiteral("AMOUNT")));
    for (const QString *value : {&id, &rentObject, &assigned, &start, &end, &amount}) {
        if (value->isEmpty())
            return std::nullopt;
    }
    TStay stay;
    stay.Persons.WriteRawText(text(bookingColumn(QStringLiteral("PERSONS"))));
    stay.Id = SafeStrToInt(id, 0);
    stay.RentObjectId = SafeStrToInt(rentObject, 0);
    stay.AssignmentDate = static_cast<double>(SafeStrToInt64(assigned, 0));
    stay.StartDate = static_cast<double>(SafeStrToInt64(start, 0));
    stay.EndDate = static_cast<double>(SafeStrToInt64(end, 0));
    stay.Amount = amount;
    stay.InvoiceDate = static_cast<double>(
        SafeStrToInt64(text(dictionary().getFullFieldName(DBTables::AI, QStringLiteral("DATE"))), 0));
    return stay;
}

} // namespace

TStays::TStays(int customerId, KxSQL &sql) : m_sql(sql), m_customerId(customerId)
{
    loadStays();
    loadRentObjectNames();
}

void TStays::loadStays()
{
    const DBAdapter &names = dictionary();
    const QString bookings = names.getTableName(DBTables::AS);
    const QString invoices = names.getTableName(DBTables::AI);
    const QString condition = QStringLiteral("LEFT JOIN ") + invoices + QStringLiteral(" ON ") + bookings + u'.' +
                              names.getFieldName(DBTables::AS, QStringLiteral("INVOICE_ID")) + QStringLiteral(" = ") +
                              invoices + u'.' + names.getFieldName(DBTables::AI, QStringLiteral("ID")) +
                              QStringLiteral(" WHERE ") + names.getFieldName(DBTables::AS, QStringLiteral("CUSTOMER")) +
                              u'=' + QString::number(m_customerId);
    if (!m_sql.Select(bookings, QStringLiteral("*"), condition) || !m_sql.isDataAvailable())
        return;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (std::optional<TStay> stay = stayOf(rows))
            m_items.push_back(std::move(*stay));
    }
}

void TStays::loadRentObjectNames()
{
    const DBAdapter &names = dictionary();
    const QString nameColumn = names.getFieldName(DBTables::RO, QStringLiteral("NAME"));
    for (TStay &stay : m_items) {
        const QString condition = QStringLiteral("WHERE ") + names.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                                  u'=' + QString::number(stay.RentObjectId);
        if (!m_sql.Select(names.getTableName(DBTables::RO), nameColumn, condition) || !m_sql.isDataAvailable())
            continue;
        KxDataSet &rows = m_sql.getDataSet();
        // The last row names it, were there several.
        for (rows.first(); !rows.eof(); rows.next())
            stay.RentObjectName = rows.fieldByName(nameColumn).asString();
    }
}
