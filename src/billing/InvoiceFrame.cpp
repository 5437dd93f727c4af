/*
 * Shows the stored invoice settings, lets the user edit them and writes them back. The stored VAT
 * text goes into the globalTax control, from there into grid rows, and on saving the rows become a
 * single text again. Choosing a cell lays the date or the rate editor over it; m_editing names
 * that cell, and the editors copy their content into it as it changes. A rate being typed has to
 * be accepted before another cell is opened or the settings are saved. If any step of a save
 * fails, the host dialog is kept open.
 */
#include "billing/InvoiceFrame.h"

#include "ui_InvoiceFrame.h"

#include "app/AppGlobals.h"
#include "billing/InvoiceSettings.h"
#include "billing/TaxRateRows.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "widgets/GridCellEditor.h"
#include "widgets/ModalDialog.h"
#include "widgets/TypedNumberCheck.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {

const QString NotLoaded =
    QStringLiteral("Die Rechnungseinstellungen konnten nicht gelesen werden und werden nicht gespeichert.");
// The order carries meaning: the chosen index is stored as the option, 0 for the term in days and
// 1 for the days before arrival.
const QStringList TermItems = {QStringLiteral("Anzahlung in X Tagen:"), QStringLiteral("Anzahlung X Tage vor Anreise:")};

} // namespace

TInvoiceFrame::TInvoiceFrame(KxSQL &sql, TAppGlobals &globals, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TInvoiceFrame>()), m_sql(sql), m_globals(globals)
{
    m_ui->setupUi(this);
    StringGrid &grid = *m_ui->sg;
    grid.setColCount(2);
    grid.setFixedCols(0);
    grid.setColWidth(0, 172);
    grid.setColWidth(1, 81);
    grid.setDefaultRowHeight(18);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui->DTP->setDisplayFormat(FormatSettings::current().shortDateFormat);
    m_ui->PaymentTargetDate->setItems(TermItems);
    m_ui->udUntil->setAssociate(m_ui->globalFirstPaymentUntil);
    m_ui->udTill->setAssociate(m_ui->globalFirstPaymentTill);
    // The date editor's end is seen through this filter, by loss of focus or Enter, while the rate
    // edit reports its own end by editExit.
    m_ui->DTP->installEventFilter(this);

    connectCommand(m_ui->btnAdd, &QPushButton::clicked, this, &TInvoiceFrame::btnAddClick);
    connectCommand(m_ui->btnDrop, &QPushButton::clicked, this, &TInvoiceFrame::btnDropClick);
    // An editor opens whenever the current cell changes, also when the code moves it. m_loading
    // silences this while the grid is being filled.
    connectCommand(grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] {
                const GridCoord cell = m_ui->sg->currentCell();
                if (!m_loading && cell.isValid())
                    sgSelectCell(cell.col, cell.row);
            });
    connectCommand(m_ui->DTP, &QDateEdit::dateChanged, this, &TInvoiceFrame::DTPChange);
    connectCommand(m_ui->EDT, &QLineEdit::textChanged, this, &TInvoiceFrame::EDTChange);
    connectCommand(m_ui->EDT, &GridCellEditor::editExit, this, &TInvoiceFrame::EDTExit);
    connectCommand(m_ui->PaymentTargetDate, &RadioGroup::itemIndexChanged, this, &TInvoiceFrame::PaymentTargetDateClick);

    // Given as a function because the kind of number depends on the radio button checked at the
    // time of asking.
    checkTypedNumberField(*m_ui->globalFirstPayment, [this] { return firstPaymentField(); });
    const std::optional<InvoiceSettingsValues> stored = InvoiceSettings::load(m_sql);
    m_loaded = stored.has_value();
    // After a failed read the frame still shows defaults, but m_loaded stays false and
    // saveSettings refuses. This has to come before loadTaxRates, which reads the globalTax text
    // set here.
    showSettings(stored.value_or(InvoiceSettingsValues{}));
    // Row 0 holds the titles. They are also read back as the names of the columns in error
    // messages.
    grid.setCell(0, 0, QStringLiteral("ab Datum"));
    grid.setCell(1, 0, QStringLiteral("Mwst %"));
    endEditing();
    loadTaxRates();
}

TInvoiceFrame::~TInvoiceFrame() = default;

void TInvoiceFrame::showSettings(const InvoiceSettingsValues &values)
{
    // The control holds the whole stored VAT text and is the source from which loadTaxRates fills
    // the grid.
    m_ui->globalTax->setText(values.globalTax);
    const FirstPaymentDefaults &firstPayment = values.firstPayment;
    m_ui->globalFirstPaymentValue->setChecked(firstPayment.type == 0);
    m_ui->globalFirstPaymentPercent->setChecked(firstPayment.type == 1);
    // Any type other than 0 and 1 selects this button: a stored 7 is shown here and comes back
    // from shownSettings as 2.
    m_ui->globalFirstPaymentFromFullAmount->setChecked(firstPayment.type != 0 && firstPayment.type != 1);
    m_ui->globalFirstPayment->setText(firstPayment.value);
    m_ui->udUntil->setPosition(firstPayment.until);
    m_ui->udTill->setPosition(firstPayment.till);
    m_ui->PaymentTargetDate->setItemIndex(firstPayment.option);
    // Called directly so that the right day control is enabled even if setting the index raised no
    // change.
    PaymentTargetDateClick();
}

// The reverse of showSettings. The VAT text is passed in because building it from the grid can
// fail, which the caller must have ruled out first.
InvoiceSettingsValues TInvoiceFrame::shownSettings(const QString &globalTax) const
{
    InvoiceSettingsValues values;
    values.globalTax = globalTax;
    FirstPaymentDefaults &firstPayment = values.firstPayment;
    firstPayment.type = m_ui->globalFirstPaymentValue->isChecked()     ? 0
                        : m_ui->globalFirstPaymentPercent->isChecked() ? 1
                                                                       : 2;
    firstPayment.value = m_ui->globalFirstPayment->text();
    firstPayment.until = m_ui->udUntil->position();
    firstPayment.till = m_ui->udTill->position();
    firstPayment.option = m_ui->PaymentTargetDate->itemIndex();
    return values;
}

void TInvoiceFrame::loadTaxRates()
{
    const QList<TaxRateRow> rows = TaxRateRows::fromStored(m_ui->globalTax->text(), currentYear());
    StringGrid &grid = *m_ui->sg;
    // Loading opens no editor.
    m_loading = true;
    // One row more than there are rates, for the titles: three rates make four grid rows, and rate
    // 0 goes into row 1.
    grid.setRowCount(int(rows.size()) + 1);
    for (int row = 0; row < rows.size(); ++row)
        grid.setRowTexts(row + 1, {rows[row].date, rows[row].rate});
    // The grid starts on its first cell, as chosen, not as a cell the user selected.
    grid.setCurrentCell(0, 1);
    m_loading = false;
}

// A fixed first payment is an amount the guest pays, never a negative one; a share is a rate.
TypedNumberField TInvoiceFrame::firstPaymentField() const
{
    const TypedNumber::Kind kind =
        m_ui->globalFirstPaymentValue->isChecked() ? TypedNumber::Kind::UnsignedAmount : TypedNumber::Kind::Rate;
    return {m_ui->globalFirstPayment, kind, true, QStringLiteral("Anzahlung")};
}

TypedNumberField TInvoiceFrame::rateField() const
{
    return {m_ui->EDT, TypedNumber::Kind::WholeRate, false, m_ui->sg->cell(1, 0)};
}

// Collects the rows below the titles in grid order and has them turned into one text. The first
// refused row ends the attempt; its number counts from the first rate, so refusal row 0 is grid
// row 1.
std::optional<QString> TInvoiceFrame::buildTaxRates()
{
    QList<TaxRateRow> rows;
    StringGrid &grid = *m_ui->sg;
    for (int row = 1; row < grid.rowCount(); ++row)
        rows.append({grid.cell(0, row), grid.cell(1, row)});
    TaxRateRows::Refusal refusal;
    const std::optional<QString> stored = TaxRateRows::toStored(rows, refusal);
    if (!stored) {
        // A stored row that cannot be read again: said under its column's title, and opened.
        const int col = refusal.column;
        DialogService::instance().captionedMessageBox(MessageKind::Error, grid.cell(col, 0), refusal.message,
                                                      buttonBit(MessageButton::Ok));
        grid.setCurrentCell(col, int(refusal.row) + 1);
        // Moving the current cell opens the editor only if the cell really changes. The direct
        // call covers a refused cell that was already current.
        sgSelectCell(col, int(refusal.row) + 1);
    }
    return stored;
}

void TInvoiceFrame::saveSettings()
{
    // Defaults shown for settings that could not be read are never stored over the real ones.
    if (!m_loaded) {
        DialogService::instance().messageBox(MessageKind::Error, NotLoaded, buttonBit(MessageButton::Ok));
        keepHostOpen();
        return;
    }
    // The typed rate is settled first, because buildTaxRates reads the grid and must find the
    // accepted text there. If it is refused, the first payment is not checked in the same attempt.
    if (!takeEditedRate() || !acceptTypedNumbers({firstPaymentField()})) {
        keepHostOpen();
        return;
    }
    const std::optional<QString> globalTax = buildTaxRates();
    if (!globalTax) {
        keepHostOpen();
        return;
    }
    if (!InvoiceSettings::store(m_sql, shownSettings(*globalTax))) {
        keepHostOpen();
        return;
    }
    // The program's copies are read on the globals' own connection, after the commit.
    m_globals.loadInvoiceSettings();
}

// Takes back the result the host dialog was given, so that it does not close. Without a modal host
// there is nothing to do.
void TInvoiceFrame::keepHostOpen()
{
    if (ModalDialog *host = owningModalDialog(*this))
        host->setModalResult(ModalResult::None);
}

void TInvoiceFrame::btnAddClick()
{
    const int row = m_ui->sg->addRow();
    // Both cells get a starting value, the same ones btnDropClick gives to the last remaining row.
    m_ui->sg->setRowTexts(row, {TaxRateRows::firstOfYear(currentYear()), QStringLiteral("0")});
}

// Keeps at least one rate row. With three grid rows, titles included, the chosen one is deleted;
// with two, the single rate row is reset instead. The test for row 1 or higher protects the titles
// and covers a grid without a current row.
void TInvoiceFrame::btnDropClick()
{
    StringGrid &grid = *m_ui->sg;
    if (grid.rowCount() > 2 && grid.row() >= 1)
        grid.deleteRow(grid.row());
    else if (grid.rowCount() == 2)
        grid.setRowTexts(1, {TaxRateRows::firstOfYear(currentYear()), QStringLiteral("0")});
}

// Opens the date editor for column 0 and the rate edit for column 1. The old rate must be taken
// before m_editing moves on, since takeEditedRate writes to the cell named there. Choosing the
// cell already being edited skips that step.
void TInvoiceFrame::sgSelectCell(int col, int row)
{
    // Another cell's rate being typed is taken first; refused, its cell stays the one edited.
    if (row < 1 || (GridCoord{col, row} != m_editing && !takeEditedRate()))
        return;
    const QString text = m_ui->sg->cell(col, row);
    if (col == 0) {
        m_editing = {col, row};
        const QDate date = parseShortDate(text);
        // Showing the cell's date is no change of it.
        const QSignalBlocker quiet(m_ui->DTP);
        // A text that is no date shows today. The cell keeps its text at first, but leaving the
        // editor writes the date shown, even if it was not touched.
        m_ui->DTP->setDate(date.isValid() ? date : civilDate(Clock::instance().civilSeconds()));
        placeEditor(*m_ui->DTP, col, row);
    } else if (col == 1) {
        m_editing = {col, row};
        // Kept because EDTChange overwrites the cell while the user types; a refused rate is put
        // back from here.
        m_rateBeforeEdit = text;
        const QSignalBlocker quiet(m_ui->EDT);
        m_ui->EDT->setText(text);
        placeEditor(*m_ui->EDT, col, row);
    }
}

void TInvoiceFrame::placeEditor(QWidget &editor, int col, int row)
{
    const StringGrid &grid = *m_ui->sg;
    const QRect cell = grid.cellRect(col, row);
    // The cell's rectangle is relative to the grid's viewport, while an editor is placed relative
    // to its own parent.
    const QPoint topLeft = grid.viewport()->mapTo(editor.parentWidget(), cell.topLeft());
    editor.setGeometry(topLeft.x() + 1, topLeft.y() + 1, cell.width() + 1, cell.height() + 1);
    editor.show();
    editor.raise();
    // The editor needs the focus, as losing it is what later ends the editing.
    editor.setFocus();
}

void TInvoiceFrame::DTPChange()
{
    // Without a cell being edited, m_editing is {-2, -2} and must not be used as a grid position.
    if (isEditing())
        m_ui->sg->setCell(m_editing.col, m_editing.row, shortDateText(m_ui->DTP->date()));
}

void TInvoiceFrame::DTPExit()
{
    if (!isEditing())
        return;
    // Hiding a focused editor can take its focus and so enter this method again through the event
    // filter. The inner call then writes the date and ends the editing, and the outer DTPChange
    // finds no cell and does nothing.
    m_ui->DTP->hide();
    DTPChange();
    endEditing();
}

void TInvoiceFrame::EDTChange()
{
    // The text goes into the cell unchecked. Only takeEditedRate decides whether it stays.
    if (isEditing())
        m_ui->sg->setCell(m_editing.col, m_editing.row, m_ui->EDT->text());
}

void TInvoiceFrame::EDTExit()
{
    // The result is not needed here: a refusal has already restored the cell and opened the edit
    // again.
    takeEditedRate();
}

bool TInvoiceFrame::takeEditedRate()
{
    // With no rate being typed there is nothing to refuse, so callers may go on. The same answer
    // ends the nested call made while the edit is being hidden.
    if (!isEditing() || m_editing.col != 1 || m_ui->EDT->isHidden() || m_takingRate)
        return true;
    const TypedNumberField rate = rateField();
    // Both the typed text and the cell are copied now, because ending the editing clears m_editing
    // and opening the edit again replaces its text.
    const QString typed = rate.edit->text();
    const std::optional<QString> taken = cellTextOfTypedNumber(rate, m_rateBeforeEdit);
    const GridCoord cell = m_editing;
    // Hiding the edit leaves it once more: that end is already being taken.
    m_takingRate = true;
    rate.edit->hide();
    // If the cell held 19 and the typing is refused, it shows 19 again; an accepted text is
    // written in its checked form.
    m_ui->sg->setCell(cell.col, cell.row, taken.value_or(m_rateBeforeEdit));
    endEditing();
    m_takingRate = false;
    if (taken)
        return true;
    // The edit opens again on the cell, which shows its rate from before the typing.
    m_ui->sg->setCurrentCell(cell.col, cell.row);
    // Called directly as well, because the cell may still be the current one and then raises no
    // change. It reads the restored rate, so m_rateBeforeEdit stays right for the next try.
    sgSelectCell(cell.col, cell.row);
    refuseTypedNumber(rate, typed);
    return false;
}

// Exactly one of the two day controls is enabled: index 0 gives the term in days, any other index
// the days before arrival. The disabled one keeps its value, and shownSettings still reads it.
void TInvoiceFrame::PaymentTargetDateClick()
{
    const bool termInDays = m_ui->PaymentTargetDate->itemIndex() == 0;
    m_ui->udUntil->setEnabled(termInDays);
    m_ui->udTill->setEnabled(!termInDays);
}

bool TInvoiceFrame::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        // The loss of focus is handled here and then passed on, so the editor still gets its own
        // event; only Enter is held back.
        if (watched == m_ui->DTP && event->type() == QEvent::FocusOut)
            DTPExit();
        // Enter ends the date's editing and never reaches the dialog's default button.
        if (watched == m_ui->DTP && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                DTPExit();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

int TInvoiceFrame::currentYear() const
{
    return civilDate(Clock::instance().civilSeconds()).year();
}
