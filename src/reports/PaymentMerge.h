#pragma once

#include <QMap>
#include <QString>

// One booking of the payment list while the list is collected: the texts of its booking row and,
// once payments are merged, the paid sum, its total and remaining amount, the values of the payment
// merged last and the description of all its payments. A text never written is empty.
struct BookingEntry {
    QString customer; // "Name, Vorname"
    QString roName;
    QString start; // Unix seconds as stored
    QString end;
    QString aid;      // the booking's id
    QString iid;      // the booking's invoice number
    QString date;     // the invoice's date in Unix seconds
    QString payments; // amount texts
    QString asAmount;
    QString remAmount;
    // The remaining amount of the booking's invoice as the invoice keeps it; empty without one.
    QString invoiceRemaining;
    QString paymentId;
    QString paymentVoucherId;
    QString paymentType;
    QString paymentDate; // a date text
    QString paymentDetails;
};

// The bookings of one payment list by their id as text. QString orders by UTF-16 code units,
// which for the decimal digits of ids is the byte order: "10" comes before "9".
using BookingMap = QMap<QString, BookingEntry>;

// The payment list's bookings. A payment kept on an invoice that several listed bookings share
// stands under one of them, the holder, chosen by the list's order: each booking of such a
// collective invoice reads as in `asHolder` when it holds, as in `bookings` when it does not.
struct PaymentList {
    BookingMap bookings;
    BookingMap asHolder;
    QList<QStringList> collectiveBookings; // the keys of each collective invoice's bookings, in key order
};

// Which parts the description of a payment holds, and whether ";" marks a line break between two
// payments for the printout.
struct PaymentDetailParts {
    bool date = true;
    bool amount = true;
    bool type = true;
    bool voucherNumber = true;
    bool number = true;
    bool lineBreak = true;
};

// One payment as a result row delivers it, every value as text.
struct PaymentValues {
    QString amount;        // the payment's amount
    QString bookingAmount; // the total of the booking it is merged into
    QString id;
    QString voucherId;
    QString type;
    QString date; // Unix seconds
};

// Adds the payment to the entry of the key, which is created when the map has none: the paid sum,
// the booking's total and remaining amount, the payment's values and its description.
void mergePayment(BookingMap &bookings, const QString &key, const PaymentValues &payment,
                  const PaymentDetailParts &parts);

// Adds a payment of a collective invoice to one of the invoice's bookings that does not show it:
// the payment counts 0 there, and the description names the invoice once ("Sammelrechnung 8").
void mergeCollectivePaymentNote(BookingMap &bookings, const QString &key, const PaymentValues &payment,
                                const QString &invoice, const PaymentDetailParts &parts);
