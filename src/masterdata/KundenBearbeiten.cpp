/*
 * Lists guests in a search grid and runs the commands on the current row. The search frame
 * supplies condition and order, Reload turns them into a query through m_query and fills the grid,
 * and the commands take the guest's id from the row's last column. Editors run in a modal host of
 * their own, whose result decides whether the list reloads or closes the dialog it sits in. Two
 * flags change the course: m_selectNewest makes one reload look for a guest just created, and
 * m_chooser turns a double click from editing into confirming.
 */
#include "masterdata/KundenBearbeiten.h"

#include "app/AppConstants.h"
#include "app/IDocumentService.h"
#include "app/WorkstationSettings.h"
#include "app/WriterDocumentFilters.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/GuestEditorOpening.h"
#include "masterdata/OwnerList.h"
#include "masterdata/SearchGridMouse.h"
#include "masterdata/SearchListFrame.h"
#include "masterdata/StatusChange.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "ui_KundenBearbeiten.h"
#include "widgets/ContextMenu.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/ModalResult.h"
#include "widgets/OpenDialogSafe.h"

#include <QLineEdit>
#include <QMenu>

namespace {

// Counted from 0, the last of the grid's columns; the loaded rows and the grid use the same
// position.
constexpr int IdColumn = 6;
constexpr int ColumnCount = 7;
// Numbers for showDiag's icon and button parameters and for its answer. IconNotice and
// ButtonsYesNo are both 3 but belong to different parameters.
constexpr int IconNotice = 3;
constexpr int IconQuestion = 6;
constexpr int ButtonsYesNo = 3;
constexpr int ButtonOk = 4;
constexpr int AnswerYes = 1;

} // namespace

TKundenBearbeiten::TKundenBearbeiten(const GuestListServices &services, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TKundenBearbeiten>()), m_services(services),
      m_query(services.sql, DBAdapter::getInstance())
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    m_ui->KFSuchenach->setLabelPosition(LabelPosition::Left);
    m_ui->KFSuchenach->setLabelSpacing(3);
    StringGrid &grid = *m_ui->CustomersCell;
    // One width per column, so the list must keep ColumnCount entries.
    setUpSearchGrid(grid, {21, 94, 96, 98, 95, 82, 81}, *m_ui->SCB1);
    grid.horizontalHeader()->setSectionsMovable(false);
    grid.setRowTexts(0, m_query.titles());
    m_ui->SCB1->raise();

    m_search = new SearchListFrame(
        *this, {*m_ui->KFSuchenach, *m_ui->CBSMethode, *m_ui->CBSOrder, *m_ui->btnSort, grid, *m_ui->SCB1, *m_ui->PB1},
        services.sql, services.settings);
    // Searching and sorting resolve their items through the same mapping, so an item number means
    // the same column in both.
    m_search->searchColumn = [this](int item) { return m_query.itemColumn(item); };
    m_search->orderColumn = [this](int item) { return m_query.itemColumn(item); };
    // Column 0 shows the kind of guest; its title searches the name.
    m_search->titleItem = [](int col) { return col == 0 ? 1 : col; };
    m_search->reload = [this] { Reload(); };

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PM1"));
    menu->addAction(QStringLiteral("Bearbeiten"), this, &TKundenBearbeiten::Bearbeiten1Click)
        ->setObjectName(QStringLiteral("Bearbeiten1"));
    menu->addAction(QStringLiteral("Löschen"), this, &TKundenBearbeiten::Lschen1Click)
        ->setObjectName(QStringLiteral("Lschen1"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Status"), this, &TKundenBearbeiten::Status1Click)
        ->setObjectName(QStringLiteral("Status1"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("An Dokument"), this, &TKundenBearbeiten::btnPrintClick)
        ->setObjectName(QStringLiteral("AnDokument1"));
    popUpOnRightClick(grid, *menu);

    connectCommand(m_ui->cbMitreisende, &QCheckBox::clicked, this, &TKundenBearbeiten::Reload);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TKundenBearbeiten::Button3Click);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TKundenBearbeiten::Bearbeiten1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TKundenBearbeiten::Lschen1Click);
    connectCommand(m_ui->btnPrint, &QPushButton::clicked, this, &TKundenBearbeiten::btnPrintClick);
    auto *mouse = new SearchGridMouse(grid);
    // The flag is read at each double click, not now, so useAsChooser() still takes effect after
    // construction.
    mouse->doubleClicked = [this] { m_chooser ? ChooseDblClick() : CustomersCellDblClick(); };
}

// Defined here because the unique_ptr can delete the Ui class only where its full definition is
// known; the header merely declares it.
TKundenBearbeiten::~TKundenBearbeiten() = default;

bool TKundenBearbeiten::noHits() const
{
    return m_search->noHits();
}

void TKundenBearbeiten::useAsChooser()
{
    m_chooser = true;
    m_ui->btnPrint->setEnabled(false);
}

void TKundenBearbeiten::Reload()
{
    // Must come before whereClause() is read: a new guest that does not match the typed search
    // would otherwise be absent from the rows.
    if (m_selectNewest)
        m_search->dropCondition();
    const QString tail = m_query.tail(m_search->whereClause(), m_ui->cbMitreisende->isChecked(),
                                      m_search->orderField(m_query.defaultOrderField()), m_search->sortDirection());
    const QList<QStringList> rows = m_query.load(tail);
    m_search->fill(m_query.titles(), rows, QStringLiteral("Es sind keine Einträge zum Bearbeiten vorhanden !"));
    if (!m_selectNewest)
        return;
    int newest = 0;
    int highest = 0;
    // Takes the highest id for the newest guest. With ids 12, 40 and 7 the second row wins and
    // newest is 2, since grid row 0 holds the titles. The test for 0 lets the first row win
    // whatever its id, even the -1 that stands for unreadable text.
    for (int row = 0; row < rows.size(); ++row) {
        const int id = SafeStrToInt(rows.at(row).at(IdColumn), -1);
        if (newest == 0 || id > highest) {
            newest = row + 1;
            highest = id;
        }
    }
    if (newest > 0)
        setCurrentGridRow(*m_ui->CustomersCell, newest);
}

QStringList TKundenBearbeiten::currentRow() const
{
    const StringGrid &grid = *m_ui->CustomersCell;
    // Row 0 is the title row and a negative row means none; the blank list has full length, so
    // callers may index any column.
    return grid.row() > 0 ? grid.rowTexts(grid.row()) : QStringList(ColumnCount, QString());
}

int TKundenBearbeiten::currentGuest() const
{
    // Throws on an empty or non-numeric cell instead of falling back to some number, so no command
    // acts on an invented id.
    return strictStrToInt(currentRow().at(IdColumn));
}

void TKundenBearbeiten::Bearbeiten1Click()
{
    if (noHits())
        return;
    EditCustomer(currentGuest());
}

void TKundenBearbeiten::CustomersCellDblClick()
{
    // A double click on the titles or on a row without an id ends quietly here; without the check
    // currentGuest() would throw.
    if (m_search->clickRow() < 1 || currentRow().at(IdColumn).isEmpty())
        return;
    EditCustomer(currentGuest());
}

void TKundenBearbeiten::ChooseDblClick()
{
    // Clicks the button rather than setting a result, so whatever is connected to the host's OK
    // runs as if the user had pressed it.
    if (auto *host = qobject_cast<TSystemMainForm *>(owningModalDialog(*this)))
        host->Button1()->click();
}

void TKundenBearbeiten::EditCustomer(int id)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    KxSQL &sql = m_services.sql;
    // A failed query and a guest that no longer exists both end here, before any dialog opens.
    if (!sql.Select(dictionary.getTableName(DBTables::CU), QStringLiteral("*"),
                    QStringLiteral("where ") + dictionary.getFieldName(DBTables::CU, QStringLiteral("ID")) +
                        QStringLiteral(" = ") + QString::number(id)) ||
        sql.getRecordCount() < 1)
        return;
    sql.getDataSet().first();
    TSystemMainForm host(this);
    host.setWindowTitle(QStringLiteral("Gast Bearbeiten"));
    host.setHeader(QStringLiteral("Bearbeiten des Gastes"),
                   QStringLiteral("Hier können Sie den ausgewählten Gast bearbeiten."));
    const MasterDataEditor editor = existingGuestEditor(host, m_services, id);
    host.setFrame(editor.frame);
    // Button1 gets no modal result of its own: the editor's save sets it after storing, so a
    // failed save leaves the host open. Button2 closes at once.
    connectCommand(host.Button1(), &QPushButton::clicked, &host, editor.save);
    host.setButtonModalResult(host.Button2(), ModalResult::Abort);
    host.setShowMethod(editor.onShow);
    const int result = host.showModal();
    // With the box ticked the list stays open after the editor, whatever its result.
    if (m_ui->cbEditMore->isChecked())
        return;
    if (result != ModalResult::Ok) {
        Reload();
        return;
    }
    // After a stored edit the list's own dialog closes with OK as well; outside a modal dialog
    // nothing more happens.
    if (ModalDialog *listHost = owningModalDialog(*this))
        listHost->setModalResult(ModalResult::Ok);
}

void TKundenBearbeiten::Button3Click()
{
    {
        TSystemMainForm host(this);
        host.setWindowTitle(QStringLiteral("Neuen Gast anlegen"));
        host.setHeader(QStringLiteral("Gast anlegen"), QStringLiteral("Hier können Sie einen neuen Gast anlegen."));
        const MasterDataEditor editor = m_services.dialogs.newGuestEditor(host);
        // Leaves before the flag is set and before the reload, so the list stays untouched when
        // there is no editor.
        if (!editor.frame)
            return;
        host.setFrame(editor.frame);
        connectCommand(host.Button1(), &QPushButton::clicked, &host, editor.save);
        host.setShowMethod(editor.onShow);
        // Only a stored guest is looked for; after a cancel the reload below keeps the typed
        // search and selects no row by id.
        m_selectNewest = host.showModal() == ModalResult::Ok;
    }
    Reload();
    // Reset after the single reload, or every later one would drop the user's search condition and
    // jump to the highest id.
    m_selectNewest = false;
}

void TKundenBearbeiten::Lschen1Click()
{
    if (noHits())
        return;
    const WorkstationSettings &settings = m_services.settings;
    // The question appears only when both settings are on; with either off, the deletion runs at
    // once.
    if (settings.askBefore && settings.askCustomer &&
        DialogService::instance().showDiag(
            AppConstants::ApplicationTitle, QStringLiteral("Löschen"), QStringLiteral("Sind Sie sicher?"),
            QStringLiteral("Wollen Sie den Kunden wirklich löschen?"), IconQuestion, ButtonsYesNo) != AnswerYes)
        return;
    if (m_query.deleteGuest(currentGuest())) {
        Reload();
        return;
    }
    DialogService::instance().showDiag(
        AppConstants::ApplicationTitle, QStringLiteral("Löschung nicht möglich"),
        QStringLiteral("Gast kann nicht gelöscht werden."),
        QStringLiteral("Gast kann nicht gelöscht werden, da noch Buchungen des Gastes vorhanden sind!"), IconNotice,
        ButtonOk);
}

void TKundenBearbeiten::Status1Click()
{
    if (noHits())
        return;
    const int guest = currentGuest();
    TStatusChange dialog(this);
    dialog.Edit1()->setText(m_query.status(guest));
    // Stored by the Ok press: a failed save keeps the dialog open with the status typed.
    dialog.setOkCheck([this, &dialog, guest] { return m_query.setStatus(guest, dialog.Edit1()->text()); });
    dialog.showModal();
}

void TKundenBearbeiten::btnPrintClick()
{
    TOpenDialogSafe dialog(this, AppPaths::templatesFolder());
    dialog.setObjectName(QStringLiteral("OpenDialogSafe"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(writerDocumentFilters());
    if (!dialog.execute() || dialog.selectedFiles().isEmpty())
        return;
    // The id is read only after a template was chosen, so a cancelled dialog never reaches the
    // conversion that may throw.
    m_services.documents.printCustomer(dialog.selectedFiles().constFirst(), currentGuest(), 0);
}
