/*
 * Runs the search for free periods: the form's period, filters and checked columns go into one
 * request, the search returns a finished table, and that table becomes a new result tab. The view
 * is made only after the search has returned.
 */
#include "reports/SucheNew.h"

#include "app/AppGlobals.h"
#include "app/IDocumentService.h"
#include "reports/FreePeriodSearch.h"
#include "reports/ResultListView.h"
#include "ui_SucheNew.h"

void TSucheNew::Button5Click()
{
    if (!columnsChosen())
        return;
    const QObject *sender = m_ui->Button5;
    FreePeriodRequest request;
    getSearchPeriod(request.from, request.to);
    getBookingFilter(request.bookingFilter);
    getRentObjectFilter(request.rentObjectFilter);
    request.checkedRows = checkedColumnRows();
    // The shared instance steps in when the services carry no globals.
    TAppGlobals &globals = m_services.globals ? *m_services.globals : TAppGlobals::getInstance();
    const ResultTable table = FreePeriodSearch(m_services.sql, m_services.dictionary, globals).build(request);
    QString title;
    getResultTitle(sender, title);
    if (m_services.documents) {
        m_services.documents->clearGroup(title);
        setSearchVariables(title, QStringLiteral("Freie Zeiträume suchen"), QStringLiteral("S:Freie Zeiträume"));
    }
    TResultListView *view = createResultListView();
    view->setObjectName(getListViewName(title));
    // The rows keep the order the search gave them; the form's sort criteria are not applied here.
    view->showTable(table);
    addPageResultTab(sender, view);
}
