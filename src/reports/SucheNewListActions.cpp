/*
 * Acts on the bookings of the result list in the selected tab: one command opens the selected
 * row's booking for editing, the other creates invoices for the checked rows. Both take the
 * booking number from the row's data value through bookingOf, and both show a message when there
 * is no selection or no checked booking to work on.
 */
#include "reports/SucheNew.h"

#include "app/AppGlobals.h"
#include "app/TransferData.h"
#include "billing/Invoice.h"
#include "booking/BookingEditOpener.h"
#include "booking/BookingRecalc.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "reports/ListInvoicing.h"
#include "reports/ResultListView.h"
#include "reports/ResultSorting.h"
#include "ui_SucheNew.h"

#include <QCoreApplication>
#include <QLabel>
#include <limits>

namespace {

// The booking number a row carries; 0 for the rows that are no booking.
int bookingOf(const ResultRow &row)
{
    // A value outside 1 to the largest int gives 0 instead of a cut-off number: 4294967297 yields
    // 0 here, where the bare cast would make it booking 1.
    return row.data > 0 && row.data <= std::numeric_limits<int>::max() ? static_cast<int>(row.data) : 0;
}

// The checked bookings of the list's data rows, in list order.
QList<int> checkedBookings(const TResultListView &view)
{
    const ResultTable table = view.table();
    // The trailing rows stand behind the data rows and are left out by count: of 12 rows with 2
    // trailing ones, rows 0 to 9 are looked at.
    const qsizetype dataRows = table.rows.size() - ResultSorting::trailingRowCount(table);
    QList<int> bookingIds;
    for (qsizetype row = 0; row < dataRows; ++row) {
        const int bookingId = bookingOf(table.rows[row]);
        if (table.rows[row].checked && bookingId > 0)
            bookingIds << bookingId;
    }
    return bookingIds;
}

const QString NoBookingChosen = QStringLiteral("Bitte wählen Sie eine Buchung in der Liste aus.");
const QString NoBookingMarked = QStringLiteral("Bitte markieren Sie mindestens eine Buchung in der Liste.");

} // namespace

std::unique_ptr<Invoice> TSucheNew::makeInvoice() const
{
    // The counters must be set in the services, as they are dereferenced here.
    return std::make_unique<Invoice>(m_services.sql, *m_services.counters, m_services.companies, Clock::instance());
}

// The list stays as it is: no period is locked and no other workstation is told.
void TSucheNew::BearbeitenBuchungClick()
{
    TResultListView *view = getActiveResultListView();
    if (!view || view->selectedItems().isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Information, NoBookingChosen, buttonBit(MessageButton::Ok));
        return;
    }
    const int row = view->indexOfTopLevelItem(view->selectedItems().constFirst());
    // The item's position in the view serves as the index into its table, so both must keep the
    // same order. An index outside the table, such as -1, yields a default row instead of an
    // invalid access.
    const int bookingId = bookingOf(view->table().rows.value(row));
    if (bookingId < 1)
        return;
    const std::unique_ptr<Invoice> billing = makeInvoice();
    editStoredBooking(this, m_services.sql, *m_services.globals, *billing, bookingId);
}

void TSucheNew::RgDruckenClick()
{
    TResultListView *view = getActiveResultListView();
    const QList<int> bookingIds = view ? checkedBookings(*view) : QList<int>();
    if (bookingIds.isEmpty()) {
        // Without a marked booking there is nothing to invoice: no wait window, but the reason.
        DialogService::instance().messageBox(MessageKind::Information, NoBookingMarked, buttonBit(MessageButton::Ok));
        return;
    }
    const bool print = m_ui->cbInvoicePrint->isChecked();
    TTransferData wait(this);
    wait.Panel2()->setText(QStringLiteral("Rechnungen werden erstellt") +
                           (print ? QStringLiteral(" und gedruckt") : QString()) + u'!');
    wait.show();
    // Paints the wait window now, because the invoicing runs on within this same call and does not
    // return to the event loop first.
    QCoreApplication::processEvents();

    // The invoicing gets its two booking steps as callbacks. Each call makes an Invoice of its
    // own, so no state passes from one booking to the next through it.
    ListInvoicing invoicing(
        {m_services.sql, m_services.dictionary, *m_services.documents,
         [this](const QString &bookingId) {
             const std::unique_ptr<Invoice> invoice = makeInvoice();
             invoice->createInvoice(bookingId);
             return invoice->created();
         },
         [this](const QString &bookingId) {
             return RecalculateBooking(BookingServices{m_services.sql, *m_services.globals, *makeInvoice()}, bookingId);
         }});
    invoicing.invoiceBookings(bookingIds, print);
    wait.hide();
}
