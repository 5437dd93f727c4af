/*
 * Shows a result table as a flat tree and keeps that table as the source of its cells. showTable()
 * makes one item per table row, and the items read from m_table when the view asks them. Check
 * marks flow back into the table through keepCheckMark() or setChecked(), while column widths are
 * collected when table() is called. Item i stands for table row i, so the items must keep their
 * order.
 */
#include "reports/ResultListView.h"

#include "platform/CommandConnect.h"
#include "reports/ResultRowItem.h"
#include "reports/ResultSorting.h"

#include <QHeaderView>
#include <algorithm>

TResultListView::TResultListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFrameShape(QFrame::NoFrame);
    setUniformRowHeights(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    setColumnCount(0);
    connectCommand(this, &QTreeWidget::itemChanged, this, &TResultListView::keepCheckMark);
}

void TResultListView::showTable(ResultTable table)
{
    // The old items refer to m_table by row number, so they go before its content is replaced.
    clear();
    m_table = std::move(table);
    QStringList captions;
    for (const ResultColumn &column : m_table.columns)
        captions << column.caption;
    setColumnCount(static_cast<int>(captions.size()));
    setHeaderLabels(captions);
    for (int column = 0; column < m_table.columns.size(); ++column) {
        headerItem()->setTextAlignment(column, ResultRowItem::alignmentOf(m_table.columns[column].alignment));
        // A width of 100 under a header that needs 130 becomes 130.
        setColumnWidth(column, std::max(m_table.columns[column].width, header()->sectionSizeHint(column)));
    }
    const qsizetype dataRows = m_table.rows.size() - trailingRowCount();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_table.rows.size());
    for (qsizetype index = 0; index < m_table.rows.size(); ++index)
        items << itemOf(index, m_table.checkBoxes && index < dataRows);
    addTopLevelItems(items);
}

QTreeWidgetItem *TResultListView::itemOf(qsizetype row, bool checkBox) const
{
    auto *item = new ResultRowItem(m_table, row);
    // An item without a check state shows no box, so other rows are left unset. The item is not in
    // the view yet, so setting the state does not call keepCheckMark().
    if (checkBox)
        item->setCheckState(0, m_table.rows[row].checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// A check mark the user sets or clears reaches the kept table.
void TResultListView::keepCheckMark(QTreeWidgetItem *item, int column)
{
    const int index = indexOfTopLevelItem(item);
    // A change in another column is no check mark, and the index is -1 for an item that is not at
    // top level.
    if (column == 0 && index >= 0 && index < m_table.rows.size())
        m_table.rows[index].checked = item->checkState(0) == Qt::Checked;
}

ResultTable TResultListView::table() const
{
    ResultTable result = m_table;
    for (int column = 0; column < result.columns.size(); ++column)
        result.columns[column].width = columnWidth(column);
    return result;
}

int TResultListView::columnTag(int column) const
{
    return column >= 0 && column < m_table.columns.size() ? m_table.columns[column].tag : 0;
}

int TResultListView::trailingRowCount() const
{
    return ResultSorting::trailingRowCount(m_table);
}

void TResultListView::setChecked(int first, int last, bool checked)
{
    // With the signals blocked keepCheckMark() does not run, so the loop writes the table itself.
    const QSignalBlocker oneUpdateOfTheTable(this);
    // The range is cut to the rows present, so -3 starts at 0. It does not stop at the trailing
    // rows, which would get a box too.
    for (int index = std::max(first, 0); index <= last && index < topLevelItemCount(); ++index) {
        topLevelItem(index)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        m_table.rows[index].checked = checked;
    }
}

void TResultListView::fitColumnWidths()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}
