/*
 * Prices a stay by handing its data to the price-class engine in a field map and reading the
 * results back from the same map. The season list comes back as TMiniDB text, which is split into
 * parts with readable dates.
 */
#include "requests/FreeObjectPrice.h"

#include "db/Minidb.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"
#include "platform/StrToInt.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"

namespace {

// Turns seconds kept as text into a short date; an empty or unreadable text counts as 0.
QString dateText(const QString &seconds)
{
    return shortDateText(civilDate(SafeStrToInt64(seconds, 0)));
}

QList<SeasonPart> seasonParts(const QString &seasonList)
{
    TMiniDB list;
    list.WriteRawText(seasonList);
    const QStringList fields = list.GetFieldNamesText();
    const auto valueOf = [&fields](const QStringList &record, const QString &field) {
        // A missing field has index -1, for which QStringList::value returns an empty text instead
        // of failing.
        return record.value(static_cast<int>(fields.indexOf(field)));
    };
    QList<SeasonPart> parts;
    for (qsizetype index = 0; index < list.GetRecordCount(); ++index) {
        const QStringList record = list.GetRecordText(index);
        parts << SeasonPart{dateText(valueOf(record, QStringLiteral("FROM"))),
                            dateText(valueOf(record, QStringLiteral("TO"))), valueOf(record, QStringLiteral("DAYS")),
                            valueOf(record, QStringLiteral("DAY_PRICE"))};
    }
    return parts;
}

} // namespace

StayPrice priceStay(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary, int priceClass, int64_t arrival,
                    int64_t departure, const QString &persons)
{
    FieldMap fields{{QStringLiteral("START_DATE"), QString::number(arrival)},
                    {QStringLiteral("END_DATE"), QString::number(departure)},
                    {QStringLiteral("PRICECLASS"), QString::number(priceClass)},
                    {QStringLiteral("PERSONS"), persons}};
    {
        // No method of the engine is called: it gets the map by pointer on construction, and the
        // results are read after the block has destroyed engine and loader.
        PriceClassLoader loader(sql, globals, dictionary);
        const PriceClassCalc engine(loader, &fields, 1);
    }
    return StayPrice{fields[QStringLiteral("RENT_VAL")], seasonParts(fields[QStringLiteral("PRICECLASS_SAISONS")])};
}
