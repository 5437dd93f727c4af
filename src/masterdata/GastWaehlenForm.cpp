/*
 * Runs the modal guest picker. Search text, sort direction and the cbMitreisende check box steer
 * m_list, after which loadCustomers reads the rows again and refreshes grid, notice panel and
 * scroll bar. The grid's current row is the choice: OK copies it into GuestName, GuestFirstName
 * and GuestId or, once useAssignGuestToBooking was called, writes it to the booking BookingId
 * instead. A newly created guest is found again by its id and accepted by clicking Button1 in
 * code. pickGuest wraps the form for callers that just want the chosen guest.
 */
#include "masterdata/GastWaehlenForm.h"

#include "app/AppConstants.h"
#include "app/WorkstationSettings.h"
#include "db/DBAdapter.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/IMasterDataDialogs.h"
#include "masterdata/PickedGuest.h"
#include "masterdata/SearchGridMouse.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "ui_GastWaehlenForm.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/ModalResult.h"

#include <QSignalBlocker>

namespace {

// The same positions hold within a GuestPickerRow, because fillRows hands the row to the grid
// unchanged.
constexpr int ColumnCount = 7;
constexpr int KindColumn = 0;
constexpr int NameColumn = 1;
constexpr int FirstNameColumn = 2;
constexpr int IdColumn = 6;
constexpr int IconError = 0;
constexpr int ButtonOk = 4;
// These captions also carry state: btnSortClick derives the next direction from the text on the
// button.
const QString Ascending = QStringLiteral("Aufsteigend");
const QString Descending = QStringLiteral("Absteigend");

} // namespace

TGastWaehlenForm::TGastWaehlenForm(KxSQL &sql, TAppGlobals &globals, IMasterDataDialogs &dialogs,
                                   const WorkstationSettings &settings, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TGastWaehlenForm>()), m_globals(globals), m_dialogs(dialogs),
      m_settings(settings), m_list(sql, DBAdapter::getInstance())
{
    m_ui->setupUi(this);
    // The growth has to come before setFixedSize, which freezes whatever size the form has at that
    // moment.
    growWithDialogFont(*this);
    setFixedSize(size());
    StringGrid &grid = *m_ui->CustomersCell;
    setUpSearchGrid(grid, {23, 102, 74, 100, 113, 88, 89}, *m_ui->SCB);
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QStringList keys = {QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ZIP_CODE"),
                              QStringLiteral("CITY"), QStringLiteral("STREET"),    QStringLiteral("ID")};
    grid.setCell(0, 0, QString());
    // Column 0 has no key and keeps a blank title, so column 1 takes entry 0 (NAME) and column 6
    // takes entry 5 (ID).
    for (int col = 1; col < ColumnCount; ++col)
        grid.setCell(col, 0, dictionary.getFieldCaption(DBTables::CU, keys.at(col - 1)));
    m_ui->CBSMethode->setCurrentIndex(1);
    m_ui->SCB->raise();
    // Raised last, so that the panel lies above the scroll bar when showNoRows shows it.
    m_ui->Panel->raise();

    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    // The connection is kept so that useAssignGuestToBooking can remove exactly this handler.
    m_okHandler = connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TGastWaehlenForm::Button1Click);
    connectCommand(m_ui->KFSuchenach, &QLineEdit::textChanged, this, &TGastWaehlenForm::KFSuchenachChange);
    // activated fires for a choice by the user, not for setCurrentIndex, so setting the index in
    // code starts no search.
    connectCommand(m_ui->CBSMethode, &QComboBox::activated, this, &TGastWaehlenForm::KFSuchenachChange);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TGastWaehlenForm::Button3Click);
    connectCommand(m_ui->btnSort, &QPushButton::clicked, this, &TGastWaehlenForm::btnSortClick);
    connectCommand(m_ui->cbMitreisende, &QCheckBox::clicked, this, &TGastWaehlenForm::cbMitreisendeClick);
    connectCommand(m_ui->SCB, &QScrollBar::valueChanged, this, &TGastWaehlenForm::SCBScroll);
    connectCommand(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TGastWaehlenForm::CustomersCellSelectCell);
    auto *mouse = new SearchGridMouse(grid);
    mouse->pressed = [this](int col, int row, bool left) { CustomersCellMouseDown(col, row, left); };
    mouse->released = [this](int col, int row) { CustomersCellMouseUp(col, row); };
    mouse->doubleClicked = [this] { CustomersCellDblClick(); };
}

TGastWaehlenForm::~TGastWaehlenForm() = default;

// Swaps the OK handler. Button1Click no longer runs in this mode, so GuestName stays unset, while
// CustomersCellSelectCell still keeps GuestFirstName and GuestId up to date. The new connection
// replaces the stored one, so a repeated call still leaves a single handler.
void TGastWaehlenForm::useAssignGuestToBooking()
{
    disconnect(m_okHandler);
    m_okHandler = connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TGastWaehlenForm::assignGuestToBooking);
}

// The base class handles the event first. WindowActivate comes whenever the window becomes active,
// not just on first showing, so the list is also read again when the user returns from another
// window.
bool TGastWaehlenForm::event(QEvent *event)
{
    return CommandEdge::runHandler([&] {
        const bool handled = ModalDialog::event(event);
        if (event->type() == QEvent::WindowActivate)
            FormActivate();
        return handled;
    });
}

void TGastWaehlenForm::FormActivate()
{
    loadCustomers();
}

// The index of CBSMethode is the number of the column searched, the same number
// CustomersCellMouseDown sets from a clicked title. Each change of the text loads the list anew.
void TGastWaehlenForm::KFSuchenachChange()
{
    m_list.search(m_ui->CBSMethode->currentIndex(), m_ui->KFSuchenach->text(), listSearchMatch(m_settings.exactSearch));
    loadCustomers();
}

void TGastWaehlenForm::loadCustomers()
{
    m_ui->SCB->hide();
    // An active search could hide the guest just created, and fillRows must find that guest among
    // the rows.
    if (m_newGuestCreated)
        m_list.clearSearch();
    const QList<GuestPickerRow> rows = m_list.load(m_ui->cbMitreisende->isChecked());
    if (rows.isEmpty())
        showNoRows();
    else
        fillRows(rows);
    m_ui->PB1->setValue(0);
    const int gridRows = m_ui->CustomersCell->rowCount();
    if (gridRows > 1) {
        // setRange may move the bar's value and emit valueChanged, which would let SCBScroll
        // change the current row during loading.
        const QSignalBlocker quiet(m_ui->SCB);
        // The bar's values are grid row numbers without the title row: 50 guests make 51 grid rows
        // and a range of 1 to 50.
        m_ui->SCB->setRange(1, gridRows - 1);
    }
    m_ui->SCB->show();
    m_ui->KFSuchenach->setFocus();
}

void TGastWaehlenForm::fillRows(const QList<GuestPickerRow> &rows)
{
    StringGrid &grid = *m_ui->CustomersCell;
    const int count = static_cast<int>(rows.size());
    m_ui->Button1->setEnabled(true);
    m_ui->Panel->hide();
    grid.setRowCount(count + 1);
    m_ui->PB1->setRange(0, count);
    m_ui->PB1->setValue(0);
    // After a guest was created, the row with the highest id becomes current, on the premise that
    // the newest guest has it. With ids 12, 40 and 31 the current row moves to row 1, then to row
    // 2, and stays there.
    int highestId = 0;
    for (int row = 1; row <= count; ++row) {
        grid.setRowTexts(row, rows.at(row - 1));
        m_ui->PB1->setValue(row);
        if (!m_newGuestCreated)
            continue;
        // A text that is no number falls back to highestId and so fails the comparison below.
        const int id = SafeStrToInt(grid.cell(IdColumn, row), highestId);
        if (id > highestId) {
            highestId = id;
            setCurrentGridRow(grid, row);
        }
    }
    keepCurrentRow(grid);
}

// Keeps one blank data row under the titles. Its empty kind cell makes CustomersCellSelectCell
// ignore it, and the disabled button also stops the click sent by a double click.
void TGastWaehlenForm::showNoRows()
{
    StringGrid &grid = *m_ui->CustomersCell;
    grid.setRowCount(2);
    grid.setRowTexts(1, QStringList(ColumnCount, QString()));
    m_ui->Panel->show();
    m_ui->Button1->setEnabled(false);
}

void TGastWaehlenForm::SCBScroll(int position)
{
    StringGrid &grid = *m_ui->CustomersCell;
    setCurrentGridRow(grid, position);
}

// The pressed cell is remembered for either button, since CustomersCellMouseUp compares against
// it. A left click on a title selects that column for searching; column 0 has no field of its own
// and counts as column 1. The search itself waits for the next change of text or method.
void TGastWaehlenForm::CustomersCellMouseDown(int col, int row, bool leftButton)
{
    m_mouseDownCol = col;
    m_mouseDownRow = row;
    if (!leftButton)
        return;
    if (row == 0 && col >= 0)
        m_ui->CBSMethode->setCurrentIndex(col == 0 ? 1 : col);
}

void TGastWaehlenForm::CustomersCellMouseUp(int col, int row)
{
    m_sameCellClicked = col == m_mouseDownCol && row == m_mouseDownRow;
}

// Ignored when the last press and release hit different cells, so dragging across the grid chooses
// nobody. click() runs whichever OK handler is connected, just as a press by the user would.
void TGastWaehlenForm::CustomersCellDblClick()
{
    if (m_sameCellClicked)
        m_ui->Button1->click();
}

// The title row and the blank row of showNoRows leave the previously noted guest in place.
void TGastWaehlenForm::CustomersCellSelectCell()
{
    const StringGrid &grid = *m_ui->CustomersCell;
    const int row = grid.row();
    if (row < 1 || grid.cell(KindColumn, row).isEmpty())
        return;
    GuestFirstName = grid.cell(FirstNameColumn, row);
    GuestId = QString::number(SafeStrToInt(grid.cell(IdColumn, row), 0));
}

// Reads the row again because CustomersCellSelectCell does not set GuestName. An empty name ends
// the handler before first name and id are touched.
void TGastWaehlenForm::Button1Click()
{
    const StringGrid &grid = *m_ui->CustomersCell;
    const int row = grid.row();
    GuestName = grid.cell(NameColumn, row);
    if (GuestName.isEmpty())
        return;
    GuestFirstName = grid.cell(FirstNameColumn, row);
    GuestId = grid.cell(IdColumn, row);
}

void TGastWaehlenForm::btnSortClick()
{
    // The caption names the direction the next click will bring: on "Absteigend" the list turns
    // descending and the caption becomes "Aufsteigend".
    const bool descending = m_ui->btnSort->text() != Ascending;
    m_ui->btnSort->setText(descending ? Ascending : Descending);
    m_list.setDescending(descending);
    loadCustomers();
}

void TGastWaehlenForm::cbMitreisendeClick()
{
    loadCustomers();
}

void TGastWaehlenForm::Button3Click()
{
    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Neuen Gast anlegen"));
    host.setHeader(QStringLiteral("Gast anlegen"), QStringLiteral("Hier können Sie einen neuen Gast anlegen."));
    const MasterDataEditor editor = m_dialogs.newGuestEditor(host);
    if (!editor.frame)
        return;
    host.setFrame(editor.frame);
    if (editor.save)
        connectCommand(host.Button1(), &QPushButton::clicked, &host, editor.save);
    if (editor.onShow)
        host.setShowMethod(editor.onShow);
    // Clearing a filled field emits textChanged, so KFSuchenachChange resets the search before the
    // new guest is entered.
    m_ui->KFSuchenach->clear();
    // The flag must be set before loadCustomers, which drops the search and moves to the newest
    // guest because of it. It is reset after the click, so that later loads respect the search
    // again.
    if (host.showModal() == ModalResult::Ok)
        m_newGuestCreated = true;
    loadCustomers();
    if (m_newGuestCreated)
        m_ui->Button1->click();
    m_newGuestCreated = false;
}

// Without a current data row the guest id is passed as an empty text. The modal result is reset
// just when the booking is gone; a refusal shows the message and leaves the result as it is.
void TGastWaehlenForm::assignGuestToBooking()
{
    const StringGrid &grid = *m_ui->CustomersCell;
    const QString guest = grid.row() > 0 ? grid.cell(IdColumn, grid.row()) : QString();
    switch (m_list.assignGuestToBooking(BookingId, guest, Passengers, m_globals)) {
    case GuestPickerList::Assignment::Assigned:
        return;
    case GuestPickerList::Assignment::BookingGone:
        // As told: the picker stays open, nothing taken as assigned.
        setModalResult(ModalResult::None);
        return;
    case GuestPickerList::Assignment::Refused:
        break;
    }
    DialogService::instance().showDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
                                       QStringLiteral("...Zuweisung nicht erfolgreich!"),
                                       QStringLiteral("Der Gast konnte NICHT zugewiesen werden!"), IconError, ButtonOk);
}

std::optional<PickedGuest> pickGuest(KxSQL &sql, TAppGlobals &globals, IMasterDataDialogs &dialogs,
                                     const WorkstationSettings &settings, QWidget *owner)
{
    TGastWaehlenForm picker(sql, globals, dialogs, settings, owner);
    if (picker.showModal() != ModalResult::Ok)
        return std::nullopt;
    // The fields are copied out while the picker still exists; it is destroyed on return.
    return PickedGuest{picker.GuestName, picker.GuestFirstName, picker.GuestId};
}
