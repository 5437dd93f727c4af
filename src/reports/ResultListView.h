#pragma once

#include "reports/ResultTable.h"

#include <QTreeWidget>

// A result list of the report form: report style, read-only, whole rows selected, flat and
// without border. It shows a result table and keeps it: a row's cells and data are read from the
// table, only the check marks and column widths change in the view.
class TResultListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TResultListView(QWidget *parent = nullptr);

    // Fills the view once: the items are made apart from it and added in one call. Every column is
    // at least as wide as its header; the trailing rows carry no check box.
    void showTable(ResultTable table);
    // The table as the view shows it now, check marks and column widths included.
    ResultTable table() const;
    int columnTag(int column) const;
    // The rows below the data rows.
    int trailingRowCount() const;

    // Sets (or clears) the check mark of the rows from first to last.
    void setChecked(int first, int last, bool checked);
    // Every column as wide as its widest entry.
    void fitColumnWidths();

private:
    QTreeWidgetItem *itemOf(qsizetype row, bool checkBox) const;
    void keepCheckMark(QTreeWidgetItem *item, int column);

    ResultTable m_table;
};
