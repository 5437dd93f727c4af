/*
 * Edits one price class in two parts: the class's own fields, moved to and from the form through
 * the binding, and a grid that lists the seasons of the shown year. The caller sets mode and
 * priceClassId before loadPriceClass(); a timer lists the first year, and a change of year lists
 * another. Row n of the grid shows entry n - 1 of rowSeasons, a rule that saving, copying and the
 * detail dialog all build on. Prices are typed in a single edit laid over the grid, and
 * takeEditedPrice() ends that typing before prices are gathered for storing.
 */
#include "pricing/PreisklassenBearbeiten.h"

#include "ui_PreisklassenBearbeiten.h"

#include "app/AppConstants.h"
#include "db/DBAdapter.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/SystemMainForm.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "pricing/BoundControls.h"
#include "pricing/PreisklassenEinstellung.h"
#include "platform/TypedNumber.h"
#include "pricing/PriceClassEditor.h"
#include "pricing/ValueListControls.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/GridCellEditor.h"
#include "widgets/ModalDialog.h"
#include "widgets/OpenGridEditors.h"
#include "widgets/TypedNumberCheck.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Both indexes count from 0 in the order of the titles the constructor writes into row 0:
// "Grundpreis" is the fifth title, the button column the sixth.
constexpr int PriceColumn = 4;
constexpr int ButtonColumn = 5;
const QString ButtonText = QStringLiteral("Bearbeiten");

// The face of the "Bearbeiten" button, raised or pressed.
QPixmap buttonFace(bool pressed)
{
    QPixmap face(121, 15);
    QPainter painter(&face);
    QLinearGradient gradient(0, 0, 0, 15);
    const QColor light(0xF4, 0xF6, 0xFA);
    const QColor dark(0xC8, 0xD0, 0xDC);
    // The pressed face runs the same two colours the other way round, which makes it look sunk.
    gradient.setColorAt(0, pressed ? dark : light);
    gradient.setColorAt(1, pressed ? light : dark);
    painter.fillRect(face.rect(), gradient);
    painter.setPen(QColor(0x7F, 0x8C, 0x9D));
    // A one-pixel pen draws a rectangle one pixel past its width and height, so the 121 by 15 face
    // is outlined as 120 by 14; otherwise the right and bottom edges would fall outside the
    // picture.
    painter.drawRect(face.rect().adjusted(0, 0, -1, -1));
    return face;
}

// Draws NSA as the editor wants it: the "Bearbeiten" cells as buttons, the others as plain text,
// black on white or white on black when selected.
class SeasonGridDelegate : public QStyledItemDelegate {
public:
    // The pictures are copied, but the editor is held by reference and asked for its press state
    // at each paint. The editor must therefore outlive the delegate, and whoever changes that
    // state has to repaint the grid.
    SeasonGridDelegate(const TPreisklassenBearbeiten &editor, QPixmap raised, QPixmap pressed, QObject *parent)
        : QStyledItemDelegate(parent), m_editor(editor), m_raised(std::move(raised)), m_pressed(std::move(pressed))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        // Model rows leave out the title row while pressedRow counts it: model row 0 is grid row
        // 1.
        const int gridRow = index.row() + 1; // the title row is the header
        // The view hands the same painter on to other cells, so clip, pen and background mode are
        // put back by the restore at the end.
        painter->save();
        painter->setClipRect(cell);
        if (index.column() == ButtonColumn) {
            const bool down =
                m_editor.buttonPressed && m_editor.pressedCol == ButtonColumn && m_editor.pressedRow == gridRow;
            painter->drawPixmap(cell, down ? m_pressed : m_raised);
            painter->setPen(Qt::black);
            // Pixel 2,2 lies inside the outline, so the opaque backing of the label takes a colour
            // of the face and not that of the frame.
            painter->setBackground(QColor(m_raised.toImage().pixel(2, 2)));
            painter->setBackgroundMode(Qt::OpaqueMode);
            // A pressed label sits one pixel lower, at 2 instead of 1, to follow the sunk face.
            const QPoint at = cell.topLeft() + QPoint(50, down ? 2 : 1);
            painter->drawText(QRect(at, cell.bottomRight()), Qt::AlignLeft | Qt::AlignTop, ButtonText);
        } else {
            const bool selected = option.state & QStyle::State_Selected;
            painter->fillRect(cell, selected ? Qt::black : Qt::white);
            painter->setPen(selected ? Qt::white : Qt::black);
            painter->drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        }
        painter->restore();
    }

private:
    const TPreisklassenBearbeiten &m_editor;
    QPixmap m_raised;
    QPixmap m_pressed;
};

QStringList calculationItems()
{
    return {QStringLiteral("auf Tagespreis"), QStringLiteral("prozentual auf Tagespreis"),
            QStringLiteral("auf Mietwert"), QStringLiteral("prozentual auf Mietwert")};
}

} // namespace

TPreisklassenBearbeiten::TPreisklassenBearbeiten(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids,
                                                 TAppGlobals &globals, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TPreisklassenBearbeiten>()),
      m_editor(std::make_unique<PriceClassEditor>(sql, dictionary, ids)), m_sql(sql), m_dictionary(dictionary),
      m_globals(globals)
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    m_ui->TabSheet1->setTabVisible(m_ui->TabSheet1->indexOf(m_ui->TabSonderpreise), false);

    m_ui->EFPC_PRICECLASS_TYPE->setItems({QStringLiteral("Tagespreis"), QStringLiteral("Pauschalpreis"),
                                          QStringLiteral("Tagespreis pro Person"),
                                          QStringLiteral("Pauschalpreis pro Person")});
    m_ui->RadioGroup1->setItems({QStringLiteral("Tage am Ende der Buchung abziehen"),
                                 QStringLiteral("Tage vom Anfang der Buchung abziehen"),
                                 QStringLiteral("Durchschnittspreis errechnen und Tagwert abziehen")});
    for (RadioGroup *group :
         {m_ui->EFPC_ADDCHARGE_STAY_CALC, m_ui->EFPC_ADDCHARGE_OCCUP_CALC, m_ui->EFPC_DISCOUNT_STAY_CALC,
          m_ui->EFPC_DISCOUNT_OCCUP_CALC, m_ui->EFPC_DISCOUNT_EARLYBOOK_CALC, m_ui->EFPC_DISCOUNT_LASTMINUTE_CALC})
        group->setItems(calculationItems());
    // All radio groups of the form, RadioGroup1 included, start on their first choice once their
    // items are in; loading a stored class comes later and can replace it.
    for (RadioGroup *group : findChildren<RadioGroup *>())
        group->setItemIndex(0);

    using ValueListControls::Rows;
    using Kind = TypedNumber::Kind;
    // The pair of number kinds stands for the key column first and the value column second. The
    // person lists pass std::nullopt for their keys, which are no typed numbers but are filled in
    // by loadPriceClass().
    const auto list = [](ValueListEditor *editor, const char *key, const char *value, Rows rows,
                         ValueListControls::Numbers numbers) {
        ValueListControls::setUp(*editor, QString::fromUtf8(key), QString::fromUtf8(value), rows, numbers);
    };
    const ValueListControls::Numbers daysToPrice{Kind::Count, Kind::Amount};
    const ValueListControls::Numbers daysToRule{Kind::Count, Kind::Decimal};
    list(m_ui->EFPC_FLATPRICE_DAY_VAL, "Pauschalpreis ab Tage", "Preis", Rows::Editable, daysToPrice);
    list(m_ui->EFPC_FLATPRICE_PERSON_VAL, "Person", "Preis", Rows::Editable, {std::nullopt, Kind::Amount});
    list(m_ui->EFPC_BOOKPAYLESS_VAL, "X Tage buchen", "Y Tage bezahlen", Rows::EditableWithEmptyRow,
         {Kind::Count, Kind::Count});
    list(m_ui->EFPC_ADDCHARGE_STAY_VAL, "Aufenthalte kürzer als Tage", "Aufpreis", Rows::EditableWithEmptyRow,
         daysToRule);
    list(m_ui->EFPC_ADDCHARGE_OCCUP_VAL, "Reisender", "Wert", Rows::Fixed, {std::nullopt, Kind::Decimal});
    list(m_ui->EFPC_DISCOUNT_STAY_VAL, "Aufenthalte länger als Tage", "Rabatt", Rows::EditableWithEmptyRow,
         daysToRule);
    list(m_ui->EFPC_DISCOUNT_OCCUP_VAL, "Reisender", "Wert", Rows::Fixed, {std::nullopt, Kind::Decimal});
    list(m_ui->EFPC_DISCOUNT_EARLYBOOK_VAL, "Tage vor Anreise", "Rabatt", Rows::EditableWithEmptyRow, daysToRule);
    list(m_ui->EFPC_DISCOUNT_LASTMINUTE_VAL, "Last Minute ab Tage", "Rabatt", Rows::EditableWithEmptyRow,
         daysToRule);

    QPalette maroon = m_ui->Label4->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    m_ui->Label4->setPalette(maroon);
    m_ui->Panel1->setBackgroundRole(QPalette::Button);

    // Must come before the delegate is made further down, since that copies the pixmaps of Image1
    // and Image2 as they are at that moment.
    makeButtonPictures();
    StringGrid &grid = *m_ui->NSA;
    grid.setColCount(6);
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    // One title row and one blank row, the same smallest size loadYear() keeps for a year without
    // seasons.
    grid.setRowCount(2);
    grid.setEditing(false);
    grid.setDefaultRowHeight(16);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setRowTexts(0,
                     {QStringLiteral("Saison"), QStringLiteral("Name"), QStringLiteral("Start"), QStringLiteral("Ende"),
                      QStringLiteral("Grundpreis"), QStringLiteral("Preisklasse Bearbeiten")});
    const int widths[] = {78, 163, 79, 73, 123, 148};
    for (int col = 0; col < 6; ++col)
        grid.setColWidth(col, widths[col]);
    grid.setItemDelegate(new SeasonGridDelegate(*this, m_ui->Image1->pixmap(), m_ui->Image2->pixmap(), &grid));
    // Mouse events of an item view arrive at its viewport, not at the view itself, so the filter
    // has to sit there to see presses on the button cells.
    grid.viewport()->installEventFilter(this);

    // The caption of this button is the one place the shown year is kept; shownYear() reads it
    // back as a number, and leading zeros do no harm there.
    m_ui->SpeedButton3->setText(
        QStringLiteral("%1").arg(civilDate(Clock::instance().civilSeconds()).year(), 4, 10, QLatin1Char('0')));

    connectCommand(m_ui->SpeedButton1, &QToolButton::clicked, this, &TPreisklassenBearbeiten::SpeedButton1Click);
    connectCommand(m_ui->SpeedButton2, &QToolButton::clicked, this, &TPreisklassenBearbeiten::SpeedButton2Click);
    connectCommand(m_ui->SpeedButton3, &QToolButton::clicked, this, &TPreisklassenBearbeiten::SpeedButton3Click);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TPreisklassenBearbeiten::Button1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TPreisklassenBearbeiten::Button2Click);
    connectCommand(m_ui->GPEdit, &QLineEdit::textChanged, this, &TPreisklassenBearbeiten::GPEditChange);
    connectCommand(m_ui->GPEdit, &GridCellEditor::editExit, this, &TPreisklassenBearbeiten::GPEditExit);
    // The model's row lacks the title row, hence the + 1. An invalid index comes when loadYear()
    // clears the current cell, and opens no edit.
    connectCommand(grid.selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            NSASelectCell(current.column(), current.row() + 1);
    });

    checkTypedNumberFields(typedFields());

    // The first year is not listed here because mode and priceClassId still have their defaults
    // while the constructor runs. The timer can fire only once the event loop runs, which gives
    // the caller room to set them and to call loadPriceClass().
    m_t1 = new QTimer(this);
    m_t1->setObjectName(QStringLiteral("T1"));
    m_t1->setInterval(100);
    connectCommand(m_t1, &QTimer::timeout, this, &TPreisklassenBearbeiten::T1Timer);
    m_t1->start();
}

// Defined here, where Ui and PriceClassEditor are complete types; the header only declares them,
// and the unique_ptr members could not delete them there.
TPreisklassenBearbeiten::~TPreisklassenBearbeiten() = default;

void TPreisklassenBearbeiten::makeButtonPictures()
{
    m_ui->Image1->setPixmap(buttonFace(false));
    m_ui->Image2->setPixmap(buttonFace(true));
}

QLineEdit *TPreisklassenBearbeiten::Edit1() const
{
    return m_ui->Edit1;
}

int TPreisklassenBearbeiten::shownYear() const
{
    return m_ui->SpeedButton3->text().toInt();
}

// Needs mode and priceClassId set. Modes 3 and 4 read the stored row into the controls; if no row
// is found, or for a new class, the controls keep what the constructor gave them. Seasons and
// person types are loaded in each mode, the person lists last, after the row's values.
void TPreisklassenBearbeiten::loadPriceClass()
{
    m_ui->EFPC_ID->setText(QString::number(priceClassId));
    m_editor->setPriceClassId(priceClassId);
    if (mode == 3 || mode == 4) {
        if (const std::optional<FieldMap> row = m_editor->loadClassRow()) {
            BoundControls::load(*this, DBTables::PC, m_dictionary, *row);
            // The special season's name as stored, whatever the width of its column.
            m_ui->EFPC_SPECIAL->setText(row->at(QStringLiteral("SPECIAL")));
        }
    }
    m_editor->loadSeasons();
    for (ValueListEditor *list :
         {m_ui->EFPC_FLATPRICE_PERSON_VAL, m_ui->EFPC_ADDCHARGE_OCCUP_VAL, m_ui->EFPC_DISCOUNT_OCCUP_VAL})
        ValueListControls::fillPersonTypes(*list, m_globals);
}

void TPreisklassenBearbeiten::T1Timer()
{
    // Stopped at once, so the timer serves for the first listing only.
    m_t1->stop();
    loadYear();
}

void TPreisklassenBearbeiten::loadYear()
{
    m_ui->TabSheet1->setFocus();
    // With the list empty, NSASelectCell() turns down each row, so a change of the current cell
    // during the rebuild opens no edit.
    rowSeasons.clear();
    m_ui->GPEdit->hide();
    // -2 stands for no edited cell: from here on GPEditChange() writes nothing into the grid and
    // takeEditedPrice() returns at once.
    editCol = editRow = -2;
    // The cast checks nothing, so the numbers used for mode and the values of
    // PriceClassEditor::Mode have to stay in step.
    const PriceClassEditor::Mode editorMode = static_cast<PriceClassEditor::Mode>(mode);
    const QList<SeasonGridRow> rows = m_editor->yearRows(shownYear(), editorMode, m_ui->EFPC_SPECIAL->text());
    StringGrid &grid = *m_ui->NSA;
    // No current cell survives from the year before: a click on the same cell of the new year must
    // open its price again.
    grid.selectionModel()->clearCurrentIndex();
    // The title row plus one row per season, but at least 2: five seasons give 6 rows, none gives
    // max(2, 1) = 2.
    grid.setRowCount(std::max<int>(2, rows.size() + 1));
    // The one row left may still hold texts of the year before. The button column needs no
    // clearing, as the delegate draws its label from a constant.
    if (rows.isEmpty()) {
        for (int col = 0; col <= PriceColumn; ++col)
            grid.setCell(col, 1, QString());
    }
    // This panel doubles as a flag: while it is hidden the year has seasons, and changeYear(),
    // saveBasePrices() and saveAndClose() go by that to decide whether there are base prices to
    // store.
    m_ui->Panel1->setVisible(rows.isEmpty());
    seasonCounter = 0;
    for (const SeasonGridRow &row : rows) {
        // Counted up before use, so the first season lands in grid row 1, below the titles, while
        // its pointer becomes entry 0 of rowSeasons.
        ++seasonCounter;
        grid.setRowTexts(seasonCounter, {row.caption, row.name, row.start, row.end, row.price, ButtonText});
        rowSeasons.append(row.season);
    }
}

// One list serves both the constructor, which sets up the checks on the fields, and
// saveAndClose(), which has them accepted before storing. A new number field has to be added here
// to get both.
QList<TypedNumberField> TPreisklassenBearbeiten::typedFields() const
{
    using Kind = TypedNumber::Kind;
    const QString over = QStringLiteral("Aufpreis bei Überbelegung");
    const QString under = QStringLiteral("Abzug bei Unterbelegung");
    return {{m_ui->EFPC_DEFAULT_FLAT_PRICE, Kind::Amount, true, QStringLiteral("Pauschalpreis")},
            {m_ui->EFPC_ADDCHARGE_OCCUP_FROM, Kind::Count, true, over},
            {m_ui->EFPC_ADDCHARGE_OCCUP_FROM_VAL, Kind::Decimal, true, over},
            {m_ui->EFPC_DISCOUNT_OCCUP_FROM, Kind::Count, true, under},
            {m_ui->EFPC_DISCOUNT_OCCUP_FROM_VAL, Kind::Decimal, true, under}};
}

bool TPreisklassenBearbeiten::takeEditedPrice()
{
    // True means nothing stands in the way: no cell is being edited, the edit is already hidden,
    // or this call comes from the focus change the method itself causes below.
    if (editCol == -2 || editRow == -2 || m_ui->GPEdit->isHidden() || m_takingPrice)
        return true;
    const TypedNumberField price{m_ui->GPEdit, TypedNumber::Kind::Amount, true, m_ui->NSA->cell(PriceColumn, 0)};
    const QString typed = price.edit->text();
    // Empty when the typed text is refused. Both the text and this answer are taken before the
    // edit is hidden, because reopening it later overwrites what was typed.
    const std::optional<QString> taken = cellTextOfTypedNumber(price, m_priceBeforeEdit);
    // Moving the focus away leaves the edit once more: that end is already being taken.
    m_takingPrice = true;
    if (price.edit->hasFocus())
        m_ui->NSA->setFocus(); // the grid keeps the keyboard once its edit goes
    price.edit->hide();
    // While typing, GPEditChange() copied each raw text into this cell, so it must be overwritten
    // in both cases: with the accepted amount, or with the price from before.
    m_ui->NSA->setCell(editCol, editRow, taken.value_or(m_priceBeforeEdit));
    m_takingPrice = false;
    if (taken)
        return true;
    // The edit opens again on the cell, which shows its price from before the typing.
    const int col = editCol;
    const int row = editRow;
    m_ui->NSA->setCurrentCell(col, row);
    // Called directly as well, because making a cell current that already is current signals no
    // change, and the edit would stay hidden. As the cell is still the edited one, this does not
    // run takeEditedPrice() again.
    NSASelectCell(col, row);
    // Comes last, with the typed text kept from above, since the edit by now shows the old price.
    refuseTypedNumber(price, typed);
    return false;
}

bool TPreisklassenBearbeiten::saveBasePrices()
{
    // A year without seasons has no base prices, which counts as success. isHidden() reads the
    // panel's own state; isVisible() would also be false whenever a window around it is not
    // showing.
    if (!m_ui->Panel1->isHidden())
        return true;
    if (!takeEditedPrice())
        return false;
    QList<BasePrice> prices;
    // Grid rows start at 1 and list entries at 0: with three seasons, rows 1 to 3 are paired with
    // entries 0 to 2.
    for (int r = 1; r <= rowSeasons.size(); ++r)
        prices.append({rowSeasons.at(r - 1)->id, m_ui->NSA->cell(PriceColumn, r)});
    return m_editor->saveBasePrices(prices, m_ui->Edit1->text()) == PriceClassEditor::SaveResult::Saved;
}

bool TPreisklassenBearbeiten::saveAndClose()
{
    // The checks run from left to right and stop at the first refusal, before any control is read
    // for storing. The base price comes first, so that the grid holds an accepted amount and no
    // half-typed text.
    if (!takeEditedPrice() || !commitOpenGridEditors(*this) || !acceptTypedNumbers(typedFields()))
        return false;
    // Set before the columns are gathered, because stored() takes its texts from the form's
    // controls.
    m_ui->EFPC_ID->setText(QString::number(priceClassId));
    const BoundControls::Columns columns = BoundControls::stored(*this, DBTables::PC, m_dictionary);
    QList<BasePrice> prices;
    // For a year without seasons the list stays empty, and saveClass() gets the class's columns
    // alone.
    if (m_ui->Panel1->isHidden()) {
        for (int r = 1; r <= rowSeasons.size(); ++r)
            prices.append({rowSeasons.at(r - 1)->id, m_ui->NSA->cell(PriceColumn, r)});
    }
    if (m_editor->saveClass(columns.names, columns.values, prices, m_ui->Edit1->text()) !=
        PriceClassEditor::SaveResult::Saved)
        return false;
    // Reached only after a successful save, so a failed one leaves the host open. Outside a modal
    // dialog there is nothing to close, and the save still counts.
    if (closeHostOnOk) {
        if (ModalDialog *host = owningModalDialog(*this))
            host->setModalResult(ModalResult::Ok);
    }
    return true;
}

void TPreisklassenBearbeiten::changeYear(int year)
{
    // The panel is tested first, so a year without seasons is left without any question.
    if (m_ui->Panel1->isHidden() &&
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Speichern"), QStringLiteral("Änderungen speichern?"),
                 QStringLiteral("Änderungen im aktuellen Jahr speichern?"), 6,
                 DiagButtons::Ja | DiagButtons::Nein) == DiagButtons::Ja) {
        // A refused base price keeps the year shown, so that the price can be mended.
        if (!takeEditedPrice())
            return;
        saveBasePrices();
    }
    // Has to precede loadYear(), which takes the year to list from this caption.
    m_ui->SpeedButton3->setText(QString::number(year));
    loadYear();
}

void TPreisklassenBearbeiten::SpeedButton1Click()
{
    changeYear(shownYear() - 1);
}

void TPreisklassenBearbeiten::SpeedButton2Click()
{
    changeYear(shownYear() + 1);
}

void TPreisklassenBearbeiten::SpeedButton3Click()
{
    changeYear(civilDate(Clock::instance().civilSeconds()).year());
    // changeYear() writes the number unpadded, so the four digits are restored here. The year is
    // read back from the caption because a refused price may have kept the former year; formatting
    // today's year would then label the wrong one.
    m_ui->SpeedButton3->setText(QStringLiteral("%1").arg(shownYear(), 4, 10, QLatin1Char('0')));
}

// Lays the price edit over a cell. Cells outside the price column, the title row and the blank row
// of an empty year are ignored, and what was being edited stays as it is.
void TPreisklassenBearbeiten::NSASelectCell(int col, int row)
{
    if (col != PriceColumn || row < 1 || row > rowSeasons.size())
        return;
    // Another cell's price being typed is taken first; refused, its cell stays the one edited.
    if ((col != editCol || row != editRow) && !takeEditedPrice())
        return;
    StringGrid &grid = *m_ui->NSA;
    const QRect cell = grid.cellRect(col, row);
    // The cell's rectangle counts from the viewport, the viewport from the grid and the grid from
    // its parent, so the offsets add up. With the grid at 10,40, the viewport at 1,17 and the cell
    // at 393,16, the edit goes to 404,73.
    const QPoint origin = grid.geometry().topLeft() + grid.viewport()->geometry().topLeft();
    m_ui->GPEdit->setGeometry(QRect(origin + cell.topLeft(), cell.size()));
    // Must be set before the setText() below: that signals a change, and GPEditChange() writes the
    // text into the cell named here. With the old values, this cell's price would land in the cell
    // edited before.
    editCol = col;
    editRow = row;
    m_priceBeforeEdit = grid.cell(col, row);
    m_ui->GPEdit->setText(m_priceBeforeEdit);
    m_ui->GPEdit->show();
    m_ui->GPEdit->raise();
    m_ui->GPEdit->setFocus();
    m_ui->GPEdit->selectAll(); // typing replaces the shown price
}

void TPreisklassenBearbeiten::GPEditChange()
{
    // The grid follows each keystroke with the raw text; takeEditedPrice() later replaces it by a
    // checked amount or the earlier price.
    if (editCol != -2 && editRow != -2)
        m_ui->NSA->setCell(editCol, editRow, m_ui->GPEdit->text());
}

void TPreisklassenBearbeiten::GPEditExit()
{
    // The result is not needed here, since a refused price reopens the edit by itself.
    takeEditedPrice();
}

bool TPreisklassenBearbeiten::onButtonCell(int col, int row) const
{
    // The lower part of the column, such as the blank row of a year without seasons, does not
    // count as a button, although it is painted like one.
    return col == ButtonColumn && row >= 1 && row <= rowSeasons.size();
}

// Makes a click out of a press and a release on the same button cell. Pressing in row 2 and
// letting go in row 3 opens nothing. The events then go on to the base class, so the grid still
// selects rows as usual.
bool TPreisklassenBearbeiten::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (watched != m_ui->NSA->viewport())
            return QWidget::eventFilter(watched, event);
        if (event->type() == QEvent::MouseButtonPress) {
            const GridCoord cell = m_ui->NSA->cellAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (onButtonCell(cell.col, cell.row)) {
                buttonPressed = true;
                pressedCol = cell.col;
                pressedRow = cell.row;
                m_ui->NSA->viewport()->update();
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const GridCoord cell = m_ui->NSA->cellAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            const bool wasPressed = buttonPressed;
            // Cleared wherever the mouse is let go, and before openDetails() runs its modal
            // dialog; otherwise the button would stay drawn as pressed behind it.
            buttonPressed = false;
            m_ui->NSA->viewport()->update();
            if (wasPressed && onButtonCell(cell.col, cell.row) && cell.col == pressedCol && cell.row == pressedRow)
                openDetails(cell.row);
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TPreisklassenBearbeiten::openDetails(int row)
{
    if (row < 1 || row > rowSeasons.size())
        return;
    const TSaison &season = *rowSeasons.at(row - 1);
    // The row is read before the dialog opens, so nothing has to keep the shared result meanwhile.
    const std::optional<FieldMap> detail = m_editor->detailRow(season.id);
    // Asked before the dialog opens, because a save in there writes data of this class itself.
    // That write is accepted as the editor's own further down only if nothing had changed up to
    // this point.
    const bool pricesUnchanged = m_editor->yearUnchanged();

    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Preisklasse bearbeiten"));
    host.setHeader(QStringLiteral("Preisklasseneinstellungen"),
                   QStringLiteral("Hier können Sie ihre Preisklassen bearbeiten."));
    // The host is its parent and lives on the stack, so the frame goes with it and needs no
    // delete.
    auto *frame = new TPreisklassenEinstellungFrame(m_sql, m_dictionary, m_globals, &host);
    // Tells loadDetails() whether there is a row to load; without one the frame opens with the
    // controls as built.
    frame->detailsExist = detail ? 1 : 0;
    if (detail)
        frame->setDetailRow(*detail);
    // Columns 2 and 3 of the row are the season's start and end as the grid shows them.
    frame->setCaption(m_ui->Edit1->text() + QStringLiteral("  -  ") + season.name +
                      QStringLiteral("  -  Zeitspanne: von ") + m_ui->NSA->cell(2, row) + QStringLiteral(" bis ") +
                      m_ui->NSA->cell(3, row));
    frame->seasonIdText = QString::number(season.id);
    frame->priceClassName = m_ui->Edit1->text();
    frame->setPriceClassId(priceClassId);
    // Sized around the frame once its caption is set.
    host.setFrame(frame);
    const int seasonId = season.id;
    // Save() runs this just before it writes. The id and the row read earlier are captured by
    // value, so the check works with the state from when the dialog was opened.
    frame->setSaveCheck([this, seasonId, detail] { return m_editor->confirmDetailWrite(seasonId, detail); });
    connectCommand(host.Button1(), &QPushButton::clicked, frame, &TPreisklassenEinstellungFrame::Save);
    host.setShowMethod([frame] { frame->loadDetails(); });
    // Save() sets Ok only after it has stored the row, so Ok here means that something was
    // written.
    if (host.showModal() == ModalResult::Ok && pricesUnchanged)
        m_editor->acceptOwnDetailWrite();
}

void TPreisklassenBearbeiten::copyDetailsToNextYear(int row)
{
    // Without a listed season there is nothing to copy from.
    if (row < 1 || row > rowSeasons.size())
        return;
    m_editor->copyDetailsToNextYear(*rowSeasons.at(row - 1), shownYear(), static_cast<PriceClassEditor::Mode>(mode));
}

void TPreisklassenBearbeiten::Button1Click()
{
    // A current row without a season, such as the blank row of an empty year, is turned away by
    // the range check of copyDetailsToNextYear().
    copyDetailsToNextYear(m_ui->NSA->row());
}

void TPreisklassenBearbeiten::Button2Click()
{
    // Each listed season is copied by a call of its own, from the shown year; an empty year copies
    // nothing.
    for (int row = 1; row <= rowSeasons.size(); ++row)
        copyDetailsToNextYear(row);
}
