/*
 * Drives DatabaseTools from a modal window: the two lists name the source and target entries, and
 * the buttons start jobs on them. A handler that changes the target by button asks for
 * confirmation first, checks the chosen names, hands them over through prepare and only then
 * starts its job. The tools report back through log, which fills the list and keeps the window
 * responsive. cancelClick passes a stop request to the same tools object.
 */
#include "app/FO_TransferDB.h"

#include "ui_FO_TransferDB.h"

#include "app/DatabaseTools.h"
#include "db/Kxsql.h"
#include "dialogs/WindowPlacement.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/KeyState.h"
#include "widgets/ModalResult.h"
#include "widgets/OpenDialogSafe.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

TTransferDBForm::TTransferDBForm(QWidget *owner, const QStringList &entries, const QString &activeConnection)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TTransferDBForm>()), m_sourceSQL(std::make_unique<KxSQL>()),
      m_targetSQL(std::make_unique<KxSQL>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TransferDBForm"));
    setFixedSize(size());
    // The callback captures this and writes into m_ui. m_tools is declared last in the class, so
    // it is destroyed before the connections and the controls it works with; keep that order of
    // members.
    m_tools = std::make_unique<DatabaseTools>(*m_sourceSQL, *m_targetSQL, [this](const QString &line) { log(line); });
    m_ui->LV->setColumnWidth(0, 460);
    if (!entries.isEmpty()) {
        m_ui->transferDBSource->addItems(entries);
        m_ui->transferDBTarget->addItems(entries);
        const qsizetype active = entries.indexOf(activeConnection);
        // indexOf gives -1 when the active connection is not among the entries, and the first
        // entry is selected instead.
        m_ui->transferDBSource->setCurrentIndex(active < 0 ? 0 : static_cast<int>(active));
        // The target starts unselected, so its text is empty until the user picks one, and the
        // handlers refuse to work on it until then.
        m_ui->transferDBTarget->setCurrentIndex(-1);
    }
    setButtonModalResult(m_ui->cancel, ModalResult::Cancel);
    setButtonModalResult(m_ui->closeBtn, ModalResult::Ok);
    connectCommand(m_ui->transferDBBtn, &QPushButton::clicked, this, &TTransferDBForm::transferDBBtnClick);
    connectCommand(m_ui->createTablesBtn, &QPushButton::clicked, this, &TTransferDBForm::createTablesBtnClick);
    connectCommand(m_ui->insertDefaultBtn, &QPushButton::clicked, this, &TTransferDBForm::insertDefaultBtnClick);
    connectCommand(m_ui->deleteTablesBtn, &QPushButton::clicked, this, &TTransferDBForm::deleteTablesBtnClick);
    connectCommand(m_ui->dropTablesBtn, &QPushButton::clicked, this, &TTransferDBForm::dropTablesBtnClick);
    connectCommand(m_ui->loadFromFileBtn, &QPushButton::clicked, this, &TTransferDBForm::loadFromFileBtnClick);
    connectCommand(m_ui->sqlQueryBtn, &QPushButton::clicked, this, &TTransferDBForm::sqlQueryBtnClick);
    connectCommand(m_ui->cancel, &QPushButton::clicked, this, &TTransferDBForm::cancelClick);
    centreOverMainWindow(*this);
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TTransferDBForm::~TTransferDBForm() = default;

void TTransferDBForm::open(QWidget *owner)
{
    const IniFile config(AppPaths::inProgramFolder(QStringLiteral("data/config.ini")));
    const IniFile list(AppPaths::inProgramFolder(QStringLiteral("data/connections.ini")));
    TTransferDBForm form(
        owner, list.readSections(),
        config.readString(QStringLiteral("DATABASE"), QStringLiteral("DatabaseConnection"), QString()));
    // The keys are read once, after the form is built and before it is shown; pressing them later
    // in the open window changes nothing.
    const KeyState &keys = KeyState::instance();
    if (keys.shiftDown() && keys.ctrlDown())
        form.enableAdministratorTools();
    form.showModal();
}

void TTransferDBForm::enableAdministratorTools()
{
    for (QPushButton *button : {m_ui->createTablesBtn, m_ui->dropTablesBtn, m_ui->deleteTablesBtn,
                                m_ui->insertDefaultBtn, m_ui->loadFromFileBtn, m_ui->sqlQueryBtn})
        button->setEnabled(true);
}

void TTransferDBForm::log(const QString &line)
{
    // Giving the list as parent adds the item to it and hands over ownership.
    auto *item = new QTreeWidgetItem(m_ui->LV, {line});
    m_ui->LV->scrollToItem(item);
    // Lets the window repaint and a click on Cancel reach cancelClick while a job is still
    // logging. Handlers can therefore run in the middle of a call to log.
    QApplication::processEvents();
}

bool TTransferDBForm::confirm(const QString &question) const
{
    // Any answer other than Ok counts as a refusal.
    return DialogService::instance().messageBox(MessageKind::Warning, question,
                                                buttonBit(MessageButton::Ok) | buttonBit(MessageButton::Cancel)) ==
           MessageButton::Ok;
}

QString TTransferDBForm::sourceName() const
{
    return m_ui->transferDBSource->currentText();
}

QString TTransferDBForm::targetName() const
{
    return m_ui->transferDBTarget->currentText();
}

void TTransferDBForm::prepare()
{
    m_tools->prepare(sourceName(), targetName());
}

bool TTransferDBForm::prepareTarget()
{
    // The check comes before prepare, so the tools are not given an empty target name by this
    // path. The source may be empty here, since these jobs work on the target.
    if (targetName().isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Plain, QStringLiteral("Zieldatenbank nicht ausgewählt"),
                                             buttonBit(MessageButton::Ok));
        return false;
    }
    prepare();
    return true;
}

// The checks run from the question over empty names to equal databases, and prepare comes after
// all of them. Equal entry names settle the last check at once; sameDatabase is asked when the
// names differ, as two entries can lead to one database.
void TTransferDBForm::transferDBBtnClick()
{
    if (!confirm(QStringLiteral("Sind Sie sicher, daß Sie die Daten in eine neue Datenbank transferieren möchten?")))
        return;
    DialogService &dialogs = DialogService::instance();
    if (sourceName().isEmpty() || targetName().isEmpty()) {
        dialogs.messageBox(
            MessageKind::Plain,
            QStringLiteral("Übertragen nicht möglich, Quell- oder Ziel-Datenbankeinstellungen sind leer."),
            buttonBit(MessageButton::Ok));
        return;
    }
    // Copying a database into itself would double the rows of its tables without key.
    if (sourceName() == targetName() || DatabaseTools::sameDatabase(sourceName(), targetName())) {
        dialogs.messageBox(
            MessageKind::Plain,
            QStringLiteral("Übertragen von Quell- in Zieldatenbank nicht möglich, da beide gleich sind!"),
            buttonBit(MessageButton::Ok));
        return;
    }
    prepare();
    // When the transfer fails because the target has to be emptied first, the two buttons for that
    // are enabled even without the administrator tools, so the user can clear the target and try
    // again.
    if (!m_tools->transfer() && m_tools->targetNeedsEmptying()) {
        m_ui->deleteTablesBtn->setEnabled(true);
        m_ui->dropTablesBtn->setEnabled(true);
    }
}

void TTransferDBForm::createTablesBtnClick()
{
    if (confirm(QStringLiteral("Sind Sie sicher, daß Sie eine neue Datenbank erstellen möchten?")) && prepareTarget())
        m_tools->createTables();
}

void TTransferDBForm::insertDefaultBtnClick()
{
    // Withdraws a stop requested by an earlier click on Cancel, before the new job starts.
    m_tools->clearStop();
    if (!confirm(QStringLiteral("Sind Sie sicher, daß Sie die Standardwerte eintragen möchten?")) || !prepareTarget())
        return;
    log(QStringLiteral("Trage Standardwerte ein..."));
    prepare();
    // The script's run ends the log itself, with "Fertig." only when every line succeeded.
    m_tools->runScript(AppPaths::inProgramFolder(QStringLiteral("data/default.sql")));
}

void TTransferDBForm::deleteTablesBtnClick()
{
    m_tools->clearStop();
    // The operands run from left to right: a refused question skips prepareTarget, and a missing
    // target skips the job.
    if (confirm(QStringLiteral("Sind Sie sicher, daß Sie die Tabellen leeren möchten?")) && prepareTarget())
        m_tools->emptyTables();
}

void TTransferDBForm::dropTablesBtnClick()
{
    m_tools->clearStop();
    if (confirm(QStringLiteral("Sind Sie sicher, daß Sie die Tabellen löschen möchten?")) && prepareTarget())
        m_tools->dropTables();
}

void TTransferDBForm::loadFromFileBtnClick()
{
    TOpenDialogSafe dialog(this);
    if (!dialog.execute() || dialog.selectedFiles().isEmpty())
        return;
    QFile file(dialog.selectedFiles().constFirst());
    // The file's text replaces the query field but is not run; that takes sqlQueryBtnClick. A file
    // that can't be opened leaves the field as it was.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        m_ui->SQLQuery->setPlainText(QTextStream(&file).readAll());
}

void TTransferDBForm::sqlQueryBtnClick()
{
    if (!prepareTarget())
        return;
    // Each line becomes one element of the list, so two lines with one statement each arrive as
    // two elements, and a statement broken over two lines arrives in two parts.
    m_tools->runLines(m_ui->SQLQuery->toPlainText().split(QLatin1Char('\n')));
}

void TTransferDBForm::cancelClick()
{
    // Passes on the request and returns at once; the job itself runs further up the call stack
    // when the click came in through log.
    m_tools->requestStop();
}
