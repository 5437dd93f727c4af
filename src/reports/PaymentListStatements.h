#pragma once

#include <QString>

class DBAdapter;

// The choices of the payment page that the statements of the payment list rest on.
struct PaymentListChoice {
    // The index of "Bezogen auf": 0 arrival, 1 departure, 2 booking date, 3 invoice date; any other
    // (no selection in a hand-edited settings file) counts as the arrival.
    int dateBasis = 0;
    // The period's first and last day as Unix seconds of their midnight.
    QString from;
    QString to;
    // The condition on the bookings' company, beginning with " AND".
    QString companyCondition;
};

// The three parts of a KxSQL::Select.
struct SelectParts {
    QString table;
    QString fields;
    QString condition;
};

namespace PaymentListStatements {

// " WHERE (a.type_val = '1') AND (<date basis in the period>)" and the company condition: the
// bookings proper of the list, shared by all three statements.
QString selection(const DBAdapter &dictionary, const PaymentListChoice &choice);

// The bookings with their guest, rental object and invoice, by id.
SelectParts bookings(const DBAdapter &dictionary, const QString &selection, const QString &bookingFilter);
// The payments that name a selected booking.
SelectParts linkedPayments(const DBAdapter &dictionary, const QString &selection, const QString &bookingFilter);
// The payments kept on the invoice of selected bookings, once per booking of that invoice, read
// through the bookings.
SelectParts invoicePayments(const DBAdapter &dictionary, const QString &selection, const QString &bookingFilter);

} // namespace PaymentListStatements
