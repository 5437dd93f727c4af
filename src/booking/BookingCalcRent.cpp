// Season rows, price-class value and rent value.

#include "booking/BookingCalc.h"

#include "booking/AmountText.h"

void BookingCalc::calcSeasonRow(int row)
{
    TextMap &season = m_maps.seasonRows[QString::number(row - 1)];
    // DAYS is read as a decimal number: a part of a day counts.
    const double days = AmountText::read(season[QStringLiteral("DAYS")]);
    const double dayPrice = AmountText::read(season[QStringLiteral("DAY_PRICE")]);
    const double addCharge = AmountText::read(season[QStringLiteral("ADDCHARGE")]);
    const double discount = AmountText::read(season[QStringLiteral("DISCOUNT")]);
    season[QStringLiteral("SEASON_PRICE")] = AmountText::write(days * dayPrice + addCharge - discount);
    for (const char16_t *amount : {u"DAY_PRICE", u"ADDCHARGE", u"DISCOUNT", u"SEASON_PRICE"})
        writeNetAndVat(season, QString::fromUtf16(amount));
}

void BookingCalc::calcPriceClassValue()
{
    const int rows = int(m_maps.seasonRows.size());
    // The sum of the two-decimal season prices, looked up by position: the map's own order would
    // put "10" before "2".
    double sum = 0;
    for (int row = 1; row <= rows; ++row) {
        calcSeasonRow(row);
        sum += AmountText::read(m_maps.seasonRows[QString::number(row - 1)][QStringLiteral("SEASON_PRICE")]);
    }
    value(QStringLiteral("PRICECLASS_VAL")) = AmountText::write(sum);
    writeNetAndVat(m_maps.values, QStringLiteral("PRICECLASS_VAL"));
}

void BookingCalc::calcRentValue()
{
    if (pricedPerDay())
        calcPriceClassValue();
    const double priceClassValue = number(QStringLiteral("PRICECLASS_VAL"));
    const double addCharge = number(QStringLiteral("PC_ADD_CHARGE"));
    const double discount = number(QStringLiteral("PC_DISCOUNT"));
    writeNetAndVat(m_maps.values, QStringLiteral("PC_ADD_CHARGE"));
    writeNetAndVat(m_maps.values, QStringLiteral("PC_DISCOUNT"));
    value(QStringLiteral("RENT_VAL")) = AmountText::write(priceClassValue + addCharge - discount);
    // Net and VAT of the two-decimal rent value, not the sum of its parts' nets.
    writeNetAndVat(m_maps.values, QStringLiteral("RENT_VAL"));
    calcGrossAmount();
    calcAmount();
}
