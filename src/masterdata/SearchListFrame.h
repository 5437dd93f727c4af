#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class KxSQL;
class LabeledEdit;
class QComboBox;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
class QWidget;
class StringGrid;
struct WorkstationSettings;

// The controls every search-as-you-type master-data list has, found in its form.
struct SearchListControls {
    LabeledEdit &search;
    QComboBox &method;
    QComboBox &order;
    QPushButton &sort;
    StringGrid &grid;
    QScrollBar &scroll;
    QProgressBar &progress;
};

// What the guest list and the rental-object list share: the search condition built at every change
// of the search text, the rules by which a search without hits takes back what is typed, the order
// column and direction, the column titles choosing the searched column, the scroll bar kept in step
// with the grid's current row, the filling of the grid with its progress, and the first load a
// quarter second after the frame was made.
class SearchListFrame : public QObject {
    Q_OBJECT
public:
    SearchListFrame(QWidget &frame, const SearchListControls &controls, KxSQL &sql,
                    const WorkstationSettings &settings);

    // The searched column of a "In:" item.
    std::function<QString(int item)> searchColumn;
    // The order column of a "Sortieren nach:" item.
    std::function<QString(int item)> orderColumn;
    // The "In:" item a press on a column title chooses; -1 chooses none.
    std::function<int(int col)> titleItem;
    // Runs the list statement and fills the grid.
    std::function<void()> reload;

    bool noHits() const { return m_noHits; }
    const QString &whereClause() const { return m_whereClause; }
    void dropCondition() { m_whereClause.clear(); }
    // The order column; the default until a "Sortieren nach:" choice sets another.
    const QString &orderField(const QString &defaultField);
    const QString &sortDirection() const { return m_sortDirection; }
    // The row and column of the last left press on the grid: row 0 the titles, -1 below the rows.
    int clickRow() const { return m_clickRow; }

    // Fills the grid with the titles and the rows of a load, or with one empty row after the
    // message when there are none, which also sets noHits. Then the search field has the focus.
    void fill(const QStringList &titles, const QList<QStringList> &rows, const QString &noRowsMessage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The search field as a key arrives in it (before the text changes) and as its text changes.
    void keyPressed(QChar key);
    void textChanged();
    void firstLoad();
    void sortClicked();
    void orderChosen();
    void gridPressed(int col, int row, bool leftButton);
    void writeTitles(const QStringList &titles);

    QWidget &m_frame;
    SearchListControls m_controls;
    KxSQL &m_sql;
    const WorkstationSettings &m_settings;
    QTimer *m_t1;
    QString m_whereClause;
    QString m_orderField;
    QString m_sortDirection = QStringLiteral(" ASC");
    bool m_noHits = false;
    QChar m_lastKey;
    int m_clickCol = -1;
    int m_clickRow = -1;
};
