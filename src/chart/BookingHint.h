#pragma once

#include "chart/BookingDates.h"

#include <QString>
#include <optional>

class BookingHintItems;

// The first-payment settings: type "0" fixed amount, "1" percent of the rent value, "2" percent
// of the total price (empty counts as "0"), and the amount or percentage.
struct FirstPaymentSetting {
    QString type;
    QString value;
};

// What the booking hint shows beyond the loaded record, as the last load read it.
struct BookingHintValues {
    QString ownerData; // the booking's OWNER_DATA snapshot
    // The amounts this booking's guest paid, in payment order; none when the guest snapshot gives
    // no usable guest id.
    std::optional<float> paid;
    // False while the payments cannot be read yet: the hint tells neither payment nor balance
    // rather than an unpaid booking.
    bool paymentsRead = true;
    FirstPaymentSetting firstPayment;
};

namespace BookingHint {

// The guest id of a snapshot that has exactly 28 fields and a record: a whole number above 0;
// -1 otherwise.
int guestIdOf(const QString &guestData);
// "Zahlungen: Geforderte Anzahlung ..." with one blank at the end; empty when nothing is required.
QString firstPaymentText(const sBookingDates_t &booking, const FirstPaymentSetting &setting);
// The lines of the hint for a cell picture kind (0 booking, 1 reservation, 2 allotment,
// 3 cancellation, 4 block); each switched-on line with a value ends with CR LF. Switches asked for
// that are not known yet are entered as off.
QString text(const sBookingDates_t &booking, int kind, BookingHintItems &switches, const BookingHintValues &values);
// The rental object's hint: street and number, postcode and city, and the standard price class.
QString objectText(const QString &street, const QString &number, const QString &zip, const QString &city,
                   const QString &priceClasses);

} // namespace BookingHint
