/*
 * Builds one result tab of the extended arrival and departure list. The form's controls are
 * gathered into a request, from which the builder makes a table and a list of booking ids. The ids
 * go to the document variables for printing, the table to a sorted view in a new tab.
 */
#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "reports/ArrivalList.h"
#include "reports/ResultListView.h"
#include "ui_SucheNew.h"

namespace {

// Rows of CheckListBox1 from 15 on are left out even when checked, so a request names rows 0 to 14
// at most.
constexpr int ArrivalListColumns = 15;

struct ListNames {
    const char *title;
    const char *documentType;
};

ListNames namesFor(bool arrivals, bool departures)
{
    if (arrivals && departures)
        return {"An- und Abreise", "S:An-/Abreise"};
    return arrivals ? ListNames{"Anreise", "S:Anreise"} : ListNames{"Abreise", "S:Abreise"};
}

QList<int> checkedRows(const QListWidget &list, int count)
{
    QList<int> rows;
    for (int row = 0; row < list.count() && row < count; ++row) {
        if (list.item(row)->checkState() == Qt::Checked)
            rows << row;
    }
    return rows;
}

} // namespace

void TSucheNew::buildArrivalList(bool arrivals, bool departures, const QObject *sender)
{
    ArrivalListRequest request;
    request.arrivals = arrivals;
    request.departures = departures;
    getSearchPeriod(request.from, request.to);
    getBookingFilter(request.bookingFilter);
    // Unchecked rows add false, so a flag's position equals its row in CheckListBox2.
    for (int item = 0; item < m_ui->CheckListBox2->count(); ++item)
        request.bookingTypes << (m_ui->CheckListBox2->item(item)->checkState() == Qt::Checked);
    request.checkedColumns = checkedRows(*m_ui->CheckListBox1, ArrivalListColumns);

    QString pageTitle;
    getResultTitle(sender, pageTitle);
    QString title = pageTitle;
    if (!(arrivals && departures))
        getNumberedTitle(QString::fromLatin1(arrivals ? "Anreise" : "Abreise"), title);

    const ArrivalList list = ArrivalListBuilder(m_services.sql, m_services.dictionary).build(request);

    IDocumentService &documents = *m_services.documents;
    // A mixed list keeps the page title, so both calls then clear the same group; a single-sided
    // list clears its own numbered group as well.
    documents.clearGroup(pageTitle);
    documents.clearGroup(title);
    const ListNames names = namesFor(arrivals, departures);
    setSearchVariables(title, QString::fromUtf8(names.title), QString::fromUtf8(names.documentType));
    for (const QString &id : list.bookingIds)
        documents.addValue(title, QStringLiteral("SJD.ID"), id);

    TResultListView *view = createResultListView();
    view->setObjectName(getListViewName(title));
    showSorted(view, list.table);
    addResultTab(sender, view, title);
}
