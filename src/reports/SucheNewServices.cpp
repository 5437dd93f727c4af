/*
 * Collects the services for the form's period and booking filter and shows them in the checked
 * columns as a new result tab. A combo box sets the date the list goes by, a check box the
 * request's merge flag.
 */
#include "reports/SucheNew.h"

#include "reports/ServicesList.h"
#include "ui_SucheNew.h"

void TSucheNew::Button9Click(const QObject *sender)
{
    if (!columnsChosen())
        return;
    ServicesListRequest request;
    getSearchPeriod(request.from, request.to);
    // Without a selection the list is by arrival date, the combo box's first entry.
    request.dateBasis = std::max(0, m_ui->cbLeistungslisteBezogenAuf->currentIndex());
    request.merge = m_ui->cbLeistungslisteAdd->isChecked();
    getBookingFilter(request.bookingFilter);
    ServicesList services(m_services.sql, m_services.dictionary);
    const ResultTable table = ServicesList::table(services.collect(request), checkedColumnRows());
    addCountedResult(sender, table, QStringLiteral("Leistungsliste"), QStringLiteral("S:Leistungsliste"));
}
