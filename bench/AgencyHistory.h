#pragma once

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/ServerAnswerLimit.h"
#include "main/VatCorrection2007.h"
#include "platform/CivilTime.h"
#include "support/MiniTables.h"

#include <QDate>
#include <QString>
#include <iterator>
#include <limits>

// What years of an agency's work leave in its bookings beyond the generated agency, the same for
// the checks of the start in an agency of any size, so that a check's time at 1M against 100k shows
// whether it grows with the table alone: the VAT rates of the history (16 % until 2006, 19 % from
// 2007, 16 % in the second half of 2020, 19 % again from 2021), each booking at the rate of its
// arrival, so that the check of rates finds that half year's bookings as in an agency's database,
// and among the 20,000 newest bookings every tenth at another rate (16, 7 or 0 %), which the check
// of rates finds as well; one invoice in ten from 2007 on
// shared by two bookings, as a group's; the 20,000 first bookings imported from the old program,
// each invoiced one with a number of its own, which the check of shared numbers reads and finds
// none of, as at every start of an agency whose import was mended.
namespace AgencyHistory {

// A VAT rate and the first day it held for.
struct VatRate {
    QDate from;
    int rate;
};

inline constexpr int RateCount = 4;
inline const VatRate VatRates[RateCount] = {
    {QDate(1998, 4, 1), 16}, {QDate(2007, 1, 1), 19}, {QDate(2020, 7, 1), 16}, {QDate(2021, 1, 1), 19}};

// The bookings imported, and those of the newest among which every tenth is at another rate.
inline constexpr int ImportedBookings = 20000;
inline constexpr int NewestBookings = 20000;
// The imported bookings' numbers lie above every number the generated agency draws.
inline constexpr qint64 ImportedNumbersFrom = 100000000;

// The rates by the first day each held for, as the settings keep them.
inline QString vatRates()
{
    QList<QStringList> rows;
    for (const VatRate &rate : VatRates)
        rows.append({QString::number(civilSecondsOf(rate.from)), QString::number(rate.rate)});
    return miniTable({"DATE", "VALUE"}, rows);
}

// The history written into the generated bookings, or into an agency of an earlier history; a
// second time changes nothing and writes no row.
inline void write(KxSQL &sql, const DBAdapter &dictionary)
{
    // Each update reads every booking.
    const ServerAnswerLimit::LongWork writing;
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const bool firebird = sql.GetConnectionType() == QStringLiteral("Firebird");
    const auto remainder = [firebird](const QString &value, int divisor) {
        return (firebird ? QStringLiteral("MOD(%1, %2)") : QStringLiteral("%1 % %2")).arg(value).arg(divisor);
    };
    const auto update = [&](const QString &set, const QString &where) {
        sql.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(bookings, set, where));
    };
    const QString id = column("ID");
    const QString arrival = column("START_DATE");
    const QString invoice = column("INVOICE_ID");
    const QString rate = column("NET");
    const QString user = column("USER");
    qint64 lastId = 0;
    if (sql.Query(QStringLiteral("SELECT MAX(%1) FROM %2").arg(id, bookings)))
        lastId = sql.getDataSet().field(0).asLargeInt();

    const QString otherRate =
        QStringLiteral("%1 > %2 AND %3 = 0").arg(id).arg(lastId - NewestBookings).arg(remainder(id, 10));
    const QString otherRates =
        QStringLiteral("CASE WHEN %1 = 0 THEN 0 WHEN %1 = 10 THEN 7 ELSE 16 END").arg(remainder(id, 30));
    for (int index = 0; index < RateCount; ++index) {
        const qint64 from = index ? civilSecondsOf(VatRates[index].from) : std::numeric_limits<qint64>::min();
        const qint64 until =
            index + 1 < RateCount ? civilSecondsOf(VatRates[index + 1].from) : std::numeric_limits<qint64>::max();
        update(QStringLiteral("%1 = %2").arg(rate).arg(VatRates[index].rate),
               QStringLiteral("%1 >= %2 AND %1 < %3 AND (%4 IS NULL OR %4 <> %5) AND NOT (%6)")
                   .arg(arrival)
                   .arg(from)
                   .arg(until)
                   .arg(rate)
                   .arg(VatRates[index].rate)
                   .arg(otherRate));
    }
    update(QStringLiteral("%1 = ").arg(rate) + otherRates,
           otherRate + QStringLiteral(" AND (%1 IS NULL OR %1 <> ").arg(rate) + otherRates + u')');

    const QString importedNumber = QStringLiteral("CASE WHEN %1 = 0 THEN %2 + %3 ELSE 0 END")
                                       .arg(remainder(id, 4))
                                       .arg(ImportedNumbersFrom)
                                       .arg(id);
    update(QStringLiteral("%1 = NULL").arg(user),
           QStringLiteral("%1 LIKE '%OLDBOOKING%' AND %2 > %3").arg(user, id).arg(ImportedBookings));
    update(QStringLiteral("%1 = 'OLDBOOKING=1'").arg(user),
           QStringLiteral("%1 <= %2 AND (%3 IS NULL OR %3 NOT LIKE 'OLDBOOKING=1')")
               .arg(id)
               .arg(ImportedBookings)
               .arg(user));
    update(QStringLiteral("%1 = ").arg(invoice) + importedNumber,
           QStringLiteral("%1 <= %2 AND (%3 IS NULL OR %3 <> ").arg(id).arg(ImportedBookings).arg(invoice) +
               importedNumber + u')');
    // The invoice numbers are the bookings' numbers as drawn, of every fourth: the tenth invoice
    // goes to the booking invoiced before it as well.
    update(QStringLiteral("%1 = %1 - 4").arg(invoice), QStringLiteral("%1 > 0 AND %2 = 0 AND %3 >= %4 AND %5 > %6")
                                                           .arg(invoice, remainder(invoice, 40), arrival)
                                                           .arg(VatCorrection2007::FirstDay)
                                                           .arg(id)
                                                           .arg(ImportedBookings));
}

} // namespace AgencyHistory
