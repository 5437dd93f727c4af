// Packing: the list columns of the value map rebuilt from the maps, each as a mini table.

#include "booking/BookingCalc.h"

#include "booking/AmountText.h"
#include "db/Minidb.h"
#include "pricing/PriceFields.h"

namespace {

const QStringList TaxedListFields = {"NAME",           "VALUE",  "VALUE_NET",  "VALUE_VAT",
                                     "MULTIPLICATION", "SVALUE", "SVALUE_NET", "SVALUE_VAT"};
const QStringList UntaxedListFields = {"NAME", "VALUE", "MULTIPLICATION", "SVALUE"};
const QStringList ExpenseFields = {"NAME", "VALUE", "VALUE_NET", "VALUE_VAT"};
const QStringList TotalsFields = {"PERCENT", "VAL", "NET", "VAT"};
const QStringList ServiceFields = {
    "COUNT",
    "DESCRIPTION",
    "DATE",
    "CHUNKS",
    "MWST",
    "SINGLE_PRICE",
    "FULL_PRICE",
    "SINGLE_PRICE_NET",
    "SINGLE_PRICE_VAT",
    "FULL_PRICE_NET",
    "FULL_PRICE_VAT",
    "MULTIPLICATION",
    "SV_FULL_PRICE",
    "SV_FULL_PRICE_NET",
    "SV_FULL_PRICE_VAT",
};

// Names and values are written without the separator bytes, which would break the table.
void appendRecord(TMiniDB &table, const QStringList &values)
{
    table.NewRecordText(withoutSeparators(values));
}

// A companion entry looked up without creating it; absent gives the fallback.
QString companion(const TextMap *list, const QString &key, const QString &fallback = QString())
{
    if (!list)
        return fallback;
    const auto found = list->find(key);
    return found == list->end() ? fallback : found->second;
}

// A list row: neither empty nor holding one of the companions' marks the list's filter names.
bool isPackedRow(const QString &name, const QList<const char16_t *> &marks)
{
    if (name.isEmpty())
        return false;
    for (const char16_t *mark : marks) {
        if (name.contains(QString::fromUtf16(mark)))
            return false;
    }
    return true;
}

// DAYS compared with "0" as bytes: the whole numbers the price engine writes pass from 1 on,
// an empty text, "0" and a negative number do not.
bool hasDays(const QString &days)
{
    return days.toUtf8() > QByteArrayView("0");
}

} // namespace

void BookingCalc::packLists()
{
    TMiniDB table;
    packSeasonRows(table);
    packPersons(table);
    packChargeList(table, QStringLiteral("EXTRA_CHARGES"));
    packOwnerExpenses(table);
    packChargeList(table, QStringLiteral("OW_EXTRA_CHARGES"));
    packChargeList(table, QStringLiteral("OW_EXTRA_CHARGES_ADD"));
    packChargeList(table, QStringLiteral("EXTRA_DISCOUNTS"));
    packChargeList(table, QStringLiteral("OW_EXTRA_DISCOUNTS"));
    packChargeList(table, QStringLiteral("OW_EXTRA_DISCOUNTS_ADD"));
    packTotals(table, QStringLiteral("SERVICES_TOTAL"), m_maps.serviceTotals);
    packTotals(table, QStringLiteral("GROSS_TOTAL"), m_maps.grossTotals);
    packServices(table);
}

void BookingCalc::packSeasonRows(TMiniDB &table)
{
    table.CreateDBText(PriceKeys::seasonListFields());
    // By position: the map's own order would put "10" before "2".
    const int rows = int(m_maps.seasonRows.size());
    for (int index = 0; index < rows; ++index) {
        TextMap &row = m_maps.seasonRows[QString::number(index)];
        if (!hasDays(row[QStringLiteral("DAYS")]))
            continue;
        QStringList values;
        for (const QString &field : PriceKeys::seasonListFields())
            values << row[field];
        appendRecord(table, values);
    }
    value(QStringLiteral("PRICECLASS_SAISONS")) = table.RawText();
}

void BookingCalc::packPersons(TMiniDB &table)
{
    table.CreateDBText({QStringLiteral("NAME"), QStringLiteral("VALUE")});
    for (const auto &[name, count] : m_maps.lists[QStringLiteral("PERSONS")]) {
        if (!name.isEmpty())
            appendRecord(table, {name, count});
    }
    value(QStringLiteral("PERSONS")) = table.RawText();
}

// The taxed lists of eight columns and the untaxed owner lists of four.
void BookingCalc::packChargeList(TMiniDB &table, const QString &listKey)
{
    const bool untaxed = listKey.endsWith(u"_ADD");
    table.CreateDBText(untaxed ? UntaxedListFields : TaxedListFields);
    const TextMap &list = m_maps.lists[listKey];
    const auto stayList = m_maps.lists.find(QStringLiteral("SA_") + listKey);
    const TextMap *stayAmounts = stayList == m_maps.lists.end() ? nullptr : &stayList->second;
    const QList<const char16_t *> marks =
        untaxed ? QList<const char16_t *>{u"_MUL"} : QList<const char16_t *>{u"_NET", u"_VAT", u"_MUL"};
    const QString net = QStringLiteral("_NET");
    const QString vat = QStringLiteral("_VAT");
    for (const auto &[name, single] : list) {
        if (!isPackedRow(name, marks))
            continue;
        const QString perDay = companion(&list, name + QStringLiteral("_MUL"), QStringLiteral("0"));
        if (untaxed) {
            // The untaxed list's total: the stay amount of a per-day row, else "0".
            const QString total =
                perDay == u"1" ? AmountText::write(AmountText::read(single) * double(stayDays())) : QStringLiteral("0");
            appendRecord(table, {name, total, perDay, single});
            continue;
        }
        appendRecord(table, {name, companion(stayAmounts, name), companion(stayAmounts, name + net),
                             companion(stayAmounts, name + vat), perDay, single, companion(&list, name + net),
                             companion(&list, name + vat)});
    }
    value(listKey) = table.RawText();
}

void BookingCalc::packOwnerExpenses(TMiniDB &table)
{
    table.CreateDBText(ExpenseFields);
    for (const auto &[name, amount] : m_maps.lists[QStringLiteral("OWNER_EXPENSES")]) {
        if (!isPackedRow(name, {u"_NET", u"_VAT"}))
            continue;
        // Split again at the booking's rate as it is now.
        const QString amountNet = getNetAmount(amount);
        appendRecord(table, {name, amount, amountNet, calcVatAmount(amount, amountNet)});
    }
    value(QStringLiteral("OWNER_EXPENSES")) = table.RawText();
}

void BookingCalc::packTotals(TMiniDB &table, const QString &listKey, RowMap &rows)
{
    table.CreateDBText(TotalsFields);
    for (auto &[rate, row] : rows) {
        if (row[QStringLiteral("VAL")].isEmpty())
            continue;
        QStringList values;
        for (const QString &field : TotalsFields)
            values << row[field];
        appendRecord(table, values);
    }
    value(listKey) = table.RawText();
}

void BookingCalc::packServices(TMiniDB &table)
{
    table.CreateDBText(ServiceFields);
    if (m_maps.serviceRows.empty()) {
        value(QStringLiteral("SERVICES")) = QString();
        return;
    }
    for (auto &[key, row] : m_maps.serviceRows) {
        if (row[QStringLiteral("COUNT")] == u"0")
            continue;
        QStringList values;
        for (const QString &field : ServiceFields)
            values << row[field == u"DESCRIPTION" ? QStringLiteral("NAME") : field];
        appendRecord(table, values);
    }
    value(QStringLiteral("SERVICES")) = table.RawText();
}
