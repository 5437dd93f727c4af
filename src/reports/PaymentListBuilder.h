#pragma once

#include "reports/CollectiveInvoices.h"
#include "reports/PaymentListStatements.h"
#include "reports/PaymentMerge.h"

class DBAdapter;
class KxDataSet;
class KxSQL;

// Collects the payment list's bookings: one statement for the bookings, one for the payments that
// name a booking and one for those kept on a booking's invoice, run one after another on the main
// component; every payment is merged into the entry of its booking. A payment kept on an invoice
// that several listed bookings share counts under one of them only, the holder.
class PaymentListBuilder {
public:
    PaymentListBuilder(KxSQL &sql, const DBAdapter &dictionary);

    // selection: the text of PaymentListStatements::selection; bookingFilter: the group or owner
    // condition of the form, empty for all rental objects. A failing statement is reported by the
    // component's own handler and adds nothing.
    PaymentList collect(const QString &selection, const QString &bookingFilter, const PaymentDetailParts &parts);

private:
    void readBookings(KxDataSet &rows, BookingMap &bookings) const;
    void mergeLinkedPayments(KxDataSet &rows, const PaymentDetailParts &parts, BookingMap &bookings) const;
    void mergeInvoicePayments(KxDataSet &rows, const PaymentDetailParts &parts, const CollectiveInvoices &collective,
                              PaymentList &list) const;
    PaymentValues paymentOf(const KxDataSet &rows) const;
    bool select(const SelectParts &statement);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    // The names the payment columns are read under.
    QString m_paymentId;
    QString m_voucherId;
    QString m_payType;
    QString m_paymentDate;
    QString m_bookingIdFull;
};
