/*
 * Shows the owners in a grid that is searched while typing, and starts editing, deleting and
 * printing for the current row. A short timer triggers the first load; after that, typing, sorting
 * and deleting change m_list and call loadOwners(), which rebuilds the grid and the scroll bar
 * from it. The flag m_noResult links the parts: an empty load sets it, editing and deleting do
 * nothing while it is set, and the search field's handlers clear it. The owner number is read back
 * from the grid's last column, so the column order is part of the contract.
 */
#include "masterdata/EigentuemerBearbeiten.h"

#include "app/AppConstants.h"
#include "app/WorkstationSettings.h"
#include "app/WriterDocumentFilters.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/IMasterDataDialogs.h"
#include "masterdata/IOwnerDocuments.h"
#include "masterdata/SearchGridMouse.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "ui_EigentuemerBearbeiten.h"
#include "widgets/ContextMenu.h"
#include "widgets/ModalResult.h"
#include "widgets/OpenDialogSafe.h"

#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

namespace {

constexpr int ColumnCount = 5;
// Must stay the position of "ID" in the key list of writeTitles(), since currentOwner() and
// btnPrintClick() read the owner number from this column.
constexpr int OwnerColumn = 4;
constexpr int FirstLoadDelay = 250;
constexpr int CaretAtEnd = 255;
constexpr QChar Backspace = QChar(8);
constexpr int IconError = 0;
constexpr int IconNotice = 3;
constexpr int IconQuestion = 6;
constexpr int ButtonsYesNo = 3;
constexpr int ButtonOk = 4;
constexpr int AnswerYes = 1;
// The modal result given to the editor's second button. editOwner() only compares with Ok, so this
// value leaves the list open.
constexpr int EditorCancelled = 3;
const QString Ascending = QStringLiteral("Aufsteigend");
const QString Descending = QStringLiteral("Absteigend");

} // namespace

TEigentuemerBearbeiten::TEigentuemerBearbeiten(KxSQL &sql, IMasterDataDialogs &dialogs, IOwnerDocuments &documents,
                                               const WorkstationSettings &settings, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TEigentuemerBearbeiten>()), m_sql(sql), m_dialogs(dialogs),
      m_documents(documents), m_settings(settings), m_list(sql, DBAdapter::getInstance()), m_t1(new QTimer(this))
{
    m_ui->setupUi(this);
    m_ui->KFSuchenach->setLabelPosition(LabelPosition::Left);
    m_ui->KFSuchenach->setLabelSpacing(3);
    m_ui->CBSMethode->setCurrentIndex(1);
    m_ui->CBSOrder->setCurrentIndex(1);
    StringGrid &grid = *m_ui->OwnersCell;
    setUpSearchGrid(grid, {154, 126, 66, 101, 64}, *m_ui->SCB);
    grid.horizontalHeader()->setSectionsMovable(false);
    m_ui->SCB->setRange(1, 1);
    m_ui->SCB->raise();
    writeTitles();

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PM1"));
    QAction *edit = menu->addAction(QStringLiteral("Bearbeiten"), this, &TEigentuemerBearbeiten::Bearbeiten1Click);
    edit->setObjectName(QStringLiteral("Bearbeiten1"));
    QAction *remove = menu->addAction(QStringLiteral("Löschen"), this, &TEigentuemerBearbeiten::Lschen1Click);
    remove->setObjectName(QStringLiteral("Lschen1"));
    menu->addSeparator()->setObjectName(QStringLiteral("N1"));
    QAction *print = menu->addAction(QStringLiteral("An Dokument"), this, &TEigentuemerBearbeiten::btnPrintClick);
    print->setObjectName(QStringLiteral("AnDokument1"));
    popUpOnRightClick(grid, *menu);

    m_t1->setObjectName(QStringLiteral("T1"));
    m_t1->setInterval(FirstLoadDelay);
    // Starts counting in the constructor, so the list is filled from the event loop about 250 ms
    // later and not while the frame is being built.
    connectCommand(m_t1, &QTimer::timeout, this, &TEigentuemerBearbeiten::T1Timer);
    m_t1->start();

    m_ui->KFSuchenach->installEventFilter(this);
    connectCommand(m_ui->KFSuchenach, &QLineEdit::textChanged, this, &TEigentuemerBearbeiten::KFSuchenachChange);
    // activated is emitted only when the user picks an entry, so setting the index from code does
    // not reach the handler.
    connectCommand(m_ui->CBSOrder, &QComboBox::activated, this, &TEigentuemerBearbeiten::CBSOrderChange);
    connectCommand(m_ui->btnSort, &QPushButton::clicked, this, &TEigentuemerBearbeiten::btnSortClick);
    connectCommand(m_ui->btnPrint, &QPushButton::clicked, this, &TEigentuemerBearbeiten::btnPrintClick);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TEigentuemerBearbeiten::Bearbeiten1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TEigentuemerBearbeiten::Lschen1Click);
    connectCommand(m_ui->SCB, &QScrollBar::valueChanged, this, &TEigentuemerBearbeiten::SCBScroll);
    auto *mouse = new SearchGridMouse(grid);
    mouse->pressed = [this](int col, int row, bool left) { OwnersCellMouseDown(col, row, left); };
    mouse->doubleClicked = [this] { Bearbeiten1Click(); };
}

TEigentuemerBearbeiten::~TEigentuemerBearbeiten() = default;

void TEigentuemerBearbeiten::T1Timer()
{
    // A QTimer repeats by default; without the stop the list would be reloaded every 250 ms.
    m_t1->stop();
    loadOwners();
}

void TEigentuemerBearbeiten::writeTitles()
{
    // The order of the keys sets the grid's columns. It has to agree with ColumnCount, OwnerColumn
    // and the order in which m_list.load() delivers its texts.
    const QStringList keys = {QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ZIP_CODE"),
                              QStringLiteral("CITY"), QStringLiteral("ID")};
    for (int col = 0; col < ColumnCount; ++col)
        m_ui->OwnersCell->setCell(col, 0, DBAdapter::getInstance().getFieldCaption(DBTables::OW, keys.at(col)));
}

void TEigentuemerBearbeiten::loadOwners()
{
    m_ui->SCB->hide();
    const QList<QStringList> rows = m_list.load();
    StringGrid &grid = *m_ui->OwnersCell;
    const int count = static_cast<int>(rows.size());
    if (count > 0) {
        // One row more than there are owners, because row 0 holds the titles: 20 owners give 21
        // rows, with the first owner in row 1.
        grid.setRowCount(count + 1);
        m_ui->PB1->setRange(0, count);
        m_ui->PB1->setValue(0);
        writeTitles();
        // Changing the range can move the bar's value, and valueChanged would run SCBScroll() and
        // shift the current row while the grid is still being filled.
        const QSignalBlocker quiet(m_ui->SCB);
        m_ui->SCB->setRange(0, 0);
        for (int row = 1; row <= count; ++row) {
            grid.setRowTexts(row, rows.at(row - 1));
            m_ui->PB1->setValue(row);
            // The maximum grows from 0 by one for each row. With the minimum set to 1 afterwards,
            // 20 owners end in the range 1 to 20, so a bar position is directly a grid row.
            m_ui->SCB->setMaximum(m_ui->SCB->maximum() + 1);
        }
        m_ui->SCB->setMinimum(1);
        keepCurrentRow(grid);
    } else {
        // From here Bearbeiten1Click() and Lschen1Click() return at once, and further typed
        // characters are taken back. A later load that finds rows does not clear the flag; the
        // search field's handlers do that before they search.
        m_noResult = true;
        // One blank data row stays below the titles, so texts of the previous result do not remain
        // visible.
        grid.setRowCount(2);
        writeTitles();
        grid.setRowTexts(1, QStringList(ColumnCount, QString()));
        DialogService::instance().captionedMessageBox(
            MessageKind::Information, QStringLiteral("Information"),
            QStringLiteral("Es sind keine Einträge zum bearbeiten vorhanden !"), buttonBit(MessageButton::Ok));
    }
    m_ui->SCB->show();
    m_ui->PB1->setValue(0);
    m_ui->KFSuchenach->setFocus();
}

bool TEigentuemerBearbeiten::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        // The filter sees the key before the edit field does, so m_lastKey is already up to date
        // when textChanged follows. Keys without text, such as the arrows, leave it as it was.
        if (watched == m_ui->KFSuchenach && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Backspace)
                KFSuchenachKeyPress(Backspace);
            else if (!key->text().isEmpty())
                KFSuchenachKeyPress(key->text().at(0));
        }
        return QWidget::eventFilter(watched, event);
    });
}

void TEigentuemerBearbeiten::KFSuchenachKeyPress(QChar key)
{
    m_lastKey = key;
    // Checked before the key takes effect: the first character typed into an empty field always
    // starts a new search, even if the last load found nothing.
    if (m_ui->KFSuchenach->text().isEmpty())
        m_noResult = false;
}

void TEigentuemerBearbeiten::KFSuchenachChange()
{
    LabeledEdit &search = *m_ui->KFSuchenach;
    // Once a search has come back empty, a longer text is not tried. If "Mex" found nothing,
    // typing "e" is cut back to "Mex" without a query, while Backspace leaves "Me", clears the
    // flag and searches again.
    if (m_noResult) {
        if (m_lastKey != Backspace) {
            // Takes back only the character just typed: the shortened text is no new change.
            const QSignalBlocker quiet(&search);
            search.setText(search.text().chopped(search.text().isEmpty() ? 0 : 1));
            search.setCursorPosition(static_cast<int>(search.text().size()));
            return;
        }
        m_noResult = false;
    }
    m_list.search(m_ui->CBSMethode->currentIndex(), search.text(), listSearchMatch(m_settings.exactSearch));
    loadOwners();
    setFocus();
    search.setFocus();
    // loadOwners() and the focus changes may disturb the caret, so it is put back behind the text,
    // at position 255 at most, to let typing go on.
    search.setCursorPosition(std::min(CaretAtEnd, static_cast<int>(search.text().size())));
}

void TEigentuemerBearbeiten::CBSOrderChange()
{
    m_list.setOrder(m_ui->CBSOrder->currentIndex());
}

void TEigentuemerBearbeiten::btnSortClick()
{
    // The button shows the direction the next click will give, not the current one. Reading
    // "Absteigend", it sorts descending and then reads "Aufsteigend".
    const bool descending = m_ui->btnSort->text() != Ascending;
    m_ui->btnSort->setText(descending ? Ascending : Descending);
    m_list.setDescending(descending);
    loadOwners();
}

void TEigentuemerBearbeiten::SCBScroll(int position)
{
    StringGrid &grid = *m_ui->OwnersCell;
    // Bar positions start at 1 and equal grid rows, so no conversion is needed.
    setCurrentGridRow(grid, position);
}

void TEigentuemerBearbeiten::OwnersCellMouseDown(int col, int row, bool leftButton)
{
    // Only a left click on the title row passes. Data rows are left to the grid's own selection.
    if (!leftButton || row > 0 || col < 0)
        return;
    // Entry 0 of the search methods belongs to no column, hence the shift: a click on the title of
    // column 2 selects entry 3. The list is not searched here; the next change of the search text
    // uses the new method.
    m_ui->CBSMethode->setCurrentIndex(col + 1);
}

int TEigentuemerBearbeiten::currentOwner() const
{
    const StringGrid &grid = *m_ui->OwnersCell;
    // Row 0 is left out because its cell holds the column title. The blank row of an empty result
    // gives -1 too, which callers treat as no owner.
    return grid.row() > 0 ? SafeStrToInt(grid.cell(OwnerColumn, grid.row()), -1) : -1;
}

void TEigentuemerBearbeiten::Bearbeiten1Click()
{
    if (m_noResult)
        return;
    const int owner = currentOwner();
    if (owner >= 0)
        editOwner(owner);
}

void TEigentuemerBearbeiten::editOwner(int ownerId)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // The row is read again by its number, so an owner that has since been deleted opens no
    // editor. The same connection is handed to ownerEditor() with this result positioned on its
    // first row; no other Select may come between.
    if (!m_sql.Select(dictionary.getTableName(DBTables::OW), QStringLiteral("*"),
                      QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::OW, QStringLiteral("ID")) +
                          QStringLiteral(" = ") + QString::number(ownerId)) ||
        !m_sql.isDataAvailable())
        return;
    m_sql.getDataSet().first();
    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Eigentümer Bearbeiten"));
    host.setHeader(QStringLiteral("Bearbeiten eines Eigentümers"),
                   QStringLiteral("Hier können Sie den ausgewählten Eigentümer bearbeiten."));
    const MasterDataEditor editor = m_dialogs.ownerEditor(host, ownerId, m_sql);
    if (!editor.frame)
        return;
    host.setFrame(editor.frame);
    if (editor.save)
        connectCommand(host.Button1(), &QPushButton::clicked, &host, editor.save);
    host.setButtonModalResult(host.Button2(), EditorCancelled);
    const int result = host.showModal();
    // With the box ticked the list stays open for the next owner, whatever the editor returned.
    // Otherwise a confirmed edit also closes the dialog around the list, and a cancelled one leads
    // back to it.
    if (m_ui->cbEditMore->isChecked() || result != ModalResult::Ok)
        return;
    if (ModalDialog *listHost = owningModalDialog(*this))
        listHost->setModalResult(ModalResult::Ok);
}

void TEigentuemerBearbeiten::Lschen1Click()
{
    if (m_noResult)
        return;
    const int owner = currentOwner();
    if (owner < 0)
        return;
    // The question appears only if both the general and the owner setting ask for it. The same
    // value goes on to deleteOwner() and later selects the icon and wording of a refusal.
    const bool asked = m_settings.askBefore && m_settings.askOwner;
    if (asked && DialogService::instance().showDiag(AppConstants::ApplicationTitle, QStringLiteral("Löschen"),
                                                    QStringLiteral("Sind Sie sicher?"),
                                                    QStringLiteral("Wollen Sie den Eigentümer wirklich löschen?"),
                                                    IconQuestion, ButtonsYesNo) != AnswerYes)
        return;
    const OwnerDeletion outcome = m_list.deleteOwner(owner, asked);
    if (outcome == OwnerDeletion::Deleted)
        loadOwners();
    else
        refuseDeletion(outcome, asked);
}

void TEigentuemerBearbeiten::refuseDeletion(OwnerDeletion reason, bool asked)
{
    QString text;
    // A refusal after the question shows the error icon, one without a question the notice icon.
    // The reason alone decides between the bookings and the rental object text.
    const int icon = asked ? IconError : IconNotice;
    if (reason == OwnerDeletion::HasBookings)
        text = asked ? QStringLiteral("Eigentümer kann nicht gelöscht werden da, noch Buchungen des Eigentümers "
                                      "vorhanden sind!")
                     : QStringLiteral("Eigentümer kann nicht gelöscht werden, da noch Buchungen des Eigentümers "
                                      "vorhanden sind!");
    else if (reason == OwnerDeletion::HasRentObjects)
        text = QStringLiteral("Eigentümer kann nicht gelöscht werden, da noch Vermietobjekte an den Eigentümer "
                              "gebunden sind!");
    else
        return; // the connection's error handler has reported the failed statement
    DialogService::instance().showDiag(AppConstants::ApplicationTitle, QStringLiteral("Löschung nicht möglich"),
                                       QStringLiteral("Eigentümer kann nicht gelöscht werden."), text, icon, ButtonOk);
}

void TEigentuemerBearbeiten::btnPrintClick()
{
    TOpenDialogSafe dialog(this, AppPaths::templatesFolder());
    dialog.setObjectName(QStringLiteral("OpenDialogSafe"));
    dialog.setNameFilters(writerDocumentFilters());
    // Cancelling ends here, before the owner cell is converted, so a row without a number raises
    // its error only after a template was chosen.
    if (!dialog.execute() || dialog.selectedFiles().isEmpty())
        return;
    const StringGrid &grid = *m_ui->OwnersCell;
    // Unlike currentOwner(), which falls back to -1, this conversion is strict: the title row is
    // passed as an empty text and raises the error, so printOwner() is not called without a
    // number.
    const int owner = strictStrToInt(grid.row() > 0 ? grid.cell(OwnerColumn, grid.row()) : QString());
    m_documents.printOwner(dialog.selectedFiles().constFirst(), owner, 0);
}
