/*
 * Answers the view's requests for one row by looking into the shared table on demand. data() asks
 * the item's own values first and turns to tableData() for what they leave open.
 */
#include "reports/ResultRowItem.h"

#include "widgets/AnfragenImageList.h"

#include <QIcon>

ResultRowItem::ResultRowItem(const ResultTable &table, qsizetype row)
    : m_table(table), m_row(row)
{
}

Qt::Alignment ResultRowItem::alignmentOf(int columnAlignment)
{
    switch (columnAlignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QVariant ResultRowItem::data(int column, int role) const
{
    const QVariant own = QTreeWidgetItem::data(column, role);
    // The check state is kept by the base class, so it is found here and tableData() has no case
    // for it.
    return own.isValid() ? own : tableData(column, role);
}

QVariant ResultRowItem::tableData(int column, int role) const
{
    // The limits are read at the time of the call, because the table can change after the item was
    // made.
    if (column < 0 || column >= m_table.columns.size() || m_row >= m_table.rows.size())
        return {};
    const ResultRow &row = m_table.rows[m_row];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return column == 0 ? row.caption : row.subItems.value(column - 1);
    case Qt::TextAlignmentRole:
        return static_cast<int>(alignmentOf(m_table.columns[column].alignment));
    case Qt::DecorationRole: {
        // -1 means no picture and also covers a row with too few image entries; the invalid
        // variant then leaves the cell without an icon.
        const int image = column == 0 ? row.imageIndex : row.subItemImages.value(column - 1, -1);
        const QList<QPixmap> &images = AnfragenImageList();
        return image >= 0 && image < images.size() ? QVariant(QIcon(images[image])) : QVariant();
    }
    default:
        return {};
    }
}
