#pragma once

#include "reports/ResultTable.h"

#include <QTreeWidget>

// A result list of the report form: report style, read-only, whole rows selected, flat and
// without border. It shows a result table; a column's tag and a row's data stay readable.
class TResultListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TResultListView(QWidget *parent = nullptr);

    void showTable(const ResultTable &table);
    // The table as the view holds it now, check marks included.
    ResultTable table() const;
    int columnTag(int column) const;

    // Sets (or clears) the check mark of the rows from first to last.
    void setChecked(int first, int last, bool checked);
    // Every column as wide as its widest entry.
    void fitColumnWidths();

private:
    QList<int> m_tags;
    QList<int> m_alignments;
    bool m_checkBoxes = false;
    bool m_sumRows = false;
};
