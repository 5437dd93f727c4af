/*
 * Leads the user page by page to a bank transfer file. The page widget's currentChanged signal
 * sets the buttons, and btnNextClick moves on only when nextAllowed agrees. The widgets hold the
 * working data, the list rows being the transfers. At "Fertigstellen" they are written to a
 * project file, a new TDTADisc is made from it, and that writes the bank file, through the
 * handover if a caller set one. Label page and printed note read from the same FDisc, so it must
 * outlive createDisk. FEditItem points at the row being edited and must be null before that row is
 * deleted.
 */
#include "owners/DTAZalvexFrm.h"

#include "app/FileError.h"
#include "db/KxSqlRefusal.h"
#include "owners/DTABegleitzettel.h"
#include "owners/DTAChecks.h"
#include "owners/DTADisc.h"
#include "owners/DTAText.h"
#include "owners/DTAZalvexSettings.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/ModalRunner.h"
#include "platform/TypedNumber.h"
#include "ui_DTAZalvexFrm.h"
#include "widgets/FileDialogs.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/ModalResult.h"
#include "widgets/TypedNumberCheck.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QUrl>

// Stands outside the unnamed namespace below, as Q_INIT_RESOURCE declares an external function and
// cannot be used inside a namespace.
static void initDTAZalvexResources()
{
    Q_INIT_RESOURCE(DTAZalvex);
}

namespace {

const QString Caption = QStringLiteral("DTA Zalvexe");
const QString ProjectFilter = QStringLiteral("DTA-Zalvex Projekte (*.dtc);;Alle Dateien (*)");

// The order is shared: the width table in the constructor and the value lists given to setTransfer
// are indexed by these numbers, so a new column has to be added in those places too.
enum Column { NameColumn, BetragColumn, KtoColumn, BlzColumn, VerwendungColumn };

// "-x" and "/SETUPOO" are switches; an absolute path such as "/home/a/DTA.dtc" is a file, as it
// holds a further "/".
bool isSwitch(const QString &argument)
{
    // The search for the second "/" starts at index 1, past the leading one: "/SETUPOO" yields -1
    // and is a switch, "/home/a/DTA.dtc" yields 5 and is a file.
    return argument.startsWith(u'-') || (argument.startsWith(u'/') && argument.indexOf(u'/', 1) < 0);
}

// A path that already ends in either kind of slash is kept. An empty path would become "/", the
// root folder, so CreateDTAFile refuses an empty target before createDisk calls this.
QString withTrailingSlash(const QString &path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\') ? path : path + u'/';
}

} // namespace

TDTAZalvexDlg::TDTAZalvexDlg(QWidget *owner, const QString &projectPath, const QStringList &arguments)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::DTAZalvexDlg>()), FStartProject(projectPath)
{
    // The resources have to be registered before setupUi, which may load images from them.
    initDTAZalvexResources();
    m_ui->setupUi(this);
    // The size is fixed only after the dialog has grown with its font; the other way round the
    // smaller size would be frozen.
    growWithDialogFont(*this);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setCancelButton(m_ui->btnCancel);
    m_ui->btnPrev->hide();
    m_ui->udCopys->setAssociate(m_ui->edCopys);

    QTreeWidget *list = m_ui->lvUeberweisungen;
    const int widths[] = {130, 70, 75, 60, 250};
    // Runs over the enum, so the table above needs one width for each column, in the same order.
    for (int column = NameColumn; column <= VerwendungColumn; ++column)
        list->setColumnWidth(column, widths[column]);
    // The header is aligned like the cells that setTransfer fills, amounts and account numbers to
    // the right.
    for (const int column : {BetragColumn, KtoColumn})
        list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    list->header()->setSectionsClickable(false);

    connectCommand(m_ui->PageControl, &QStackedWidget::currentChanged, this, &TDTAZalvexDlg::PageControlPageChanged);
    connectCommand(m_ui->btnNext, &QPushButton::clicked, this, &TDTAZalvexDlg::btnNextClick);
    connectCommand(m_ui->btnPrev, &QPushButton::clicked, this, &TDTAZalvexDlg::btnPrevClick);
    connectCommand(m_ui->btnCancel, &QPushButton::clicked, this, &TDTAZalvexDlg::btnCancelClick);
    connectCommand(m_ui->rbCreateProject, &QRadioButton::clicked, this, &TDTAZalvexDlg::rbCreateProjectClick);
    connectCommand(m_ui->rbOpenProject, &QRadioButton::clicked, this, &TDTAZalvexDlg::rbOpenProjectClick);
    connectCommand(m_ui->btnSelectProject, &QPushButton::clicked, this, &TDTAZalvexDlg::btnSelectProjectClick);
    connectCommand(m_ui->btnSave, &QPushButton::clicked, this, &TDTAZalvexDlg::btnSaveClick);
    connectCommand(m_ui->btnDiscard, &QPushButton::clicked, this, &TDTAZalvexDlg::btnDiscardClick);
    connectCommand(m_ui->btnEdit, &QPushButton::clicked, this, &TDTAZalvexDlg::btnEditClick);
    connectCommand(m_ui->btnDelete, &QPushButton::clicked, this, &TDTAZalvexDlg::btnDeleteClick);
    connectCommand(list, &QTreeWidget::itemSelectionChanged, this, &TDTAZalvexDlg::lvUeberweisungenChange);
    connectCommand(m_ui->btnSelectProjectSave, &QPushButton::clicked, this, &TDTAZalvexDlg::btnSelectProjectSaveClick);
    connectCommand(m_ui->btnSelectDrive, &QPushButton::clicked, this, &TDTAZalvexDlg::btnSelectDriveClick);
    connectCommand(m_ui->cbPrint, &QCheckBox::clicked, this, &TDTAZalvexDlg::cbPrintClick);
    connectCommand(m_ui->HomepageLink, &QLabel::linkActivated, this, &TDTAZalvexDlg::HomepageLinkClick);
    checkTypedNumberFields({amountField()});

    // Comes last because it fills widgets and may change the page: the currentChanged connection
    // above must already stand for the buttons to follow.
    FormCreate(arguments);
}

TDTAZalvexDlg::~TDTAZalvexDlg() = default;

// Starts from the state of a new project and then lays the start project over it, so that fields
// the project does not fill still hold the stored defaults.
void TDTAZalvexDlg::FormCreate(const QStringList &arguments)
{
    rbCreateProjectClick();
    if (FStartProject.isEmpty()) {
        // The first argument is the program itself and is skipped. If several arguments are not
        // switches, the last one wins.
        for (const QString &argument : arguments.mid(1)) {
            if (!isSwitch(argument))
                FStartProject = argument;
        }
    }
    if (!FStartProject.isEmpty()) {
        // setChecked does not emit clicked, so the handler that enables the file field is called
        // by hand.
        m_ui->rbOpenProject->setChecked(true);
        rbOpenProjectClick();
        OpenProject(FStartProject);
        m_ui->PageControl->setCurrentIndex(DrivePage);
    }
    // Without a start project the page does not change and no signal comes, so the buttons are set
    // here. After a jump to the drive page this second run gives the same result.
    PageControlPageChanged();
}

// ---- pages and navigation

void TDTAZalvexDlg::PageControlPageChanged()
{
    // What a page does not set stays as the page before left it. UserDataPage sets no caption, for
    // instance: going back from DrivePage leads through TransfersPage, which has already restored
    // "Weiter".
    const int page = m_ui->PageControl->currentIndex();
    // mayClose reads this flag: on the label page the work is done and closing asks nothing.
    FFinished = page == LabelPage;
    switch (page) {
    case WelcomePage:
        m_ui->btnPrev->hide();
        break;
    case UserDataPage:
        // With a start project there is no way back to the welcome page, where a click on "create
        // project" would empty the fields and the list.
        m_ui->btnPrev->setVisible(FStartProject.isEmpty());
        break;
    case TransfersPage:
        m_ui->btnPrev->show();
        m_ui->btnNext->setText(QStringLiteral("&Weiter >"));
        lvUeberweisungenChange();
        break;
    case DrivePage:
        m_ui->btnPrev->show();
        m_ui->btnNext->setText(QStringLiteral("Fertigstellen"));
        m_ui->btnCancel->show();
        break;
    case LabelPage:
        m_ui->btnPrev->hide();
        m_ui->btnNext->setText(QStringLiteral("Beenden"));
        m_ui->btnCancel->hide();
        break;
    }
}

void TDTAZalvexDlg::goToPage(int page)
{
    m_ui->PageControl->setCurrentIndex(page);
}

// On the last page the button ends the wizard with Ok, past reject and its question. On the others
// nextAllowed decides, and on the drive page that call does the real work of writing the file.
void TDTAZalvexDlg::btnNextClick()
{
    const int page = m_ui->PageControl->currentIndex();
    if (page == LabelPage) {
        SaveToRegistry();
        done(ModalResult::Ok);
        return;
    }
    if (nextAllowed())
        goToPage(page + 1);
}

// Not a mere check: on the drive page it creates the bank file. False keeps the page; after
// endWithoutFile it also keeps a dialog that is already closing from moving to the label page.
bool TDTAZalvexDlg::nextAllowed()
{
    switch (m_ui->PageControl->currentIndex()) {
    case WelcomePage:
        // OpenProject sets this field after the project object has been made, so a project that
        // failed to load into an empty field is stopped here.
        if (m_ui->rbOpenProject->isChecked() && m_ui->edProjectFile->text().isEmpty()) {
            showMessage(QStringLiteral("Um fortfahren zu können, müssen Sie zuerst ein Projekt öffnen.\nKlicken Sie "
                                       "auf die Schaltfäche \"Durchsuchen\" um dies zu tun."));
            return false;
        }
        return true;
    case UserDataPage:
        for (const QLineEdit *edit :
             {m_ui->edUserName, m_ui->edUserKto, m_ui->edUserBlz, m_ui->edUserWohnort, m_ui->edUserBankName}) {
            if (edit->text().isEmpty()) {
                showMessage(QStringLiteral("Alle Eingabefelder dieser Seite werden für die\nDiskettenerstellung "
                                           "benötigt und müssen\nausgefüllt werden."));
                return false;
            }
        }
        return true;
    case TransfersPage:
        if (m_ui->lvUeberweisungen->topLevelItemCount() == 0) {
            showMessage(QStringLiteral("Um fortfahren zu können müssen Sie mindestens eine Überweisungen tätigen."));
            return false;
        }
        return true;
    case DrivePage:
        return CreateDTAFile();
    }
    return false;
}

void TDTAZalvexDlg::btnPrevClick()
{
    // The button is hidden on the welcome page, so the index does not fall below 0.
    goToPage(m_ui->PageControl->currentIndex() - 1);
}

void TDTAZalvexDlg::btnCancelClick()
{
    reject();
}

// Qt also calls this directly, for Escape and the window's close button, not only through
// btnCancelClick. Those calls do not pass through connectCommand, hence the CommandEdge around the
// body.
void TDTAZalvexDlg::reject()
{
    CommandEdge::run([&] {
        if (!mayClose())
            return;
        // Saved before the dialog closes and only after the user has agreed; a "No" leaves both
        // the wizard and the settings untouched.
        SaveToRegistry();
        ModalDialog::reject();
    });
}

bool TDTAZalvexDlg::mayClose()
{
    // The flag is tested first, so a finished wizard closes without the message box. Any answer
    // but Yes keeps the wizard open.
    return FFinished || DialogService::instance().captionedMessageBox(
                            MessageKind::Confirmation, Caption,
                            QStringLiteral("Sind Sie sicher, daß Sie den DTA-Zalvexen beenden möchten?"),
                            buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) == MessageButton::Yes;
}

void TDTAZalvexDlg::showMessage(const QString &text)
{
    DialogService::instance().captionedMessageBox(MessageKind::Information, Caption, text,
                                                  buttonBit(MessageButton::Ok));
}

// Day, month, hour and minute: 5 March, 14:07 gives "05031407". Two calls within one minute give
// the same number and two calls across a minute do not, so createDisk calls it once for label and
// note.
QString TDTAZalvexDlg::diskNumber() const
{
    return civilDateTime(Clock::instance().civilSeconds()).toString(QStringLiteral("ddMMhhmm"));
}

QString TDTAZalvexDlg::todayText() const
{
    return shortDateText(civilDate(Clock::instance().civilSeconds()));
}

void TDTAZalvexDlg::HomepageLinkClick()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppPaths::inProgramFolder(QStringLiteral("help/DTA-Zalvex.html"))));
}

// ---- projects

void TDTAZalvexDlg::rbCreateProjectClick()
{
    // Drops the open project and puts every page back to its defaults. It also serves FormCreate
    // as the initial filling. A click on the button when it is already checked runs it again and
    // discards what was typed.
    m_ui->edProjectFile->setEnabled(false);
    m_ui->btnSelectProject->setEnabled(false);
    FDisc.reset();
    ResetAuftraggeberPage();
    ResetUeberweisungenPage();
    ResetDrivePage();
    ResetLabelPage();
    m_ui->edProjectFile->clear();
}

// Only opens the way to choose a file; fields and list keep their contents until OpenProject has
// read a project.
void TDTAZalvexDlg::rbOpenProjectClick()
{
    m_ui->edProjectFile->setEnabled(true);
    m_ui->btnSelectProject->setEnabled(true);
}

void TDTAZalvexDlg::btnSelectProjectClick()
{
    QFileDialog dialog(this, QStringLiteral("DTA Projekt öffnen"));
    dialog.setObjectName(QStringLiteral("OpenProjectDlg"));
    dialog.setNameFilter(ProjectFilter);
    dialog.setDefaultSuffix(QStringLiteral("dtc"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString current = m_ui->edProjectFile->text();
    // The dialog starts at the project named in the field, or in the default project folder if
    // there is none.
    prepareFileDialog(dialog, current.isEmpty() ? GetDefProjectPath() : current);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenProject(dialog.selectedFiles().constFirst());
}

// The old disc goes first, so after a failure FDisc is null and not the previous project. On
// success the path also becomes the save path, so "Fertigstellen" writes back to the project that
// was opened.
void TDTAZalvexDlg::OpenProject(const QString &path)
{
    FDisc.reset();
    ResetLabelPage();
    try {
        FDisc = std::make_unique<TDTADisc>(path, true);
        m_ui->edProjectFile->setText(path);
        m_ui->edSaveProjectName->setText(path);
        fillFromDisc();
    } catch (const std::exception &) {
        // What was filled so far stays; a project that cannot be read is simply not opened.
        FDisc.reset();
    }
}

// Needs FDisc set. A getter that throws ends the filling halfway, and OpenProject catches it.
void TDTAZalvexDlg::fillFromDisc()
{
    m_ui->edUserName->setText(FDisc->GetKundenName());
    m_ui->edUserKto->setText(FDisc->GetKundenKto());
    m_ui->edUserBlz->setText(FDisc->GetKundenBlz());
    m_ui->edUserWohnort->setText(FDisc->GetWohnort());
    m_ui->edUserBankName->setText(FDisc->GetBankName());
    // The project's currency is not taken over: no entry is chosen, and SaveToRegistry stores that
    // -1 as 0.
    m_ui->cbCurrency->setCurrentIndex(-1);
    QTreeWidget *list = m_ui->lvUeberweisungen;
    // Must come before the list is cleared: clear deletes the rows, and FEditItem may point at one
    // of them.
    ResetInput();
    list->clear();
    // The disc counts its transfers from 1, the list its rows from 0: transfer 1 becomes row 0.
    for (int i = 1; i <= FDisc->transferCount(); ++i) {
        auto *item = new QTreeWidgetItem(list);
        item->setData(NameColumn, Qt::UserRole, i);
        setTransfer(*item, {FDisc->GetEmpfName(i), FDisc->GetBetrag(i), FDisc->GetEmpfKto(i), FDisc->GetEmpfBlz(i),
                            FDisc->GetVerwendung(i)});
    }
}

// The values stand in the order of Column. A list that is too short leaves the remaining cells
// empty, as value() returns an empty string past the end.
void TDTAZalvexDlg::setTransfer(QTreeWidgetItem &item, const QStringList &values)
{
    for (int column = NameColumn; column <= VerwendungColumn; ++column)
        item.setText(column, values.value(column));
    for (const int column : {BetragColumn, KtoColumn})
        item.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// ---- page resets

void TDTAZalvexDlg::ResetAuftraggeberPage()
{
    // The ordering party comes from the settings, where an earlier run stored it.
    const DTAZalvexValues values = DTAZalvexSettings().read();
    m_ui->edUserName->setText(values.user.name);
    m_ui->edUserWohnort->setText(values.user.ort);
    m_ui->edUserBankName->setText(values.user.bank);
    m_ui->edUserKto->setText(values.user.kto);
    m_ui->edUserBlz->setText(values.user.blz);
    // A stored index may not fit the box: with two entries, 0 and 1 are taken over, while 2 or -1
    // falls back to the first entry.
    const bool known = values.currency >= 0 && values.currency < m_ui->cbCurrency->count();
    m_ui->cbCurrency->setCurrentIndex(known ? values.currency : 0);
}

void TDTAZalvexDlg::ResetUeberweisungenPage()
{
    // Lets go of the edited row before clear deletes it.
    ResetInput();
    m_ui->lvUeberweisungen->clear();
}

void TDTAZalvexDlg::ResetDrivePage()
{
    // Proposes a new name from folder and time, such as "DTA05031407.dtc". GetDefProjectPath ends
    // in "/", so the name can follow directly.
    m_ui->edSaveProjectName->setText(GetDefProjectPath() + QStringLiteral("DTA") + diskNumber() +
                                     QStringLiteral(".dtc"));
    const DTAZalvexValues values = DTAZalvexSettings().read();
    m_ui->edDTACreateDrive->setText(values.createDrive);
    m_ui->udCopys->setPosition(values.printCopies);
    m_ui->cbPrint->setChecked(values.print);
    // setChecked does not emit clicked; the copy fields are shown or hidden by hand.
    cbPrintClick();
}

void TDTAZalvexDlg::ResetLabelPage()
{
    for (QLabel *label : {m_ui->lblDiskNr, m_ui->lblAbsName, m_ui->lblAbsBlz, m_ui->lblAbsKto, m_ui->lblFileName})
        label->clear();
}

// Leaves the edit mode as well: with FEditItem null the next save adds a row instead of changing
// one. The row that was being edited keeps its old values.
void TDTAZalvexDlg::ResetInput()
{
    // Set empty as the program sets texts, so that a refused amount goes back to an empty field.
    for (QLineEdit *edit : {m_ui->edEmpfName, m_ui->edEmpfKto, m_ui->edEmpfBlz, m_ui->edBetrag, m_ui->edVerwendung})
        edit->setText(QString());
    FEditItem = nullptr;
}

// ---- transfers

bool TDTAZalvexDlg::CheckUserinput()
{
    // An empty field ends the check without a message. The amount is judged only when all five are
    // filled, and is written back to its field once accepted, so btnSaveClick must read the field
    // after this call.
    for (const QLineEdit *edit :
         {m_ui->edEmpfName, m_ui->edBetrag, m_ui->edEmpfKto, m_ui->edEmpfBlz, m_ui->edVerwendung}) {
        if (edit->text().isEmpty())
            return false;
    }
    if (!acceptTypedNumbers({amountField()}))
        return false;
    writeTypedNumbers({amountField()});
    return true;
}

// A transfer's amount: no sign, and no more than a record holds.
TypedNumberField TDTAZalvexDlg::amountField() const
{
    // The constructor and CheckUserinput both take the field from here, so typing and saving are
    // held to the same limits.
    return {m_ui->edBetrag, TypedNumber::Kind::UnsignedAmount, true, QStringLiteral("Betrag"),
            DTAChecks::LargestAmount};
}

// Changes the row in FEditItem, or appends a new one if that is null. ResetInput follows at the
// end, so a second click finds empty fields and does not save the transfer twice.
void TDTAZalvexDlg::btnSaveClick()
{
    if (!CheckUserinput())
        return;
    QTreeWidgetItem *item = FEditItem ? FEditItem : new QTreeWidgetItem(m_ui->lvUeberweisungen);
    // The list shows the texts as the file will hold them.
    setTransfer(*item, {dtausCharacters(m_ui->edEmpfName->text()), m_ui->edBetrag->text(),
                        dtausCharacters(m_ui->edEmpfKto->text()), dtausCharacters(m_ui->edEmpfBlz->text()),
                        dtausCharacters(m_ui->edVerwendung->text())});
    ResetInput();
    m_ui->edEmpfName->setFocus();
}

void TDTAZalvexDlg::btnEditClick()
{
    QTreeWidgetItem *item = m_ui->lvUeberweisungen->currentItem();
    // A tree's current item need not be selected, so both are asked before anything is done.
    if (!item || !item->isSelected())
        return;
    // The row itself stays unchanged until btnSaveClick writes to it; btnDiscardClick only has to
    // forget the pointer.
    FEditItem = item;
    m_ui->edEmpfName->setText(item->text(NameColumn));
    m_ui->edBetrag->setText(item->text(BetragColumn));
    m_ui->edEmpfKto->setText(item->text(KtoColumn));
    m_ui->edEmpfBlz->setText(item->text(BlzColumn));
    m_ui->edVerwendung->setText(item->text(VerwendungColumn));
    m_ui->edEmpfName->setFocus();
}

void TDTAZalvexDlg::btnDiscardClick()
{
    ResetInput();
}

void TDTAZalvexDlg::btnDeleteClick()
{
    QTreeWidget *list = m_ui->lvUeberweisungen;
    QTreeWidgetItem *item = list->currentItem();
    if (!item || !item->isSelected())
        return;
    if (DialogService::instance().captionedMessageBox(
            MessageKind::Confirmation, Caption,
            QStringLiteral("Sind Sie sicher, daß Sie die Überweisung löschen möchten?"),
            buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) != MessageButton::Yes)
        return;
    // Without this, FEditItem would point at a deleted row and the next save would write to it.
    if (item == FEditItem)
        ResetInput();
    const int row = list->indexOfTopLevelItem(item);
    // The neighbour is looked up while the row still exists. Of rows 0 to 2, deleting row 2 finds
    // nothing at 3 and takes row 1; deleting the only row finds nothing at 1 or -1 and selects
    // nothing.
    QTreeWidgetItem *next = list->topLevelItem(row + 1);
    if (!next)
        next = list->topLevelItem(row - 1);
    delete item;
    if (next)
        list->setCurrentItem(next);
    list->setFocus();
    // Called by hand so that the buttons are also right when no row is left to select.
    lvUeberweisungenChange();
}

void TDTAZalvexDlg::lvUeberweisungenChange()
{
    const bool selected = !m_ui->lvUeberweisungen->selectedItems().isEmpty();
    m_ui->btnEdit->setEnabled(selected);
    m_ui->btnDelete->setEnabled(selected);
}

// ---- page 3

void TDTAZalvexDlg::btnSelectProjectSaveClick()
{
    // Chooses a name and writes nothing; the project is saved in CreateDTAFile. The question about
    // overwriting therefore comes here, at the choice, and not at the saving.
    QFileDialog dialog(this, QStringLiteral("DTA Projekt speichern"));
    dialog.setObjectName(QStringLiteral("SaveProjectDlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(ProjectFilter);
    dialog.setDefaultSuffix(QStringLiteral("dtc"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QString current = m_ui->edSaveProjectName->text();
    prepareFileDialog(dialog, current.isEmpty() ? GetDefProjectPath() : current);
    if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_ui->edSaveProjectName->setText(dialog.selectedFiles().constFirst());
}

void TDTAZalvexDlg::btnSelectDriveClick()
{
    QFileDialog dialog(this, QStringLiteral("Wählen Sie ein Laufwerk"));
    dialog.setObjectName(QStringLiteral("SelectDriveDlg"));
    dialog.setFileMode(QFileDialog::Directory);
    // Despite its title the dialog accepts any folder; createDisk adds the slash at the end.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    prepareFileDialog(dialog, m_ui->edDTACreateDrive->text());
    if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_ui->edDTACreateDrive->setText(dialog.selectedFiles().constFirst());
}

void TDTAZalvexDlg::cbPrintClick()
{
    const bool print = m_ui->cbPrint->isChecked();
    m_ui->lblCopys->setVisible(print);
    m_ui->edCopys->setVisible(print);
    m_ui->udCopys->setVisible(print);
}

// ---- the file and the note

bool TDTAZalvexDlg::CreateDTAFile()
{
    // Checks the target, saves the widgets as a project and has createDisk build the bank file
    // from that project. The target comes first, so that without one no project is written.
    if (m_ui->edDTACreateDrive->text().isEmpty()) {
        showMessage(QStringLiteral("Sie haben kein Ziel angegeben auf dem die DTA-Datei erstellt werden soll.\n"
                                   "Klicken Sie auf die Schaltfläche \"Durchsuchen\" und wählen ein Laufwerk\n"
                                   "bzw. einen Ordner in dem die DTA-Datei erzeugt werden soll."));
        return false;
    }
    // With no project name the data still has to pass through a file, as TDTADisc reads from a
    // path. It then lies in the program folder under a ".tmp" name until this method is left.
    const bool temporary = m_ui->edSaveProjectName->text().isEmpty();
    const QString path = temporary
                             ? AppPaths::inProgramFolder(QStringLiteral("DTA") + diskNumber() + QStringLiteral(".tmp"))
                             : m_ui->edSaveProjectName->text();
    // Also when a refusal leaves for the command's edge.
    const auto removeTemporary = qScopeGuard([&] {
        if (temporary)
            QFile::remove(path);
    });
    if (!writeProject(path)) {
        // Without its project the disc would be empty and refuse without a word.
        showError(
            QStringLiteral("Das Projekt \"%1\" konnte nicht gespeichert werden.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // A temporary path is kept out of the field, since its file is gone once the method returns.
    if (!temporary)
        m_ui->edProjectFile->setText(path);
    return createDisk(path);
}

// Writes the ordering party under "Header" and one "Data" line for each row. The key order in the
// table is the order in the file.
bool TDTAZalvexDlg::writeProject(const QString &path) const
{
    const QString header = QStringLiteral("Header");
    const QString userName = m_ui->edUserName->text();
    const QString userKto = m_ui->edUserKto->text();
    const QString userBlz = m_ui->edUserBlz->text();
    const std::pair<const char *, QString> headerValues[] = {
        {"Identity", QStringLiteral("DTAZalvex")},
        {"Version", QStringLiteral("1.00")},
        {"DataDelim", QStringLiteral("|")},
        {"Marker", QStringLiteral("GK")},
        {"Date", todayText()},
        {"BLZDiskReceiver", userBlz},
        {"KdName", userName},
        {"KdKto", userKto},
        {"BankName", m_ui->edUserBankName->text()},
        {"Wohnort", m_ui->edUserWohnort->text()},
        {"Waehrung", QStringLiteral("Euro")},
    };
    QList<IniFile::Entry> entries;
    for (const auto &[key, value] : headerValues)
        entries.append({header, QString::fromLatin1(key), value});
    const QTreeWidget *list = m_ui->lvUeberweisungen;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        // The recipient comes first, then the ordering party, then amount and purpose; the party
        // is repeated in each line. This order differs from Column, so the cells are fetched by
        // name.
        const QStringList fields = {
            item->text(BlzColumn),    item->text(KtoColumn),       item->text(NameColumn), userBlz, userKto, userName,
            item->text(BetragColumn), item->text(VerwendungColumn)};
        // Row 0 becomes "Data1", matching the count from 1 in fillFromDisc. The last field gets a
        // delimiter too, so eight fields carry eight "|".
        entries.append({QStringLiteral("Data"), QStringLiteral("Data%1").arg(row + 1), fields.join(u'|') + u'|'});
    }
    // The recipients' names and bank accounts are personal data. Written whole, so that a
    // failure leaves the project as it was.
    return IniFile(path, IniFile::Access::Private).replaceWith(entries);
}

// Reads the project just saved, so the bank file is built from what is stored and not from the
// widgets. True means the file was written, even if the note was not printed.
bool TDTAZalvexDlg::createDisk(const QString &projectPath)
{
    FDisc.reset();
    const QString target = withTrailingSlash(m_ui->edDTACreateDrive->text());
    m_ui->edDTACreateDrive->setText(target);
    try {
        FDisc = std::make_unique<TDTADisc>(projectPath, true);
        bool created = false;
        // With a handover the disc reports back in three ways: nothing left to do, no bank file,
        // or the name of the file. Without one it simply says whether the file was created.
        if (m_handover) {
            const DTAHandedOver handedOver = FDisc->CreateDisk(target, m_handover);
            if (handedOver.nothingLeft) {
                // Another workstation did this wizard's work; the caller told so.
                FDisc.reset();
                // The dialog is closed by this call; the false that follows keeps CreateDTAFile's
                // callers from treating the file as written.
                endWithoutFile();
                return false;
            }
            created = !handedOver.bankFile.isEmpty();
        } else {
            created = FDisc->CreateDisk(target);
        }
        if (!created)
            return false;
    } catch (const KxSqlRefusal &) {
        // Ends as every refusal does, at the command's edge.
        FDisc.reset();
        // Handlers are tried in order, so this one and the one for FileError must stay above
        // std::exception, which would take whatever derives from it.
        throw;
    } catch (const FileError &error) {
        FDisc.reset();
        // The user has to know why the bank gets no file: a full disk, a write-protected folder.
        showError(QString::fromUtf8(error.what()));
        return false;
    } catch (const std::exception &error) {
        FDisc.reset();
        // Not the program's own words: they stand below as the detail.
        showError(QStringLiteral("Die DTA-Datei konnte nicht erstellt werden.\n\n") + QString::fromUtf8(error.what()));
        return false;
    }
    // Set only once the file exists and never taken back, so wroteDTAFile stays true even if the
    // user then closes the wizard.
    m_wroteDTAFile = true;
    // Taken once and passed on, so label page and note show the same number even if the print
    // dialog stays open past the minute.
    const QString number = diskNumber();
    fillLabelPage(number);
    if (m_ui->cbPrint->isChecked() && !PrintBegleitzettel(number))
        showMessage(QStringLiteral("Der Begleitzettel konnte nicht gedruckt werden."));
    return true;
}

void TDTAZalvexDlg::showError(const QString &text)
{
    DialogService::instance().captionedMessageBox(MessageKind::Error, Caption, text, buttonBit(MessageButton::Ok));
}

// Calls the base class directly: this class's own reject would ask whether the user really wants
// to quit.
void TDTAZalvexDlg::endWithoutFile()
{
    SaveToRegistry();
    ModalDialog::reject();
}

void TDTAZalvexDlg::fillLabelPage(const QString &number)
{
    m_ui->lblDiskNr->setText(number);
    m_ui->lblAbsName->setText(m_ui->edUserName->text());
    m_ui->lblAbsBlz->setText(m_ui->edUserBlz->text());
    m_ui->lblAbsKto->setText(m_ui->edUserKto->text());
    // Needs FDisc, so createDisk calls this only after the file has been written.
    m_ui->lblFileName->setText(FDisc->GetFileName());
}

bool TDTAZalvexDlg::PrintBegleitzettel(const QString &diskNumber)
{
    if (!FDisc)
        return true;
    // Made at the first print, so a run without a note sets up no printer.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(m_printer.get(), this);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return true;
    // Set after the dialog, so the number of copies from the drive page replaces one chosen in the
    // print dialog.
    m_printer->setCopyCount(m_ui->udCopys->position());
    return DTABegleitzettel::print(*m_printer, noteData(diskNumber));
}

// Needs FDisc. The ordering party comes from the fields, while record count and check sums come
// from the disc that wrote the file, so the note agrees with the file.
DTABegleitzettelData TDTAZalvexDlg::noteData(const QString &diskNumber) const
{
    DTABegleitzettelData data;
    data.bankName = m_ui->edUserBankName->text();
    data.blz = m_ui->edUserBlz->text();
    data.kto = m_ui->edUserKto->text();
    data.name = m_ui->edUserName->text();
    data.wohnort = m_ui->edUserWohnort->text();
    data.diskNumber = diskNumber;
    data.fileName = FDisc->GetFileName();
    data.date = todayText();
    data.datenSaetze = FDisc->GetDatenSaetze();
    data.checkSBetraege = FDisc->GetCheckSBetraege();
    data.checkSKtos = FDisc->GetCheckSKtos();
    data.checkSBlzs = FDisc->GetCheckSBlzs();
    return data;
}

// ---- settings

void TDTAZalvexDlg::SaveToRegistry()
{
    // Called at each way out: finishing, a confirmed cancel and endWithoutFile.
    // DTAZalvexSettings::write decides which values replace the stored ones.
    DTAZalvexValues values;
    values.createDrive = m_ui->edDTACreateDrive->text();
    // An opened project leaves the box without a choice, index -1, which is stored as 0.
    values.currency = qMax(0, m_ui->cbCurrency->currentIndex());
    values.print = m_ui->cbPrint->isChecked();
    values.printCopies = m_ui->udCopys->position();
    values.user = {m_ui->edUserName->text(), m_ui->edUserWohnort->text(), m_ui->edUserBankName->text(),
                   m_ui->edUserKto->text(), m_ui->edUserBlz->text()};
    DTAZalvexSettings().write(values);
}

QString TDTAZalvexDlg::GetDefProjectPath()
{
    return DTAZalvexSettings().defProjectPath();
}

void TDTAZalvexDlg::setPrevEnabled(bool enabled)
{
    // Enabled and visible are separate states. PageControlPageChanged changes only the visibility,
    // so a button disabled here stays disabled on every page.
    m_ui->btnPrev->setEnabled(enabled);
}
