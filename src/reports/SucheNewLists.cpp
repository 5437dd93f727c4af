/*
 * Builds the result lists of the column-based search and sorts them. A search gathers the checked
 * columns, has ResultListBuilder make the table, sorts it and adds it as a tab; the re-sort
 * command and a click on a column header take the table back out of the view and go through the
 * same sorting step. The form's order boxes give the keys for a search or a re-sort, the clicked
 * column those for a header click.
 */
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
    // The list box and the column table may differ in length; the shorter one ends the loop.
    for (int row = 0; row < columns.count() && row < columnTable.count; ++row) {
        if (columns.item(row)->checkState() == Qt::Checked)
            request.checkedRows << row;
    }
    if (request.checkedRows.isEmpty())
        return;
    getBookingFilter(request.bookingFilter);
    ResultListBuilder builder(m_services.sql, m_services.dictionary);
    TResultListView *view = createResultListView();
    view->setObjectName(getListViewName(title));
    showSorted(view, builder.build(request, m_joinMask));
    addResultTab(sender, view, title);
}

void TSucheNew::showSorted(TResultListView *view, ResultTable table) const
{
    const ResultSorting::SortKeys keys = criteriaKeys(table);
    showSortedBy(view, std::move(table), keys);
}

ResultSorting::SortKeys TSucheNew::criteriaKeys(const ResultTable &table) const
{
    ResultSorting::SortKeys keys;
    keys.first = ResultSorting::keyColumn(table, selectedText(m_ui->cbOrderBy1));
    keys.second = ResultSorting::keyColumn(table, selectedText(m_ui->cbOrderBy2));
    // Any other text, also an empty one, sorts in descending order.
    keys.ascending = m_ui->cbASCDESC->currentText() == Ascending;
    return keys;
}

void TSucheNew::showSortedBy(TResultListView *view, ResultTable table, const ResultSorting::SortKeys &keys)
{
    const QList<qsizetype> formerIndex = ResultSorting::sortRows(table, keys);
    // A payment list carries its placement as a child of the view. It has to learn the new row
    // order before the table is moved into the view; other lists have no such child.
    if (auto *payments = view->findChild<CollectivePaymentPlacement *>())
        payments->rowsSorted(table, formerIndex, keys);
    view->showTable(std::move(table));
}

void TSucheNew::MainListViewColumnClick(TResultListView *view, int column)
{
    const QString name = view->objectName();
    m_sortColumns[name] = column;
    // The first click on a list finds no stored direction, which counts as 0, so it stores 1 and
    // sorts ascending; the second stores 0 and sorts descending. The direction is kept per list
    // and not per column, so a click on another column flips it too.
    m_sortDirections[name] = m_sortDirections.value(name) == 1 ? 0 : 1;
    showSortedBy(view, view->table(), {column, 0, m_sortDirections[name] == 1});
}

void TSucheNew::reSortListClick()
{
    if (TResultListView *view = getActiveResultListView())
        showSorted(view, view->table());
}
