/*
 * Loads a guest's bookings in two passes over one connection: a joined query yields the bookings
 * with their invoice dates, then one further query per booking finds the rental object's name.
 * Table and column names come from DBAdapter, so the SQL holds no fixed names.
 */
#include "masterdata/Stays.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"

#include <algorithm>

namespace {

// The table name is put in front because the joined invoice table has an ID column too.
QString bookingColumn(const char *key)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    return adapter.getTableName(DBTables::AS) + QLatin1Char('.') +
           adapter.getFieldName(DBTables::AS, QString::fromLatin1(key));
}

// Gives an empty name when the query fails or finds no row.
QString rentObjectName(KxSQL &sql, const QString &id)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    if (!sql.Select(adapter.getTableName(DBTables::RO), adapter.getFieldName(DBTables::RO, QStringLiteral("NAME")),
                    QStringLiteral("WHERE ") + adapter.getFieldName(DBTables::RO, QStringLiteral("ID")) +
                        QStringLiteral(" = ") + QString::number(id.toLongLong())) ||
        !sql.isDataAvailable())
        return {};
    sql.getDataSet().first();
    return sql.getDataSet().field(0).asString();
}

} // namespace

TStays::TStays(int guestId, KxSQL &sql)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const QString invoices = adapter.getTableName(DBTables::AI);
    const QString invoiceDate = invoices + QLatin1Char('.') + adapter.getFieldName(DBTables::AI, QStringLiteral("DATE"));
    const QStringList fields = {bookingColumn("ID"),         bookingColumn("RENTOBJECT"), bookingColumn("ASSIGNMENT_DATE"),
                                bookingColumn("START_DATE"), bookingColumn("END_DATE"),   bookingColumn("AMOUNT"),
                                bookingColumn("PERSONS"),    invoiceDate};
    // LEFT JOIN keeps bookings without an invoice; their invoice date reads as empty text, which
    // toLongLong turns into 0.
    const QString join = QStringLiteral("LEFT JOIN ") + invoices + QStringLiteral(" ON ") + bookingColumn("INVOICE_ID") +
                         QStringLiteral(" = ") + invoices + QLatin1Char('.') +
                         adapter.getFieldName(DBTables::AI, QStringLiteral("ID")) + QStringLiteral(" WHERE ") +
                         bookingColumn("CUSTOMER") + QStringLiteral(" = ") + QString::number(guestId);
    if (!sql.Select(adapter.getTableName(DBTables::AS), fields.join(QLatin1Char(',')), join))
        return;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList values;
        for (int i = 0; i < fields.size(); ++i)
            values << rows.field(i).asString();
        // The first six values, id to amount, must be filled; PERSONS and the invoice date may be
        // missing.
        if (std::any_of(values.begin(), values.begin() + 6, [](const QString &v) { return v.isEmpty(); }))
            continue;
        m_stays.append(TStay{values[0], values[1], values[2].toLongLong(), values[3].toLongLong(),
                             values[4].toLongLong(), values[5], values[7].toLongLong(), values[6], QString()});
    }
    // This waits until the rows are copied: rentObjectName runs its own Select on the same
    // connection, which would replace the result still being read.
    for (TStay &stay : m_stays)
        stay.rentObjectName = rentObjectName(sql, stay.rentObject);
}
