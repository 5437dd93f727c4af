#pragma once

#include "app/ByteOrder.h"

#include <QString>
#include <map>

// The sums of a guest invoice over its bookings: their tourist tax as an untaxed addition and
// their VAT breakdowns, grouped by the rate's text exactly as each booking stores it. The sums are
// plain additions of the amounts read back; only the stored texts are rounded, by "0.00".
class InvoiceSums {
public:
    // Name → text and name → number, both ordered by the bytes of the key, so the rate "19" comes
    // before "7".
    using Values = std::map<QString, QString, ByteOrderLess>;
    using Sums = std::map<QString, double, ByteOrderLess>;

    void clear();
    // One booking: its tourist tax CURE_CHARGE_VAL and its breakdown GROSS_TOTAL, whose records
    // are read by position as rate, gross, net and VAT. Empty texts add nothing.
    void addBooking(const QString &cureCharge, const QString &grossTotal);

    // GROSS_TOTAL (the breakdown, empty without any rate), GROSS_ADD, GROSS_AMOUNT,
    // GROSS_AMOUNT_NET, GROSS_AMOUNT_VAT and AMOUNT, as they are stored.
    Values values() const;

private:
    QString breakdown() const;
    Sums totals() const;

    double m_grossAdd = 0;
    // Per rate text: PERCENT, VAL, NET and VAT.
    std::map<QString, Sums, ByteOrderLess> m_rates;
};
