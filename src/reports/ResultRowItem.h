#pragma once

#include "reports/ResultTable.h"

#include <QTreeWidgetItem>

// A row of a result list view, read from the table the view keeps: its texts, alignments and
// pictures are looked up when the view asks for them, so that filling a view of thousands of rows
// copies no cell and sets no value per cell. Only the check mark lives in the item. A value set on
// the item itself stands before the table's.
class ResultRowItem : public QTreeWidgetItem {
public:
    // The table must outlive the item.
    ResultRowItem(const ResultTable &table, qsizetype row);

    QVariant data(int column, int role) const override;

    // The alignment of a column's cells and header: 0 left, 1 right, 2 centred.
    static Qt::Alignment alignmentOf(int columnAlignment);

private:
    QVariant tableData(int column, int role) const;

    const ResultTable &m_table;
    qsizetype m_row;
};
