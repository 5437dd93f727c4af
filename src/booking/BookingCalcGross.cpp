// The guest's side: GROSS_TOTAL per VAT rate text, GROSS_AMOUNT and the amount due.

#include "booking/BookingCalc.h"

#include "booking/AmountText.h"

namespace {

struct Parts {
    double gross = 0;
    double net = 0;
    double vat = 0;
};

// An amount and its "_NET" and "_VAT" companions, read from their texts.
Parts readParts(TextMap &map, const QString &key)
{
    return {AmountText::read(map[key]), AmountText::read(map[key + QStringLiteral("_NET")]),
            AmountText::read(map[key + QStringLiteral("_VAT")])};
}

} // namespace

void BookingCalc::calcGrossAmount()
{
    const QString rate = value(QStringLiteral("NET"));
    m_maps.grossTotals.clear();
    // The services' rows as they stand, texts unparsed.
    for (auto &[key, services] : m_maps.serviceTotals) {
        const QString percent = services[QStringLiteral("PERCENT")];
        TextMap &row = m_maps.grossTotals[percent];
        for (const char16_t *column : {u"PERCENT", u"VAL", u"NET", u"VAT"})
            row[QString::fromUtf16(column)] = services[QString::fromUtf16(column)];
    }
    // Without a rate the booking has no row of its own and its totals stay as they are.
    if (rate.isEmpty())
        return;

    TextMap &bookingRow = m_maps.grossTotals[rate];
    double gross = AmountText::read(bookingRow[QStringLiteral("VAL")]);
    double net = AmountText::read(bookingRow[QStringLiteral("NET")]);
    double vat = AmountText::read(bookingRow[QStringLiteral("VAT")]);

    // The parts of the lists' totals at the booking's rate replace the sums of their rows' parts.
    writeNetAndVat(m_maps.values, QStringLiteral("EXTRA_CHARGES_VAL"));
    writeNetAndVat(m_maps.values, QStringLiteral("EXTRA_DISCOUNTS_VAL"));
    writeNetAndVat(m_maps.values, QStringLiteral("CLEANING"));

    const Parts rent = readParts(m_maps.values, QStringLiteral("RENT_VAL"));
    const Parts charges = readParts(m_maps.values, QStringLiteral("EXTRA_CHARGES_VAL"));
    const Parts discounts = readParts(m_maps.values, QStringLiteral("EXTRA_DISCOUNTS_VAL"));
    // A cleaning contained in the rent is not charged again.
    const Parts cleaning = value(QStringLiteral("CLEANING_INCLUDED")) == u"1"
                               ? Parts{}
                               : readParts(m_maps.values, QStringLiteral("CLEANING"));

    gross = gross + rent.gross + cleaning.gross + charges.gross - discounts.gross;
    net = net + rent.net + cleaning.net + charges.net - discounts.net;
    vat = vat + rent.vat + cleaning.vat + charges.vat - discounts.vat;
    bookingRow[QStringLiteral("PERCENT")] = rate;
    bookingRow[QStringLiteral("VAL")] = AmountText::write(gross);
    bookingRow[QStringLiteral("NET")] = AmountText::write(net);
    bookingRow[QStringLiteral("VAT")] = AmountText::write(vat);

    // Sums of the rounded row texts, so the totals match the stored rows.
    Parts totals;
    for (auto &[key, row] : m_maps.grossTotals) {
        totals.gross += AmountText::read(row[QStringLiteral("VAL")]);
        totals.net += AmountText::read(row[QStringLiteral("NET")]);
        totals.vat += AmountText::read(row[QStringLiteral("VAT")]);
    }
    value(QStringLiteral("GROSS_AMOUNT")) = AmountText::write(totals.gross);
    value(QStringLiteral("GROSS_AMOUNT_NET")) = AmountText::write(totals.net);
    value(QStringLiteral("GROSS_AMOUNT_VAT")) = AmountText::write(totals.vat);
}

void BookingCalc::calcAmount()
{
    // The tourist tax carries no VAT: it enters the amount due only.
    const double amount = number(QStringLiteral("GROSS_AMOUNT")) + number(QStringLiteral("CURE_CHARGE_VAL"));
    value(QStringLiteral("AMOUNT")) = AmountText::write(amount);
}
