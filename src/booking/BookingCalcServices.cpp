// The booked services: each row's prices, SERVICES_TOTAL per rate text and SERVICES_VAL.

#include "booking/BookingCalc.h"

#include "booking/AmountText.h"

namespace {

// The stored form of "no services" is the comma text on every workstation.
const QString NoServicesTotal = QStringLiteral("0,00");

} // namespace

// Works in two passes because addToServiceTotal reads the FULL_PRICE texts that
// addServiceRowPrices writes into the same row. writeServicesValue comes last, since it adds up
// the finished rate totals.
void BookingCalc::calcServices()
{
    // Totals are added onto, so without this a second calculation would count every row twice.
    m_maps.serviceTotals.clear();
    for (auto &[key, row] : m_maps.serviceRows)
        addServiceRowPrices(row);
    for (auto &[key, row] : m_maps.serviceRows)
        addToServiceTotal(row);
    writeServicesValue();
}

// Fills the derived prices of one row from its MWST, SINGLE_PRICE, COUNT and MULTIPLICATION texts.
// A key the row lacks is inserted empty by operator[].
void BookingCalc::addServiceRowPrices(TextMap &row)
{
    const QString rate = row[QStringLiteral("MWST")];
    const QString singlePrice = row[QStringLiteral("SINGLE_PRICE")];
    const QString singleNet = calcNetAmount(singlePrice, rate);
    row[QStringLiteral("SINGLE_PRICE_NET")] = singleNet;
    row[QStringLiteral("SINGLE_PRICE_VAT")] = calcVatAmount(singlePrice, singleNet);

    // One day's (or the stay's) price, split from its two-decimal text.
    const double count = AmountText::read(row[QStringLiteral("COUNT")]);
    const QString fullPrice = AmountText::write(count * AmountText::read(singlePrice));
    // Split from the multiplied price, not from singleNet times the count, so the rounding of one
    // piece is not multiplied.
    const QString fullNet = calcNetAmount(fullPrice, rate);
    const QString fullVat = calcVatAmount(fullPrice, fullNet);
    row[QStringLiteral("SV_FULL_PRICE")] = fullPrice;
    row[QStringLiteral("SV_FULL_PRICE_NET")] = fullNet;
    row[QStringLiteral("SV_FULL_PRICE_VAT")] = fullVat;

    // Only the exact text "1" multiplies by the days; with any other text, or none, the stay's
    // price equals the SV_ price.
    if (row[QStringLiteral("MULTIPLICATION")] == u"1") {
        // The stay's parts are the day's parts times the days, not a new split.
        const double days = double(stayDays());
        // A day's 20.00 split into 16.81 net and 3.19 VAT gives 60.00, 50.43 and 9.57 for three
        // days, so net and VAT still add up to the gross.
        row[QStringLiteral("FULL_PRICE")] = AmountText::write(AmountText::read(fullPrice) * days);
        row[QStringLiteral("FULL_PRICE_NET")] = AmountText::write(AmountText::read(fullNet) * days);
        row[QStringLiteral("FULL_PRICE_VAT")] = AmountText::write(AmountText::read(fullVat) * days);
    } else {
        row[QStringLiteral("FULL_PRICE")] = fullPrice;
        row[QStringLiteral("FULL_PRICE_NET")] = fullNet;
        row[QStringLiteral("FULL_PRICE_VAT")] = fullVat;
    }
}

void BookingCalc::addToServiceTotal(TextMap &row)
{
    const double gross = AmountText::read(row[QStringLiteral("FULL_PRICE")]);
    const double net = AmountText::read(row[QStringLiteral("FULL_PRICE_NET")]);
    const double vat = AmountText::read(row[QStringLiteral("FULL_PRICE_VAT")]);
    // Rows of one rate share a total only when their rate texts are identical.
    const QString rate = row[QStringLiteral("MWST")];
    // The first row of a rate inserts an empty total here; later rows with the same text add to
    // it.
    TextMap &total = m_maps.serviceTotals[rate];
    // The running sum is read back from its text for each row: after 50.43, a row of 10.00 leaves
    // 60.43.
    const double sumGross = AmountText::read(total[QStringLiteral("VAL")]) + gross;
    const double sumNet = AmountText::read(total[QStringLiteral("NET")]) + net;
    const double sumVat = AmountText::read(total[QStringLiteral("VAT")]) + vat;
    total[QStringLiteral("PERCENT")] = rate;
    total[QStringLiteral("VAL")] = AmountText::write(sumGross);
    total[QStringLiteral("NET")] = AmountText::write(sumNet);
    total[QStringLiteral("VAT")] = AmountText::write(sumVat);
}

void BookingCalc::writeServicesValue()
{
    // Every service row creates a total, so an empty map means the booking has no services.
    if (m_maps.serviceTotals.empty()) {
        for (const char16_t *key : {u"SERVICES_VAL", u"SERVICES_VAL_NET", u"SERVICES_VAL_VAT"})
            value(QString::fromUtf16(key)) = NoServicesTotal;
        return;
    }
    // Summed from the rate totals and not from the rows, so the three values agree with the
    // breakdown in SERVICES_TOTAL.
    double gross = 0;
    double net = 0;
    double vat = 0;
    for (auto &[rate, total] : m_maps.serviceTotals) {
        gross += AmountText::read(total[QStringLiteral("VAL")]);
        net += AmountText::read(total[QStringLiteral("NET")]);
        vat += AmountText::read(total[QStringLiteral("VAT")]);
    }
    value(QStringLiteral("SERVICES_VAL")) = AmountText::write(gross);
    value(QStringLiteral("SERVICES_VAL_NET")) = AmountText::write(net);
    value(QStringLiteral("SERVICES_VAL_VAT")) = AmountText::write(vat);
}
