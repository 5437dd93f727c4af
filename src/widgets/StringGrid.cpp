/*
 * Presents a StringGridModel as a table addressed by column and row. Rows are translated through
 * the model's gridRow() and indexOf(), so the row inside a QModelIndex must not be taken for a
 * grid row. Content and counts pass straight to the model, while moves of the current cell and the
 * selection pass through GridSelectionModel, which asks selectCell() and then the optional
 * m_onSelectCell. While an editor is open, edit() makes it report each change of its text, and
 * commitOpenEditor() stores its text and closes it.
 */
#include "widgets/StringGrid.h"

#include "platform/CommandConnect.h"
#include "widgets/DialogFont.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <functional>

namespace {

constexpr int DefaultCount = 5;
constexpr int DefaultRowHeight = 24;
constexpr int DefaultColWidth = 64;

// Lets a cell become current or selected only when the grid allows it, whatever moves there:
// a click, a drag, a key or code.
class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(QAbstractItemModel *model, std::function<bool(const QModelIndex &)> allows, QObject *parent)
        : QItemSelectionModel(model, parent), m_allows(std::move(allows))
    {
    }

    void setCurrentIndex(const QModelIndex &index, SelectionFlags command) override
    {
        // An invalid index passes, so the current cell can still be cleared.
        if (index.isValid() && !m_allows(index))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    void select(const QItemSelection &selection, SelectionFlags command) override
    {
        QItemSelection allowed;
        for (const QModelIndex &index : selection.indexes()) {
            if (m_allows(index))
                allowed.select(index, index);
        }
        // If every cell was refused, an empty selection with a clearing command would wipe the
        // present one. A request that was empty from the start goes through, as that is a way to
        // clear.
        if (allowed.isEmpty() && !selection.isEmpty())
            return;
        QItemSelectionModel::select(allowed, command);
    }
    using QItemSelectionModel::select;

private:
    std::function<bool(const QModelIndex &)> m_allows;
};

} // namespace

// Starts as a 5 by 5 grid whose column 0 is fixed and so cannot be selected.
StringGrid::StringGrid(QWidget *parent) : StringGrid(new StringGridModel(DefaultCount, DefaultCount), parent)
{
    setFixedCols(1);
}

StringGrid::StringGrid(StringGridModel *model, QWidget *parent) : QTableView(parent), m_model(model)
{
    // The grid becomes the model's parent and deletes it along with itself.
    m_model->setParent(this);
    setModel(m_model);
    // Has to follow setModel(), which installs a selection model of its own and would replace this
    // one.
    setSelectionModel(new GridSelectionModel(
        m_model,
        [this](const QModelIndex &index) {
            const int col = index.column();
            const int row = m_model->gridRow(index);
            // The callback is asked only about cells that selectCell() has let through.
            return selectCell(col, row) && (!m_onSelectCell || m_onSelectCell(col, row));
        },
        this));
    setUpView();
    connectCommand(m_model, &StringGridModel::cellEdited, this, &StringGrid::cellEdited);
    // The header is shown only with at least one fixed row, and this is checked again at each
    // model reset.
    connectCommand(m_model, &StringGridModel::modelReset, this,
            [this] { horizontalHeader()->setVisible(m_model->fixedRows() > 0); });
}

void StringGrid::setUpView()
{
    setFont(dialogFont());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // The style's own minimum could be larger and would keep small row heights and column widths
    // from taking effect.
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultSectionSize(DefaultColWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setDefaultRowHeight(DefaultRowHeight);
}

QString StringGrid::cell(int col, int row) const
{
    return m_model->cells().cell(col, row);
}

void StringGrid::setCell(int col, int row, const QString &text)
{
    m_model->setCell(col, row, text);
}

QStringList StringGrid::rowTexts(int row) const
{
    return m_model->cells().rowTexts(row);
}

void StringGrid::setRowTexts(int row, const QStringList &texts)
{
    m_model->setRowTexts(row, texts);
}

void StringGrid::setRowsTexts(int firstRow, const QList<QStringList> &rows)
{
    m_model->setRowsTexts(firstRow, rows);
}

QStringList StringGrid::colTexts(int col) const
{
    return m_model->cells().colTexts(col);
}

int StringGrid::colCount() const
{
    return m_model->cells().colCount();
}

void StringGrid::setColCount(int count)
{
    m_model->setColCount(count);
}

int StringGrid::rowCount() const
{
    return m_model->cells().rowCount();
}

void StringGrid::setRowCount(int count)
{
    m_model->setRowCount(count);
}

int StringGrid::fixedRows() const
{
    return m_model->fixedRows();
}

void StringGrid::setFixedRows(int count)
{
    m_model->setFixedRows(count);
}

int StringGrid::fixedCols() const
{
    return m_model->fixedCols();
}

void StringGrid::setFixedCols(int count)
{
    m_model->setFixedCols(count);
}

int StringGrid::addRow()
{
    // Rows count from 0, so the old count is the new row's number: after 5 rows comes row 5.
    const int row = rowCount();
    insertRow(row);
    return row;
}

void StringGrid::insertRow(int row)
{
    m_model->insertRow(row);
}

void StringGrid::deleteRow(int row)
{
    m_model->deleteRow(row);
}

int StringGrid::col() const
{
    return currentCell().col;
}

int StringGrid::row() const
{
    return currentCell().row;
}

GridCoord StringGrid::currentCell() const
{
    return coordOf(currentIndex());
}

void StringGrid::setCurrentCell(int col, int row)
{
    // A cell without a valid index is ignored, and one the selection model refuses leaves the
    // current cell where it was.
    const QModelIndex index = m_model->indexOf(col, row);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

GridCoord StringGrid::cellAt(const QPoint &viewportPos) const
{
    return coordOf(indexAt(viewportPos));
}

GridCoord StringGrid::coordOf(const QModelIndex &index) const
{
    // A default GridCoord stands for no cell, as when nothing is current or the point lies outside
    // the cells.
    return index.isValid() ? GridCoord{index.column(), m_model->gridRow(index)} : GridCoord{};
}

QRect StringGrid::cellRect(int col, int row) const
{
    return visualRect(m_model->indexOf(col, row));
}

int StringGrid::defaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void StringGrid::setDefaultRowHeight(int height)
{
    // The header takes the same height as the rows, so it looks like one of them.
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

int StringGrid::colWidth(int col) const
{
    return columnWidth(col);
}

void StringGrid::setColWidth(int col, int width)
{
    setColumnWidth(col, width);
}

void StringGrid::leaveRightEdgeFree(int width)
{
    m_freeRightEdge = width;
    updateGeometries();
}

// The table sets its viewport's margins anew for its headers at every layout; the free edge is
// set again beside them.
void StringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    QMargins margins = viewportMargins();
    if (margins.right() == m_freeRightEdge)
        return;
    // Only the right margin is replaced; the others hold the room the base class reserved for the
    // headers.
    margins.setRight(m_freeRightEdge);
    setViewportMargins(margins);
}

bool StringGrid::editing() const
{
    return m_model->editable();
}

void StringGrid::setEditing(bool editing)
{
    // The model is told whether cells may be edited, the triggers decide which user actions open
    // an editor; both have to change together.
    m_model->setEditable(editing);
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                            : QAbstractItemView::NoEditTriggers);
}

bool StringGrid::selectCell(int col, int row)
{
    // With one fixed row and one fixed column, the first cell accepted is 1, 1.
    return row >= fixedRows() && col >= fixedCols();
}

bool StringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The base class creates the editor, so it can be looked up only after this call.
    const bool opened = QTableView::edit(index, trigger, event);
    auto *editor = qobject_cast<QLineEdit *>(indexWidget(index));
    // The property marks an editor as connected; should the same one come up again, each keystroke
    // still emits editTextChanged once.
    if (opened && editor && !editor->property("reportsEditText").toBool()) {
        editor->setProperty("reportsEditText", true);
        // Captured by value, so the signal names the cell at which the editor was opened.
        const GridCoord cell = coordOf(index);
        connectCommand(editor, &QLineEdit::textEdited, this,
                [this, cell](const QString &text) { emit editTextChanged(cell.col, cell.row, text); });
    }
    return opened;
}

bool StringGrid::commitOpenEditor()
{
    // Without an open editor nothing can be refused, so the answer is true.
    QWidget *editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return true;
    // Has to be read before the editor closes and loses the focus.
    const bool hadFocus = editor->hasFocus();
    bool refused = false;
    // The handler writes to a local variable, so the connection must end before this method
    // returns. It is there just for commitData(), which hands the editor's text to the model.
    const QMetaObject::Connection watch =
        connectCommand(m_model, &StringGridModel::editRefused, this, [&refused] { refused = true; });
    commitData(editor);
    disconnect(watch);
    // Closes after a refusal too; the caller learns of that from the false result. NoHint keeps
    // the view from opening an editor in a neighbouring cell.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hadFocus)
        setFocus(); // the grid keeps the keyboard once its editor goes
    return !refused;
}
