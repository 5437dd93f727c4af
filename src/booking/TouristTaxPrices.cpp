/*
 * Reads and writes a season's price grid, which is kept as one TMiniDB text in the season's
 * PERSON_PRICE column. Reading starts from the person types that count for the tax and lays the
 * stored prices over them; saving replaces the whole column with the rows given. Description,
 * price and discount are found by position, so both directions must keep the same column order.
 */
#include "booking/TouristTaxTables.h"

#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/RecordUpdate.h"
#include "platform/NumberFormat.h"
#include "platform/StrToInt.h"

namespace {

QString field(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::TS, QString::fromLatin1(key));
}

// A cell typed into the grid must not end a value or a record of the stored table.
QString listCellText(QString text)
{
    text.remove(QLatin1Char(GroupSeperator));
    text.remove(QLatin1Char(RecordSeperator));
    text.remove(QLatin1Char(UnitSeperator));
    return text;
}

} // namespace

QStringList countedPersonTypes(const QString &personTypes)
{
    TMiniDB types;
    types.WriteRawText(personTypes);
    QStringList counted;
    for (qsizetype i = 0; i < types.GetRecordCount(); ++i) {
        const QStringList record = types.GetRecordText(i);
        // A record too short to have the flag yields an empty text here, which is not "0", so its
        // type is left out when the setting has the flag column.
        if (types.GetFieldCount() < 2 || record.value(1) == QStringLiteral("0"))
            counted.append(record.value(0));
    }
    return counted;
}

QList<PersonPriceRow> TouristTaxTables::personPrices(const QString &seasonId, const QString &personTypes)
{
    QList<PersonPriceRow> rows;
    if (seasonId.isEmpty())
        return rows;
    // The NOT NULL test makes a season without saved prices look like one not found; the grid then
    // shows its defaults.
    const QString prices = field("PERSON_PRICE");
    const bool stored = m_sql.Select(DBAdapter::getInstance().getTableName(DBTables::TS), prices,
                                     QStringLiteral("WHERE %1 = %2 AND %3 IS NOT NULL")
                                         .arg(field("ID"))
                                         .arg(SafeStrToInt(seasonId, -1))
                                         .arg(prices)) &&
                        m_sql.getRecordCount() > 0;
    TMiniDB table;
    if (stored)
        table.WriteRawText(m_sql.getDataSet().field(0).asString());

    // Gives each counted type a row with price and discount zero, so a type without a stored price
    // still appears.
    for (const QString &type : countedPersonTypes(personTypes))
        rows.append({type, NumberFormat::twoDecimals(0), QStringLiteral("0")});
    for (qsizetype i = 0; i < table.GetRecordCount(); ++i) {
        const QStringList record = table.GetRecordText(i);
        // The description is the only link between a type and its price: a type that was renamed
        // no longer matches and shows zero.
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&record](const PersonPriceRow &r) { return r.description == record.value(0); });
        // Prices of types that are no longer counted are left out, and saving the returned rows
        // removes them from the column.
        if (row == rows.end())
            continue;
        row->price = NumberFormat::twoDecimals(SafeStrToFloatInt(record.value(1), 0));
        // A stored table with only two columns leaves the discount at "0".
        if (table.GetFieldCount() > 2)
            row->discount = record.value(2);
    }
    return rows;
}

void TouristTaxTables::savePersonPrices(const QString &seasonId, const QList<PersonPriceRow> &rows)
{
    if (seasonId.isEmpty())
        return;
    TMiniDB table;
    table.CreateDBText({QStringLiteral("Description"), QStringLiteral("Price"), QStringLiteral("Discount")});
    for (const PersonPriceRow &row : rows)
        table.NewRecordText({listCellText(row.description), listCellText(row.price), listCellText(row.discount)});
    updateRecord(m_sql, DBTables::TS, [&] {
        return m_sql.Update(DBAdapter::getInstance().getTableName(DBTables::TS), field("PERSON_PRICE"), table.RawText(),
                            idCondition(DBTables::TS, seasonId));
    });
}
