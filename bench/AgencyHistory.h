#pragma once

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "main/VatCorrection2007.h"
#include "platform/CivilTime.h"
#include "support/MiniTables.h"

#include <QDate>
#include <QString>
#include <iterator>
#include <limits>

// What years of an agency's work leave in its bookings beyond the generated agency: the VAT rates
// of a real history (16 % until 2006, 19 % from 2007, 16 % in the second half of 2020, 19 % again
// from 2021), each booking at the rate of its arrival; one invoice in ten from 2007 on shared by
// two bookings, as a group's; the bookings before 2007 imported from the old program. The start's
// checks of shared invoice numbers and of rates other than 19 % then read every booking they would
// in an agency's database.
namespace AgencyHistory {

// A VAT rate and the first day it held for.
struct VatRate {
    QDate from;
    int rate;
};

inline constexpr int RateCount = 4;
inline const VatRate VatRates[RateCount] = {
    {QDate(1998, 4, 1), 16}, {QDate(2007, 1, 1), 19}, {QDate(2020, 7, 1), 16}, {QDate(2021, 1, 1), 19}};

// The rates by the first day each held for, as the settings keep them.
inline QString vatRates()
{
    QList<QStringList> rows;
    for (const VatRate &rate : VatRates)
        rows.append({QString::number(civilSecondsOf(rate.from)), QString::number(rate.rate)});
    return miniTable({"DATE", "VALUE"}, rows);
}

// The history written into the generated bookings; a second time changes nothing.
inline void write(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QString arrival = column("START_DATE");
    const QString invoice = column("INVOICE_ID");
    for (int rate = 0; rate < RateCount; ++rate) {
        const qint64 from = rate ? civilSecondsOf(VatRates[rate].from) : std::numeric_limits<qint64>::min();
        const qint64 until =
            rate + 1 < RateCount ? civilSecondsOf(VatRates[rate + 1].from) : std::numeric_limits<qint64>::max();
        sql.Execute(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 >= %5 AND %4 < %6")
                        .arg(bookings, column("NET"))
                        .arg(VatRates[rate].rate)
                        .arg(arrival)
                        .arg(from)
                        .arg(until));
    }
    // The invoice numbers are the bookings' numbers as drawn, of every fourth: the tenth invoice
    // goes to the booking invoiced before it as well.
    const QString tenth = sql.GetConnectionType() == QStringLiteral("Firebird")
                              ? QStringLiteral("MOD(%1, 40) = 0").arg(invoice)
                              : QStringLiteral("%1 % 40 = 0").arg(invoice);
    sql.Execute(QStringLiteral("UPDATE %1 SET %2 = %2 - 4 WHERE %2 > 0 AND %3 AND %4 >= %5")
                    .arg(bookings, invoice, tenth, arrival)
                    .arg(VatCorrection2007::FirstDay));
    sql.Execute(QStringLiteral("UPDATE %1 SET %2 = 'OLDBOOKING=1' WHERE %3 < %4")
                    .arg(bookings, column("USER"), arrival)
                    .arg(VatCorrection2007::FirstDay));
}

} // namespace AgencyHistory
