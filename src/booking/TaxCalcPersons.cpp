#include "booking/TaxCalc.h"

#include "app/AppGlobals.h"
#include "app/Conversions.h"
#include "platform/NumberFormat.h"
#include "platform/TypedNumber.h"
#include "db/Minidb.h"

#include <algorithm>

namespace {

TMiniDB tableOf(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    return table;
}

QString base64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// The working tables of one season, by person type.
struct PersonTables {
    TaxCalc::NumberMap count;
    TaxCalc::NumberMap price;
    TaxCalc::NumberMap fullPrice;
    TaxCalc::NumberMap difference;
    TaxCalc::NumberMap reduction;
};

// The season's day prices per person type; a later row of a name wins. A table without the
// reduction column carries none.
void readPriceTable(const QString &priceTable, PersonTables &tables)
{
    const TMiniDB table = tableOf(priceTable);
    const bool hasReduction = table.GetFieldCount() >= 3;
    for (qsizetype row = 0; row < table.GetRecordCount(); ++row) {
        const QStringList fields = table.GetRecordText(row);
        const QString name = fields.value(0);
        const double base = SafeStrToFloatInt(fields.value(1), 0);
        tables.reduction[name] = 0;
        if (!hasReduction) {
            tables.price[name] = NumberFormat::roundHundredthsHalfEven(base);
            tables.fullPrice[name] = base;
            tables.difference[name] = 0;
            continue;
        }
        // A reduction stored before the module held it to the rate rule stays within it: no more
        // than the whole price is taken off, and none is added.
        const double reduction = std::clamp(SafeStrToFloat(fields.value(2), 0), 0.0, TypedNumber::LargestRate);
        tables.reduction[name] = reduction;
        const double reduced = reduction != 0 ? base * (100 - reduction) * 0.01 : base;
        tables.price[name] = NumberFormat::roundHundredthsHalfEven(reduced);
        tables.fullPrice[name] = NumberFormat::roundHundredthsHalfEven(base);
        tables.difference[name] = NumberFormat::roundHundredthsHalfEven(tables.fullPrice[name]) -
                                  NumberFormat::roundHundredthsHalfEven(tables.price[name]);
    }
}

} // namespace

// The season's tax over the booking's persons who pay tourist tax, unrounded; leaves the table of
// person types (SEASON_DATA) and the season's price table (TAX_PERSON_PRICE) as Base64 texts. Runs
// no statement on the main connection, whose season result is being walked.
double TaxCalc::calcPersonPrices(int season)
{
    PersonTables tables;
    const TMiniDB persons = tableOf(m_globals.getPersonsForCureCharge(values[QStringLiteral("PERSONS")]));
    for (qsizetype row = 0; row < persons.GetRecordCount(); ++row) {
        const QStringList fields = persons.GetRecordText(row);
        tables.count[fields.value(0)] = SafeStrToFloat(fields.value(1), 0);
    }
    TextMap &seasonText = seasonValues[season];
    readPriceTable(seasonText[QStringLiteral("PERSON_PRICE")], tables);

    const double days = seasonNumbers[season][QStringLiteral("DAYS_SAISON")];
    TMiniDB seasonData;
    seasonData.CreateDBText({QStringLiteral("PERSON"), QStringLiteral("COUNT"), QStringLiteral("PRICE"),
                             QStringLiteral("PERSON_PRICE"), QStringLiteral("PERSON_PRICE_FULL"),
                             QStringLiteral("PERSON_PRICE_DIFF"), QStringLiteral("PERSON_PRICE_DISCOUNT")});
    double sum = 0;
    for (const auto &[name, count] : tables.count) {
        const double personPrice = days * (tables.price[name] * count);
        if (count == 0)
            tables.difference[name] = 0;
        sum += count != 0 ? personPrice : 0;
        seasonData.NewRecordText({name, NumberFormat::wholeNumber(count), NumberFormat::twoDecimals(tables.price[name]),
                                  NumberFormat::twoDecimals(personPrice),
                                  NumberFormat::twoDecimals(tables.fullPrice[name]),
                                  NumberFormat::twoDecimals(tables.difference[name]),
                                  NumberFormat::twoDecimals(tables.reduction[name])});
    }
    seasonText[QStringLiteral("SEASON_DATA")] = base64(seasonData.RawText());
    seasonText[QStringLiteral("TAX_PERSON_PRICE")] = base64(seasonText[QStringLiteral("PERSON_PRICE")]);
    return sum;
}
