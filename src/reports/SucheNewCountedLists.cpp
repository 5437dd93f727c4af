#include "reports/SucheNew.h"

#include "app/IDocumentService.h"
#include "reports/ResultListView.h"
#include "ui_SucheNew.h"

// A statistic counted by its own handler: the header variables of its print, then the list as a
// new result tab, also without rows.
void TSucheNew::addCountedResult(const QObject *sender, const ResultTable &table, const QString &title,
                                 const QString &type)
{
    TResultListView *view = createResultListView();
    QString group;
    getResultTitle(sender, group);
    m_services.documents->clearGroup(group);
    setSearchVariables(group, title, type);
    view->setObjectName(getListViewName(group));
    view->showTable(table);
    addPageResultTab(sender, view);
}
