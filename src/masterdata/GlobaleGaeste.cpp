/*
 * Edits named types with two flags each in a grid and offers the same names in a combo box. The
 * grid is the source: setRows fills both, and later additions, removals and edits change the cells
 * first and then call FillGuestPersontype, which rebuilds the combo box from them. Combo index i
 * therefore belongs to grid row i + 1, below the title row. The caller reads the outcome through
 * rows and defaultType.
 */
#include "masterdata/GlobaleGaeste.h"

#include "ui_GlobaleGaeste.h"

#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "widgets/CheckStringGrid.h"

#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int ColumnCount = 3;
constexpr int NameColumn = 0;
constexpr int RowHeight = 18;
// The title row and one data row, the least the grid is given.
constexpr int InitialRows = 2;
const int ColumnWidths[ColumnCount] = {172, 81, 103};
const QString NoFlag = QStringLiteral("0");

} // namespace

TGlobaleGaeste::TGlobaleGaeste(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TGlobaleGaeste>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    connectCommand(m_ui->btnAdd, &QPushButton::clicked, this, &TGlobaleGaeste::btnAddClick);
    connectCommand(m_ui->btnDrop, &QPushButton::clicked, this, &TGlobaleGaeste::btnDropClick);
    connectCommand(m_ui->sg, &TCheckStringGrid::cellDataChanged, this, &TGlobaleGaeste::sgSetEditText);
    // The choice of the main guest's type follows the names while they are typed.
    connectCommand(m_ui->sg->cellEditor(), &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited brings just the text, so the cell comes from the grid; without a valid one
        // there is nowhere to write.
        const GridCoord edited = m_ui->sg->editedCell();
        if (edited.isValid())
            sgSetEditText(edited.col, edited.row, text);
    });
    FormCreate();
    centreOverMainWindow(*this);
}

TGlobaleGaeste::~TGlobaleGaeste() = default;

void TGlobaleGaeste::FormCreate()
{
    TCheckStringGrid &grid = *m_ui->sg;
    grid.setFields({{QStringLiteral("Bezeichnung, ignorieren in"), FieldType::Unknown},
                    {QStringLiteral("Kurtaxe"), FieldType::Boolean},
                    {QStringLiteral("Preisklasse"), FieldType::Boolean}});
    grid.setDefaultRowHeight(RowHeight);
    for (int col = 0; col < ColumnCount; ++col)
        grid.setColWidth(col, ColumnWidths[col]);
    grid.setRowCount(InitialRows);
}

TCheckStringGrid *TGlobaleGaeste::sg() const
{
    return m_ui->sg;
}

QComboBox *TGlobaleGaeste::GuestPersontype() const
{
    return m_ui->GuestPersontype;
}

// Three types give four grid rows, an empty list still two, with a blank row and an empty combo
// box. The choice is reset, so chooseDefault has to be called afterwards.
void TGlobaleGaeste::setRows(const QList<QStringList> &rows)
{
    TCheckStringGrid &grid = *m_ui->sg;
    // The grid keeps one data row below its title row, also for an empty list.
    grid.setRowCount(std::max(int(rows.size()) + 1, InitialRows));
    if (rows.isEmpty())
        writeRow(1, {QString(), NoFlag, NoFlag});
    m_ui->GuestPersontype->clear();
    for (int i = 0; i < rows.size(); ++i) {
        writeRow(i + 1, rows[i]);
        m_ui->GuestPersontype->addItem(rows[i].value(NameColumn));
    }
    // Qt selects the first item added to an empty combo box by itself; this takes that back.
    m_ui->GuestPersontype->setCurrentIndex(-1);
    grid.setCurrentCell(NameColumn, 1);
}

void TGlobaleGaeste::chooseDefault(const QString &name)
{
    // findText returns -1 for an unknown name, which leaves nothing chosen.
    m_ui->GuestPersontype->setCurrentIndex(m_ui->GuestPersontype->findText(name, Qt::MatchExactly));
}

// The blank row is not left out: after an empty list the result is one row with an empty name.
QList<QStringList> TGlobaleGaeste::rows() const
{
    QList<QStringList> texts;
    for (int row = 1; row < m_ui->sg->rowCount(); ++row)
        texts << m_ui->sg->rowTexts(row);
    return texts;
}

QString TGlobaleGaeste::defaultType() const
{
    return m_ui->GuestPersontype->currentText();
}

void TGlobaleGaeste::CreateCheckBoxes()
{
    // The grid paints a box in every flag cell from its text, so the boxes follow the cells.
    m_ui->sg->viewport()->update();
}

// Clearing the combo box loses the choice, so its index is saved and set again: a renamed type at
// index 1 stays chosen under its new name. If nothing was chosen, the first type becomes the
// choice.
void TGlobaleGaeste::FillGuestPersontype()
{
    QComboBox &choice = *m_ui->GuestPersontype;
    const int chosen = choice.currentIndex();
    choice.clear();
    for (int row = 1; row < m_ui->sg->rowCount(); ++row)
        choice.addItem(m_ui->sg->cell(NameColumn, row));
    choice.setCurrentIndex(chosen < 0 ? 0 : chosen);
}

void TGlobaleGaeste::btnAddClick()
{
    writeRow(m_ui->sg->addRow(), {QString(), NoFlag, NoFlag});
    CreateCheckBoxes();
    FillGuestPersontype();
}

void TGlobaleGaeste::btnDropClick()
{
    TCheckStringGrid &grid = *m_ui->sg;
    // Fewer than three rows means a single data row, which is blanked instead of deleted.
    // Otherwise the lower bound of 1 keeps the title row from being deleted.
    if (grid.rowCount() < 3)
        writeRow(1, {QString(), NoFlag, NoFlag});
    else
        grid.deleteRow(std::max(grid.row(), 1));
    CreateCheckBoxes();
    FillGuestPersontype();
}

// Called on every keystroke too. The cell is written first because FillGuestPersontype reads the
// cells, not the open editor.
void TGlobaleGaeste::sgSetEditText(int col, int row, const QString &text)
{
    m_ui->sg->setCell(col, row, text);
    FillGuestPersontype();
}

void TGlobaleGaeste::writeRow(int row, const QStringList &texts)
{
    // value gives an empty string past the end, so a list with fewer than three texts blanks the
    // remaining cells.
    for (int col = 0; col < ColumnCount; ++col)
        m_ui->sg->setCell(col, row, texts.value(col));
}
