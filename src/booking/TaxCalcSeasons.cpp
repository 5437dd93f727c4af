/*
 * Computes the tax season by season: calcCureCharge selects the seasons the stay touches, copies
 * them, and lets fitSeason count the days and calcPersonPrices price them. The season's index in
 * the result ties its entries in seasonValues and seasonNumbers together. fitSeason must run first
 * for each season, because it stores the row and the day count that the pricing reads.
 * buildCureChargeList finally turns both maps into the list and total in values.
 */
#include "booking/TaxCalc.h"

#include "app/Conversions.h"
#include "platform/NumberFormat.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"

#include <QList>
#include <cmath>

namespace {

constexpr qint64 SecondsPerDay = 86400;

// A stay bound or group id as the computation reads it (empty or unreadable gives 0), so the
// season select stays well formed whatever the booking row holds.
qint64 sqlInteger(const QString &text)
{
    return static_cast<qint64>(SafeStrToFloat(text, 0));
}

qint64 dayStart(double seconds)
{
    const auto whole = static_cast<qint64>(seconds);
    // Rounds down for negative seconds too: 90000 gives 86400, and -1 gives -86400, where plain
    // division would give 0, the start of the following day.
    return (whole >= 0 ? whole : whole - (SecondsPerDay - 1)) / SecondsPerDay * SecondsPerDay;
}

// The group's seasons that the stay touches: it begins before a season and ends in it, begins in
// it and ends after it, lies inside it, or holds it.
QString seasonCondition(qint64 stayStart, qint64 stayEnd, qint64 groupId)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString table = dictionary.getTableName(DBTables::TS) + u'.';
    const QString s = table + dictionary.getFieldName(DBTables::TS, QStringLiteral("START_DATE"));
    const QString e = table + dictionary.getFieldName(DBTables::TS, QStringLiteral("END_DATE"));
    const QString g = table + dictionary.getFieldName(DBTables::TS, QStringLiteral("GROUP_ID"));
    const QString S = QString::number(stayStart);
    const QString E = QString::number(stayEnd);
    // %1 and %2 are the stay's bounds, %3 and %4 the season's columns. A stay 100 to 300 meets a
    // season 200 to 400 by the first branch: 100 <= 200, 300 >= 200, 300 <= 400. Equal bounds
    // match as well, so a season may be selected that later counts no days.
    return QStringLiteral("WHERE ((%1 <= %3 AND %2 >= %3 AND %2 <= %4) OR (%1 >= %3 AND %1 <= %4 AND %2 >= %4)"
                          " OR (%1 >= %3 AND %2 <= %4) OR (%1 <= %3 AND %2 >= %4)) AND %5 = %6")
        .arg(S, E, s, e, g, QString::number(groupId));
}

} // namespace

void TaxCalc::calcCureCharge(const QString &groupId, const QString &stayStart, const QString &stayEnd)
{
    m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::TS), QStringLiteral("*"),
                 seasonCondition(sqlInteger(stayStart), sqlInteger(stayEnd), sqlInteger(groupId)));
    const int count = m_sql.getRecordCount();
    if (count <= 0)
        return;

    // The walk over the result runs no other statement on the shared component.
    QList<TextMap> rows;
    KxDataSet &data = m_sql.getDataSet();
    const DBAdapter &dictionary = DBAdapter::getInstance();
    for (data.first(); !data.eof(); data.next()) {
        TextMap row;
        for (int column = 0; column < data.fieldCount(); ++column)
            row[dictionary.getFieldKey(DBTables::TS, data.fieldNames().at(column))] = data.field(column).asString();
        rows << row;
    }

    numbers[QStringLiteral("TCD_COUNT")] = count;
    numbers[QStringLiteral("CURE_CHARGE_VAL")] = 0;
    numbers[QStringLiteral("BOOKING_START_DATE")] = SafeStrToFloat(stayStart, 0);
    numbers[QStringLiteral("BOOKING_END_DATE")] = SafeStrToFloat(stayEnd, 0);
    for (int season = 0; season < rows.size(); ++season) {
        fitSeason(season, rows.at(season));
        double price = calcPersonPrices(season);
        // A negative season price counts as 0, so it cannot lower the total of the other seasons.
        if (price < 0)
            price = 0;
        seasonNumbers[season][QStringLiteral("SAISON_PRICE")] = price;
        // Adds the unrounded price; the total is rounded once, in buildCureChargeList, so it can
        // differ from the sum of the rounded season prices.
        numbers[QStringLiteral("CURE_CHARGE_VAL")] += price;
    }
    buildCureChargeList();
}

// The season's counted span: its days from 00:00:00 to 23:59:59, cut to the stay, a part of a
// day counting whole.
void TaxCalc::fitSeason(int season, const TextMap &row)
{
    NumberMap &number = seasonNumbers[season];
    double start = static_cast<double>(dayStart(SafeStrToFloat(row.at(QStringLiteral("START_DATE")), 0)));
    double end = static_cast<double>(dayStart(SafeStrToFloat(row.at(QStringLiteral("END_DATE")), 0)) + SecondsPerDay - 1);
    number[QStringLiteral("ID")] = SafeStrToFloat(row.at(QStringLiteral("ID")), 0);
    // Replaces the whole entry, so it must precede calcPersonPrices, which reads PERSON_PRICE from
    // it and adds its own texts.
    seasonValues[season] = row;

    if (start <= numbers[QStringLiteral("BOOKING_START_DATE")])
        start = numbers[QStringLiteral("BOOKING_START_DATE")];
    if (end >= numbers[QStringLiteral("BOOKING_END_DATE")])
        end = numbers[QStringLiteral("BOOKING_END_DATE")];
    // A season from 864000 to 1036800 ends at 1123199 after the line above; uncut, 259199 seconds
    // round up to 3 days. A stay from 907200 to 1080000 cuts it to 172800 seconds, exactly 2 days.
    const double days = std::ceil((end - start) / SecondsPerDay);
    number[QStringLiteral("START_DATE")] = start;
    // Derived from the counted days, so it can lie after the cut end: 30 hours count 2 days and
    // end 48 hours after the start.
    number[QStringLiteral("END_DATE")] = start + days * SecondsPerDay;
    number[QStringLiteral("DAYS_SAISON")] = days;
}

void TaxCalc::buildCureChargeList()
{
    TMiniDB list;
    list.CreateDBText({QStringLiteral("ID"), QStringLiteral("FROM"), QStringLiteral("TO"), QStringLiteral("DAYS"),
                       QStringLiteral("SEASON_DATA"), QStringLiteral("SEASON_PRICE"), QStringLiteral("PERSON_PRICE")});
    const int count = static_cast<int>(numbers[QStringLiteral("TCD_COUNT")]);
    for (int season = 0; season < count; ++season) {
        NumberMap &number = seasonNumbers[season];
        // Seasons that only touch the stay at a bound can count 0 days; they get no list row.
        if (number[QStringLiteral("DAYS_SAISON")] <= 0)
            continue;
        TextMap &text = seasonValues[season];
        // The fields follow the column order given to CreateDBText. SEASON_DATA and the last
        // column take the Base64 texts calcPersonPrices left in seasonValues, so each season must
        // be priced before the list is built.
        list.NewRecordText({NumberFormat::wholeNumber(number[QStringLiteral("ID")]),
                            NumberFormat::wholeNumber(number[QStringLiteral("START_DATE")]),
                            NumberFormat::wholeNumber(number[QStringLiteral("END_DATE")]),
                            NumberFormat::wholeNumber(number[QStringLiteral("DAYS_SAISON")]),
                            text[QStringLiteral("SEASON_DATA")],
                            NumberFormat::twoDecimals(number[QStringLiteral("SAISON_PRICE")]),
                            text[QStringLiteral("TAX_PERSON_PRICE")]});
    }
    values[QStringLiteral("CURE_CHARGE")] = list.RawText();
    values[QStringLiteral("CURE_CHARGE_VAL")] = NumberFormat::twoDecimals(numbers[QStringLiteral("CURE_CHARGE_VAL")]);
}
