/*
 * Adds up bookings one at a time and hands out the invoice's sums as texts ready to store.
 * addBooking collects the tourist tax in one number and the VAT records in groups by rate;
 * values() derives the breakdown and the totals from these without changing them, so more bookings
 * may follow. clear() must come before the object is used for another invoice.
 */
#include "billing/InvoiceSums.h"

#include "booking/AmountText.h"
#include "db/Minidb.h"

namespace {

const QString Percent = QStringLiteral("PERCENT");
const QString Val = QStringLiteral("VAL");
const QString Net = QStringLiteral("NET");
const QString Vat = QStringLiteral("VAT");

double amount(const QString &text)
{
    return AmountText::read(text);
}

} // namespace

void InvoiceSums::clear()
{
    m_grossAdd = 0;
    m_rates.clear();
}

void InvoiceSums::addBooking(const QString &cureCharge, const QString &grossTotal)
{
    if (!cureCharge.isEmpty())
        m_grossAdd += amount(cureCharge);
    if (grossTotal.isEmpty())
        return;
    TMiniDB table;
    table.WriteRawText(grossTotal);
    for (qsizetype row = 0; row < table.GetRecordCount(); ++row) {
        const QStringList record = table.GetRecordText(row);
        const QString rate = record.value(0);
        // The first record of a rate creates its group, with sums starting at 0. The key is the
        // text itself, so "19" and "19,00" form two groups.
        Sums &group = m_rates[rate];
        // Assigned, not added, as the rate is the same throughout the group. Two records at 19
        // with gross 119 and 238 give PERCENT 19 and VAL 357.
        group[Percent] = amount(rate);
        group[Val] += amount(record.value(1));
        group[Net] += amount(record.value(2));
        group[Vat] += amount(record.value(3));
    }
}

InvoiceSums::Values InvoiceSums::values() const
{
    Values values;
    values[QStringLiteral("GROSS_TOTAL")] = breakdown();
    for (const auto &[name, sum] : totals())
        values[name] = AmountText::write(sum);
    return values;
}

QString InvoiceSums::breakdown() const
{
    // Returns before the table is made, so that no text with column names alone is stored.
    if (m_rates.empty())
        return {};
    TMiniDB table;
    table.CreateDBText({Percent, Val, Net, Vat});
    for (const auto &[rate, group] : m_rates) {
        // at() finds all four names, because addBooking sets them together for each group.
        table.NewRecordText({AmountText::write(group.at(Percent)), AmountText::write(group.at(Val)),
                             AmountText::write(group.at(Net)), AmountText::write(group.at(Vat))});
    }
    return table.RawText();
}

InvoiceSums::Sums InvoiceSums::totals() const
{
    double gross = 0;
    double net = 0;
    double vat = 0;
    for (const auto &[rate, group] : m_rates) {
        gross += group.at(Val);
        net += group.at(Net);
        vat += group.at(Vat);
    }
    // The tourist tax enters only GROSS_ADD and AMOUNT: a gross of 357 and a tax of 6 give an
    // AMOUNT of 363, while GROSS_AMOUNT stays 357.
    return {{QStringLiteral("GROSS_ADD"), m_grossAdd},
            {QStringLiteral("GROSS_AMOUNT"), gross},
            {QStringLiteral("GROSS_AMOUNT_NET"), net},
            {QStringLiteral("GROSS_AMOUNT_VAT"), vat},
            {QStringLiteral("AMOUNT"), gross + m_grossAdd}};
}
