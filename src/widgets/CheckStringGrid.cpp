/*
 * Combines a list of field definitions with a single line edit that is moved from cell to cell.
 * Selecting a text cell lays the edit over it without focus, the first key hands it the keyboard,
 * and leaving the edit or scrolling takes its text through the model's check into the cell. Check
 * boxes have no editor: a click rewrites the cell's text directly. m_editedCell ties the edit to
 * its cell and is cleared before anything is stored.
 */
#include "widgets/CheckStringGrid.h"

#include "platform/CommandConnect.h"
#include "widgets/CheckGridDelegate.h"
#include "widgets/GridCellEditor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <utility>

namespace {

constexpr int DefaultRowHeight = 16;
const QString Checked = QStringLiteral("1");
const QString Unchecked = QStringLiteral("0");

// Keys that type into the edit once it has the focus, as their characters would.
bool typesText(const QKeyEvent &event)
{
    // Backspace is named because its text is a control character, as is that of Return or Tab,
    // which therefore stay with the grid.
    return event.key() == Qt::Key_Backspace || (!event.text().isEmpty() && event.text().at(0).isPrint());
}

} // namespace

TCheckStringGrid::TCheckStringGrid(QWidget *parent)
    : StringGrid(new StringGridModel(1, 2), parent), m_editor(new GridCellEditor(viewport()))
{
    setFixedCols(0);
    setDefaultRowHeight(DefaultRowHeight);
    // Also creates the first field definition, so that definitions and columns agree from the
    // start.
    setColCount(1);
    setItemDelegate(new CheckGridDelegate(*this, this));
    m_editor->setGeometry(0, 0, 0, 0);
    m_editor->hide();
    connectCommand(m_editor, &GridCellEditor::editExit, this, &TCheckStringGrid::onEditExit);
    // The edit sits at fixed viewport coordinates, so scrolling would move its cell away beneath
    // it; the entry is finished instead.
    connectCommand(verticalScrollBar(), &QScrollBar::valueChanged, this, &TCheckStringGrid::onEditExit);
    connectCommand(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TCheckStringGrid::onEditExit);
}

TCheckStringGrid::~TCheckStringGrid()
{
    // The edit may lose the focus while the base classes tear down: it must not reach this part.
    disconnect(m_editor, nullptr, this, nullptr);
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
    disconnect(horizontalScrollBar(), nullptr, this, nullptr);
}

bool TCheckStringGrid::isTicked(const QString &text)
{
    return text == Checked;
}

const FieldDef *TCheckStringGrid::field(int col) const
{
    return col >= 0 && col < m_fields.size() ? &m_fields[col] : nullptr;
}

void TCheckStringGrid::setFields(const QList<FieldDef> &fields)
{
    m_fields = fields;
    setColCount(int(fields.size()));
}

void TCheckStringGrid::setField(int col, const FieldDef &field)
{
    if (!this->field(col))
        return;
    m_fields[col] = field;
    showFieldNames();
}

void TCheckStringGrid::setColCount(int count)
{
    m_fields = resizedFieldDefs(m_fields, count);
    // Takes the size of the resized list, not count, because the two can differ: an empty list
    // still gives one column.
    StringGrid::setColCount(int(m_fields.size()));
    showFieldNames();
}

QLineEdit *TCheckStringGrid::cellEditor() const
{
    return m_editor;
}

// Refusing a cell here also keeps clicks from toggling it, since toggleCheckUnder acts on the
// current cell alone.
bool TCheckStringGrid::selectCell(int col, int row)
{
    if (row <= 0)
        return false;
    const FieldDef *definition = field(col);
    if (definition && definition->readOnly)
        return false;
    if (isTextColumn(col))
        layEditorOver({col, row}, false);
    return true;
}

bool TCheckStringGrid::commitOpenEditor()
{
    // With no cell under edit there is nothing the model could refuse, so the answer is true.
    return !m_editedCell.isValid() || onEditExit();
}

void TCheckStringGrid::keyPressEvent(QKeyEvent *event)
{
    const GridCoord current = currentCell();
    if (current.isValid() && isTextColumn(current.col)) {
        // A key reaching the grid while its edit over the cell holds typed text goes on with it.
        if (m_editedCell == current && m_editor->isVisible() && m_editor->isModified())
            m_editor->setFocus();
        else
            layEditorOver(current, true);
        if (typesText(*event)) {
            // The key arrived at the grid before the edit had the focus, so it is passed on by
            // hand or the first character would be lost.
            QCoreApplication::sendEvent(m_editor, event);
            return;
        }
    }
    StringGrid::keyPressEvent(event);
}

void TCheckStringGrid::mousePressEvent(QMouseEvent *event)
{
    if (m_onMouseDown) {
        m_onMouseDown(*event);
        StringGrid::mousePressEvent(event);
        return;
    }
    // The base class must move the current cell first: the toggle compares the clicked cell with
    // it, so a single click both selects and toggles.
    StringGrid::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        toggleCheckUnder(event->position().toPoint());
}

// The second press of a double click toggles again, as a second click does.
void TCheckStringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_onMouseDown) {
        m_onMouseDown(*event);
        StringGrid::mouseDoubleClickEvent(event);
        return;
    }
    StringGrid::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        toggleCheckUnder(event->position().toPoint());
}

bool TCheckStringGrid::isTextColumn(int col) const
{
    const FieldDef *definition = field(col);
    return definition && !definition->readOnly && definition->dataType == FieldType::Unknown;
}

// Replaces whatever the edit still holds without storing it; storing is left to onEditExit.
void TCheckStringGrid::layEditorOver(const GridCoord &cell, bool withFocus)
{
    m_editor->setGeometry(cellRect(cell.col, cell.row));
    m_editor->setText(this->cell(cell.col, cell.row));
    m_editor->show();
    m_editedCell = cell;
    if (withFocus) {
        m_editor->setFocus();
        m_editor->selectAll();
    }
}

bool TCheckStringGrid::onEditExit()
{
    // Cleared first because moving the focus or hiding the edit may bring another call here; that
    // one finds no valid cell and returns true, so nothing is stored twice.
    const GridCoord edited = std::exchange(m_editedCell, GridCoord{});
    if (m_editor->hasFocus())
        setFocus(); // the grid keeps the keyboard once its edit goes
    m_editor->hide();
    // The edit lies over a cell as soon as it is current: a text left as stored is no entry to check.
    if (!edited.isValid() || m_editor->text() == cell(edited.col, edited.row))
        return true;
    // The model may hand back a different text from the one typed, and that one is stored and
    // reported. On a refusal the cell keeps its old text, and the edit is already hidden.
    const std::optional<QString> text = gridModel().checkedEdit(edited.col, edited.row, m_editor->text());
    if (!text)
        return false;
    setCell(edited.col, edited.row, *text);
    emit cellDataChanged(edited.col, edited.row, *text);
    return true;
}

void TCheckStringGrid::toggleCheckUnder(const QPoint &viewportPos)
{
    const GridCoord clicked = cellAt(viewportPos);
    const FieldDef *definition = field(clicked.col);
    // A click beside the cells or on one that refused selection fails these tests and changes
    // nothing.
    if (!clicked.isValid() || clicked != currentCell() || !definition || definition->readOnly ||
        definition->dataType != FieldType::Boolean)
        return;
    // Any text but "1" counts as unticked, so an empty cell becomes "1" on its first click and "0"
    // on the next.
    const QString text = isTicked(cell(clicked.col, clicked.row)) ? Unchecked : Checked;
    setCell(clicked.col, clicked.row, text);
    emit cellDataChanged(clicked.col, clicked.row, text);
}

void TCheckStringGrid::showFieldNames()
{
    QStringList names;
    for (const FieldDef &definition : m_fields)
        names.append(definition.name);
    gridModel().setTitleOverrides(names);
    // Data cells need the repaint as well as the titles, because the delegate reads type and
    // background from the definitions.
    viewport()->update();
}
