#include "reports/ResultListView.h"

#include "widgets/AnfragenImageList.h"

#include <QHeaderView>

namespace {

constexpr int DataRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;

Qt::Alignment alignmentOf(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

int alignmentValue(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

// The image index stays readable beside the picture it shows.
void setImage(QTreeWidgetItem *item, int column, int image, const QList<QPixmap> &images)
{
    item->setData(column, ImageRole, image);
    if (image >= 0 && image < images.size())
        item->setIcon(column, images[image]);
}

} // namespace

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
}

void TResultListView::showTable(const ResultTable &table)
{
    clear();
    m_checkBoxes = table.checkBoxes;
    m_sumRows = table.sumRows;
    m_tags.clear();
    m_alignments.clear();
    QStringList captions;
    for (const ResultColumn &column : table.columns) {
        captions << column.caption;
        m_tags << column.tag;
        m_alignments << column.alignment;
    }
    setColumnCount(static_cast<int>(captions.size()));
    setHeaderLabels(captions);
    for (int column = 0; column < table.columns.size(); ++column) {
        setColumnWidth(column, table.columns[column].width);
        headerItem()->setTextAlignment(column, alignmentOf(m_alignments[column]));
    }
    const QList<QPixmap> &images = AnfragenImageList();
    for (const ResultRow &row : table.rows) {
        auto *item = new QTreeWidgetItem(this, QStringList{row.caption} + row.subItems);
        item->setData(0, DataRole, row.data);
        setImage(item, 0, row.imageIndex, images);
        for (int sub = 0; sub < row.subItemImages.size(); ++sub)
            setImage(item, sub + 1, row.subItemImages[sub], images);
        if (m_checkBoxes)
            item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        for (int column = 0; column < m_alignments.size(); ++column)
            item->setTextAlignment(column, alignmentOf(m_alignments[column]));
    }
}

ResultTable TResultListView::table() const
{
    ResultTable result;
    result.checkBoxes = m_checkBoxes;
    result.sumRows = m_sumRows;
    for (int column = 0; column < columnCount(); ++column)
        result.columns << ResultColumn{headerItem()->text(column), columnWidth(column), columnTag(column),
                                       alignmentValue(Qt::Alignment(headerItem()->textAlignment(column)))};
    for (int index = 0; index < topLevelItemCount(); ++index) {
        const QTreeWidgetItem *item = topLevelItem(index);
        ResultRow row;
        row.caption = item->text(0);
        for (int column = 1; column < columnCount(); ++column)
            row.subItems << item->text(column);
        row.data = item->data(0, DataRole).toLongLong();
        row.imageIndex = item->data(0, ImageRole).toInt();
        for (int column = 1; column < columnCount(); ++column) {
            const QVariant image = item->data(column, ImageRole);
            if (image.isValid())
                row.subItemImages << image.toInt();
        }
        row.checked = m_checkBoxes && item->checkState(0) == Qt::Checked;
        result.rows << row;
    }
    return result;
}

int TResultListView::columnTag(int column) const
{
    return column >= 0 && column < m_tags.size() ? m_tags[column] : 0;
}

void TResultListView::setChecked(int first, int last, bool checked)
{
    for (int index = std::max(first, 0); index <= last && index < topLevelItemCount(); ++index)
        topLevelItem(index)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TResultListView::fitColumnWidths()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}
