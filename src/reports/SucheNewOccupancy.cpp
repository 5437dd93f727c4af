/*
 * Builds the occupancy list for the form's period, filters and company and shows it, sorted by the
 * form's criteria, in a new result tab. The calculation lets pending events through while it runs,
 * so the search pages, the results and the close button are disabled for that time and
 * m_searchRunning is set along with them.
 */
#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "reports/ApartmentOccupancy.h"
#include "reports/ResultListView.h"
#include "ui_SucheNew.h"

#include <QCoreApplication>
#include <QScopeGuard>

void TSucheNew::setSearchInputEnabled(bool enabled)
{
    m_searchRunning = !enabled;
    for (QWidget *control : std::initializer_list<QWidget *>{m_ui->PageControl1, m_ui->SearchResults, m_ui->btnClose})
        control->setEnabled(enabled);
}

void TSucheNew::Button10Click()
{
    if (!columnsChosen())
        return;
    const QObject *sender = m_ui->Button10;
    OccupancyRequest request;
    getSearchPeriod(request.from, request.to);
    getBookingFilter(request.bookingFilter);
    getRentObjectFilter(request.rentObjectFilter);
    request.companyFilter = getCompanyCondition(DBTables::AS);
    request.checkedRows = checkedColumnRows();
    // The run lets events through: the window paints, but takes no second search nor a close.
    setSearchInputEnabled(false);
    // The guard enables the controls again on every way out of the method, also when the
    // calculation throws. It stays in force until the tab has been added.
    const auto enableAgain = qScopeGuard([this] { setSearchInputEnabled(true); });
    ApartmentOccupancy occupancy(m_services.sql, m_services.dictionary, [] { QCoreApplication::processEvents(); });
    ResultTable table = occupancy.build(request);
    QString title;
    getResultTitle(sender, title);
    if (m_services.documents) {
        m_services.documents->clearGroup(title);
        setSearchVariables(title, QStringLiteral("Appartementauslastung"), QStringLiteral("S:Appartementauslastung"));
    }
    TResultListView *view = createResultListView();
    view->setObjectName(getListViewName(title));
    showSorted(view, table);
    addPageResultTab(sender, view);
}
