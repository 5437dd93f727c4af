#pragma once

#include "pricing/PriceFields.h"

#include <QString>

class PriceClassLoader;

// The price engine: prices one stay of one booking from its price class and the seasons the
// stay touches, all within its constructor; the caller deletes it right after.
//
// By booking id the booking row is read and the results are written back into it, unless the
// booking is invoiced (INVOICE_ID other than "" and "0"). By field map the caller's map is
// priced: afterwards it holds the caller's keys, the keys the calculation read (empty where they
// were missing, e.g. NET, PERSONS, ASSIGNMENT_DATE) and the result keys; the add-charge results
// stand under PC_ADDCHARGE…, the keys emptied for a stay without price class under
// PC_ADD_CHARGE…. Messages are shown only with showMessages set.
class PriceClassCalc {
public:
    PriceClassCalc(PriceClassLoader &loader, const QString &bookingId, int showMessages);
    PriceClassCalc(PriceClassLoader &loader, const QString &bookingId);
    PriceClassCalc(PriceClassLoader &loader, FieldMap *fieldMap, int showMessages);
    PriceClassCalc(PriceClassLoader &loader, FieldMap *fieldMap);
    PriceClassCalc(const PriceClassCalc &) = delete;
    PriceClassCalc &operator=(const PriceClassCalc &) = delete;

    // Whether a booking with this INVOICE_ID takes new prices: only "" and "0", an invoiced
    // booking keeps what it was invoiced with.
    static bool isOpenForPrices(const QString &invoiceId);

private:
    // Finds the booking's price class and prices the stay, or empties the results.
    void price();
    // False when no season row matched the stay.
    bool calcPrices(const QString &priceClassId, const QString &start, const QString &end);
    void emptyResults();
    // Writes the results into the booking row.
    void saveToBooking();
    void showMessage(const QString &text) const;

    PriceClassLoader &m_loader;
    FieldMap m_fields;
    FieldMap m_priceClass;
    QString m_priceClassId = QStringLiteral("-1");
    int m_showMessages;
    bool m_hasResults = false; // the result keys hold what the booking row should receive
};
