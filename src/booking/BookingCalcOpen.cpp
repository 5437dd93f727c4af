// A stored booking opened in the calculator, with the edit-booking dialog or without.

#include "booking/BookingCalc.h"

#include "app/AppGlobals.h"
#include "app/InvoicingMessages.h"
#include "booking/AmountText.h"
#include "booking/IBillingService.h"
#include "booking/InvoiceId.h"
#include "booking/VatRateMessages.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"

#include <utility>

BookingCalc::BookingCalc(KxSQL &sql, TAppGlobals &globals, IBillingService &billing, QString bookingId, QWidget *form)
    : BookingCalc(sql, globals, billing, std::move(bookingId))
{
    load();
    if (value(QStringLiteral("USER")).contains(u"OLDBOOKING"))
        convertOldBooking(form != nullptr);
    reCalc();
    if (form)
        attachForm(*form);
}

// An imported booking is stored with fresh amounts, and its guest invoice rebuilt from them,
// whatever its invoice state. The marker stays, so each opening converts it again. A save that did
// not complete (changed elsewhere, failed) rebuilds no invoice from the old amounts; the dialog's
// user is told.
void BookingCalc::convertOldBooking(bool tellUnsaved)
{
    reCalc();
    const bool saved = save() == BookingSaveResult::Saved;
    if (saved && value(QStringLiteral("TYPE")) == u"1" && namesInvoice(value(QStringLiteral("INVOICE_ID")))) {
        const QString invoiceId = m_billing.createInvoice(m_bookingId);
        if (namesInvoice(invoiceId))
            m_billing.updateInvoicePayments(invoiceId);
    }
    load();
    if (!saved && tellUnsaved)
        DialogService::instance().messageBox(MessageKind::Error,
                                             InvoicingMessages::notRecalculated(SafeStrToInt(m_bookingId, 0)),
                                             buttonBit(MessageButton::Ok));
    if (saved && calculatedWithoutVat())
        tellCalculatedWithoutVat();
}

// Imported without a rate and none known for its arrival day, it is calculated at 0 %.
bool BookingCalc::calculatedWithoutVat()
{
    return AmountText::read(value(QStringLiteral("NET"))) == 0 &&
           m_globals->getGlobalTax(SafeStrToInt64(value(QStringLiteral("START_DATE")), 0)).isEmpty();
}
