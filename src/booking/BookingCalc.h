#pragma once

#include "booking/BookingMaps.h"

#include <QString>
#include <cstdint>

class IBillingService;

// The calculator of one booking: holds the booking as texts (BookingMaps) and recomputes every
// amount of the guest's and the owner's side, with its net and VAT parts, in one fixed order.
// Nothing here reports or fails: an empty or unreadable text counts as 0, and every key a step
// reads is left present in its map (only a row's "_MUL" flag is looked up without inserting it).
// Amounts are written in the pattern "0.00"; the net and VAT operations write "0" where there is
// no split.
class BookingCalc {
public:
    BookingCalc(BookingMaps maps, IBillingService &billing);
    BookingCalc(const BookingCalc &) = delete;
    BookingCalc &operator=(const BookingCalc &) = delete;

    const BookingMaps &maps() const { return m_maps; }
    BookingMaps &maps() { return m_maps; }

    // Every amount in the fixed order: season rows and price-class value, rent value, services,
    // the seven lists, the owner amount as it stands, the invoice's payments, gross amount,
    // amount due, owner rent value, brokerage and the final owner amount.
    void reCalc();
    // Lets a booking's guest invoice recompute its payment sums; nothing without an invoice.
    void updateInvoicePayments();

    // Net and VAT operations: net = gross × 100 / (rate + 100), VAT = gross − the two-decimal net.
    // At a rate of 0 (and of −100, where the division has no value) nothing is split.
    double getNetValue(double gross);                                        // at the rate NET
    QString getNetAmount(const QString &gross);                              // at the rate NET
    static QString calcNetAmount(const QString &gross, const QString &rate); // at a given rate
    static QString calcVatAmount(const QString &gross, const QString &net);

    // Guest side: GROSS_TOTAL per rate with GROSS_AMOUNT, then AMOUNT with the tourist tax.
    void calcGrossAmount();
    void calcAmount();

    // Season row n (counting from 1), all season rows into PRICECLASS_VAL, and RENT_VAL.
    void calcSeasonRow(int row);
    void calcPriceClassValue();
    void calcRentValue();

    // The service rows, SERVICES_TOTAL per rate and SERVICES_VAL.
    void calcServices();

    // One charge, discount or expense list: its stay amounts and its total; parts when taxed is 1.
    void calcListTotals(const QString &listKey, int taxed);

    // Owner side: OW_RENTVAL and CLEANING_RENTVAL, BROKERAGE_VAL, OW_GROSS_AMOUNT and OW_AMOUNT.
    void calcOwnerRentValue();
    void calcBrokerage();
    void calcOwnerAmount();

private:
    QString &value(const QString &key);
    double number(const QString &key);
    int64_t stayDays();
    // PRICECLASS_TYPE 0 or 2: the price-class value is the sum of the season rows.
    bool pricedPerDay();
    // map[key + "_NET"] and map[key + "_VAT"] from the gross text map[key] at the rate NET.
    void writeNetAndVat(TextMap &map, const QString &key);

    void addServiceRowPrices(TextMap &row);
    void addToServiceTotal(TextMap &row);
    void writeServicesValue();

    BookingMaps m_maps;
    IBillingService &m_billing;
};
