// The owner's side: owner rent value, brokerage and the amounts due to the owner.

#include "booking/BookingCalc.h"

#include "platform/NumberFormat.h"
#include "booking/AmountText.h"

void BookingCalc::calcOwnerRentValue()
{
    double rent = number(QStringLiteral("RENT_VAL"));
    const double cleaning = number(QStringLiteral("CLEANING"));
    // Compared as a number here, so "01" counts as included.
    if (number(QStringLiteral("CLEANING_INCLUDED")) == 1) {
        rent = rent - cleaning;
        value(QStringLiteral("CLEANING_RENTVAL")) = value(QStringLiteral("CLEANING"));
    } else {
        value(QStringLiteral("CLEANING_RENTVAL")) = AmountText::write(0);
    }
    value(QStringLiteral("OW_RENTVAL")) = AmountText::write(rent);
    // From the unrounded value: "0.00" at a rate of 0, where other nets read "0".
    value(QStringLiteral("OW_RENTVAL_NET")) = AmountText::write(getNetValue(rent));
    value(QStringLiteral("OW_RENTVAL_VAT")) =
        calcVatAmount(value(QStringLiteral("OW_RENTVAL")), value(QStringLiteral("OW_RENTVAL_NET")));
}

void BookingCalc::calcBrokerage()
{
    const double percent = number(QStringLiteral("BROKERAGE"));
    const double ownerRent = number(QStringLiteral("OW_RENTVAL"));
    // The one amount rounded on its own, half to even, before it is written.
    const double brokerage = NumberFormat::roundHundredthsHalfEven(percent * ownerRent * 0.01);
    value(QStringLiteral("BROKERAGE_VAL")) = AmountText::write(brokerage);
    writeNetAndVat(m_maps.values, QStringLiteral("BROKERAGE_VAL"));
}

void BookingCalc::calcOwnerAmount()
{
    const double ownerRent = number(QStringLiteral("OW_RENTVAL"));
    const double brokerage = number(QStringLiteral("BROKERAGE_VAL"));
    const double cleaning = number(QStringLiteral("CLEANING"));
    const double charges = number(QStringLiteral("OW_EXTRA_CHARGES_VAL"));
    const double discounts = number(QStringLiteral("OW_EXTRA_DISCOUNTS_VAL"));
    const double untaxedCharges = number(QStringLiteral("OW_EXTRA_CHARGES_ADD_VAL"));
    const double untaxedDiscounts = number(QStringLiteral("OW_EXTRA_DISCOUNTS_ADD_VAL"));
    const double expenses = number(QStringLiteral("OWNER_EXPENSES_VAL"));
    // Compared as a text: only exactly "1" pays the cleaning out to the owner.
    const bool cleaningToOwner = value(QStringLiteral("CLEANING_OWNER")) == u"1";

    double gross = ownerRent - brokerage;
    if (cleaningToOwner)
        gross = cleaning + gross;
    gross = gross + charges - discounts - expenses;
    const double amount = gross + untaxedCharges - untaxedDiscounts;

    // The parts of the lists' totals replace the sums of their rows' parts.
    writeNetAndVat(m_maps.values, QStringLiteral("OWNER_EXPENSES_VAL"));
    writeNetAndVat(m_maps.values, QStringLiteral("OW_EXTRA_CHARGES_VAL"));
    writeNetAndVat(m_maps.values, QStringLiteral("OW_EXTRA_DISCOUNTS_VAL"));
    value(QStringLiteral("OW_GROSS_AMOUNT")) = AmountText::write(gross);
    writeNetAndVat(m_maps.values, QStringLiteral("OW_GROSS_AMOUNT"));
    value(QStringLiteral("OW_AMOUNT")) = AmountText::write(amount);
    value(QStringLiteral("OW_RENTVAL")) = AmountText::write(ownerRent);
}
