/*
 * Collects the payments for the chosen period, company and bookings and lists them in a new result
 * tab, sorted by the form's criteria. The selection text comes from PaymentListStatements,
 * PaymentListBuilder collects the payments with it, and PaymentListRows turns them into the table.
 * A search without payments still gets its tab, after a message.
 */
#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "platform/DialogService.h"
#include "reports/CollectivePaymentPlacement.h"
#include "reports/PaymentListBuilder.h"
#include "reports/PaymentListRows.h"
#include "reports/ResultListView.h"
#include "ui_SucheNew.h"

namespace {

PaymentDetailParts detailParts(const Ui::TSucheNew &ui)
{
    // The values fill the structure by position, so their order must follow that of its members.
    return {ui.cbZahlungenDate->isChecked(),      ui.cbZahlungenAmount->isChecked(), ui.cbZahlungenType->isChecked(),
            ui.cbZahlungenVoucherNr->isChecked(), ui.cbZahlungenNr->isChecked(),     ui.cbZahlungenBreak->isChecked()};
}

} // namespace

void TSucheNew::Button3Click()
{
    // The payment list builds on the checked columns.
    if (!columnsChosen())
        return;
    const QObject *sender = m_ui->Button3;
    QString title;
    getResultTitle(sender, title);

    PaymentListChoice choice;
    choice.dateBasis = m_ui->cbZahlungenBezogenAuf->currentIndex();
    getSearchPeriod(choice.from, choice.to);
    choice.companyCondition = getCompanyCondition(DBTables::AS);
    const QString selection = PaymentListStatements::selection(m_services.dictionary, choice);
    QString bookingFilter;
    getBookingFilter(bookingFilter);

    TResultListView *view = createResultListView();
    view->setObjectName(getListViewName(title));
    if (m_services.documents) {
        m_services.documents->clearGroup(title);
        setSearchVariables(title, QStringLiteral("Zahlungsliste"), QStringLiteral("S:Zahlungsliste"));
    }

    PaymentList payments =
        PaymentListBuilder(m_services.sql, m_services.dictionary).collect(selection, bookingFilter, detailParts(*m_ui));
    ResultTable table = PaymentListRows::build(payments, checkedColumnRows());
    // Noted before the table is moved into showSorted.
    const bool noPayments = table.rows.isEmpty();
    // The view is the parent and so deletes the placement with itself. showSorted looks for it
    // among the view's children, so it must exist before the first sort. The payments are moved
    // into it, which is why the table is built from them earlier.
    new CollectivePaymentPlacement(std::move(payments), view);
    showSorted(view, std::move(table));
    if (noPayments)
        DialogService::instance().messageBox(MessageKind::Plain, QStringLiteral("Keine Zahlungen gefunden!"),
                                             buttonBit(MessageButton::Ok));
    addPageResultTab(sender, view);
}
