#pragma once

#include "db/Minidb.h"
#include "pricing/PriceCalculation.h"
#include "pricing/PriceFields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The worked examples of the price engine as plain data: a price class, its seasons with their
// detail rows, and a booking. Amounts are written with the separator given.
namespace PricingExamples {

inline QString table(const QStringList &fields, const QList<QStringList> &rows)
{
    TMiniDB list;
    list.CreateDBText(fields);
    for (const QStringList &row : rows)
        list.NewRecordText(row);
    return list.RawText();
}

inline QString keyValues(const QList<QStringList> &rows)
{
    return table({"KEY", "VALUE"}, rows);
}

inline QString persons(const QList<QStringList> &rows)
{
    return table({"NAME", "VALUE"}, rows);
}

// Babies do not count for the price class; the types are listed in the agency's order.
inline QString personTypes()
{
    return table({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"},
                 {{"Baby", "1", "1"}, {"Erwachsene", "", ""}, {"Kinder", "1", ""}});
}

inline QString amountText(const QString &germanAmount, QChar separator)
{
    QString text = germanAmount;
    return text.replace(u',', separator);
}

constexpr qint64 Arrival = 1750982400;   // 27.06.2025 00:00:00
constexpr qint64 Departure = 1751587200; // 04.07.2025 00:00:00
constexpr qint64 FirstHalf2025 = 1735689600;
constexpr qint64 SecondHalf2025 = 1751328000;
constexpr qint64 EndOf2025 = 1767225599;
constexpr qint64 PriceClassId = 7;
constexpr qint64 BookingId = 4711;

struct Season {
    qint64 id;
    QString name;
    qint64 start;
    qint64 end;
};

struct Detail {
    qint64 id;
    qint64 season;
    FieldMap columns; // DEFAULT_PRICE, DEFAULT_TIMEBASED, DEFAULT_DAY_VAL, DEFAULT_PERSON_VAL
};

inline std::vector<Season> exampleSeasons()
{
    return {{1, "Vorsaison", FirstHalf2025, SecondHalf2025 - 1}, {2, "Hauptsaison", SecondHalf2025, EndOf2025}};
}

inline std::vector<Detail> exampleDetails(QChar separator = u',')
{
    return {{11, 1, {{"DEFAULT_PRICE", amountText("80,00", separator)}}},
            {12,
             2,
             {{"DEFAULT_TIMEBASED", "1"},
              {"DEFAULT_DAY_VAL",
               keyValues({{"1", amountText("110,00", separator)}, {"7", amountText("95,00", separator)}})}}}};
}

// Day prices with an over-occupancy charge per traveller beyond four and a discount of the rent
// for stays longer than five or seven days.
inline FieldMap examplePriceClass(QChar separator = u',')
{
    return {{"PRICECLASS_TYPE", "0"},      {"ADDCHARGE_OCCUP_USE_FROM", "1"},
            {"ADDCHARGE_OCCUP_FROM", "4"}, {"ADDCHARGE_OCCUP_FROM_VAL", amountText("7,50", separator)},
            {"ADDCHARGE_OCCUP_CALC", "0"}, {"DISCOUNT_STAY_VAL", keyValues({{"5", "10"}, {"7", "15"}})},
            {"DISCOUNT_STAY_CALC", "3"}};
}

inline FieldMap exampleBooking()
{
    return {{"PRICECLASS", QString::number(PriceClassId)},
            {"START_DATE", QString::number(Arrival)},
            {"END_DATE", QString::number(Departure)},
            {"NET", "19"},
            {"PERSONS", persons({{"Baby", "1"}, {"Erwachsene", "4"}, {"Kinder", "1"}})}};
}

// The season rows the query gives for the stay: every season overlapping it, with its detail.
inline std::vector<SeasonRow> seasonRows(const std::vector<Season> &seasons, const std::vector<Detail> &details)
{
    std::vector<SeasonRow> rows;
    for (const Detail &detail : details) {
        for (const Season &season : seasons) {
            if (season.id != detail.season)
                continue;
            SeasonRow row{QString::number(season.start), QString::number(season.end), QString::number(detail.id),
                          detail.columns};
            row.details["ID"] = row.detailId;
            rows.push_back(row);
        }
    }
    return rows;
}

// The records of a stored season list.
inline QList<QStringList> records(const QString &seasonList)
{
    TMiniDB list;
    list.WriteRawText(seasonList);
    QList<QStringList> rows;
    for (qsizetype index = 0; index < list.GetRecordCount(); ++index)
        rows << list.GetRecordText(index);
    return rows;
}

inline const QList<QStringList> &exampleRecords()
{
    static const QList<QStringList> rows = {{"11", "1750982400", "1751328000", "4", "80,00", "30,00", "0,00", "350,00",
                                             "67,23", "12,77", "25,21", "4,79", "0,00", "0,00", "294,12", "55,88"},
                                            {"12", "1751328001", "1751587201", "3", "95,00", "22,50", "0,00", "307,50",
                                             "79,83", "15,17", "18,91", "3,59", "0,00", "0,00", "258,40", "49,10"}};
    return rows;
}

// The totals of the example: every result key but the season list.
inline FieldMap exampleTotals()
{
    return {{"PRICECLASS_VAL", "657,50"}, {"PRICECLASS_VAL_NET", "552,52"}, {"PRICECLASS_VAL_VAT", "104,98"},
            {"PC_DISCOUNT", "65,75"},     {"PC_DISCOUNT_NET", "55,25"},     {"PC_DISCOUNT_VAT", "10,50"},
            {"PC_ADDCHARGE", "0,00"},     {"PC_ADDCHARGE_NET", "0,00"},     {"PC_ADDCHARGE_VAT", "0,00"},
            {"RENT_VAL", "591,75"},       {"RENT_VAL_NET", "497,27"},       {"RENT_VAL_VAT", "94,48"},
            {"PRICECLASS_TYPE", "0"}};
}

} // namespace PricingExamples
