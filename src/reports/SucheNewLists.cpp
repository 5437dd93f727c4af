#include "reports/SucheNew.h"

#include "reports/CollectivePaymentPlacement.h"
#include "reports/ResultListBuilder.h"
#include "reports/ResultListView.h"
#include "reports/ResultSorting.h"
#include "ui_SucheNew.h"

namespace {

const QString Ascending = QStringLiteral("aufsteigend");

QString selectedText(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace

void TSucheNew::doListSearch(const QString &where, DBTable table, const SearchColumnTable &columnTable,
                             const QObject *sender, qint8 listType)
{
    QString title;
    getResultTitle(sender, title);
    buildResultList(where, table, columnTable, sender, title, listType);
}

void TSucheNew::buildResultList(const QString &where, DBTable table, const SearchColumnTable &columnTable,
                                const QObject *sender, const QString &title, qint8 listType)
{
    const QListWidget &columns = *m_ui->CheckListBox1;
    ResultListRequest request{where, table, columnTable, {}, listType, {}};
    for (int row = 0; row < columns.count() && row < columnTable.count; ++row) {
        if (columns.item(row)->checkState() == Qt::Checked)
            request.checkedRows << row;
    }
    if (request.checkedRows.isEmpty())
        return;
    getBookingFilter(request.bookingFilter);
    ResultListBuilder builder(m_services.sql, m_services.dictionary);
    const ResultTable result = builder.build(request, m_joinMask);
    TResultListView *view = createResultListView();
    view->setObjectName(getListViewName(title));
    view->showTable(result);
    sortByCriteria(view);
    addResultTab(sender, view, title);
}

void TSucheNew::sortByCriteria(TResultListView *view)
{
    const ResultTable table = view->table();
    ResultSorting::SortKeys keys;
    keys.first = ResultSorting::keyColumn(table, selectedText(m_ui->cbOrderBy1));
    keys.second = ResultSorting::keyColumn(table, selectedText(m_ui->cbOrderBy2));
    keys.ascending = m_ui->cbASCDESC->currentText() == Ascending;
    sortShownRows(view, keys);
}

void TSucheNew::sortShownRows(TResultListView *view, const ResultSorting::SortKeys &keys)
{
    ResultTable table = view->table();
    const QList<qsizetype> formerIndex = ResultSorting::sortRows(table, keys);
    if (auto *payments = view->findChild<CollectivePaymentPlacement *>())
        payments->rowsSorted(table, formerIndex, keys);
    view->showTable(table);
}

void TSucheNew::MainListViewColumnClick(TResultListView *view, int column)
{
    const QString name = view->objectName();
    m_sortColumns[name] = column;
    m_sortDirections[name] = m_sortDirections.value(name) == 1 ? 0 : 1;
    sortShownRows(view, {column, 0, m_sortDirections[name] == 1});
}

void TSucheNew::reSortListClick()
{
    if (TResultListView *view = getActiveResultListView())
        sortByCriteria(view);
}
