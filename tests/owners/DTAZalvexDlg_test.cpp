/*
 * Drives the DTA wizard through its pages 0 to 4 as a user would, by finding its controls by
 * object name, filling them and clicking, and then looks at the page, the messages, the list and
 * the files left on disk. The fixture replaces the clock, the dialog service and the modal runner
 * and supplies a program folder of its own, so times, answers and settings are known in advance.
 * Most tests walk forward with the same helpers: start on page 0, enter the ordering party on page
 * 1 and the transfers on page 2, and finish on page 3, where the file is written. The expected
 * file is the one the tests of TDTADisc use. Answers to questions and steps for modal windows have
 * to be scripted before the click that needs them.
 */
#include "owners/DTAZalvexFrm.h"

#include "DTATestData.h"
#include "db/KxSqlRefusal.h"
#include "owners/DTADisc.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/ModalRunner.h"
#include "support/PdfTools.h"
#include "support/ProgramFolder.h"
#include "support/TypedNumberPlaces.h"
#include "widgets/UpDown.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString Caption = QStringLiteral("DTA Zalvexe");
const QString ClosingQuestion = QStringLiteral("Sind Sie sicher, daß Sie den DTA-Zalvexen beenden möchten?");

// The members stand in the order of the edits on page 1, and the initialisers in this file rely on
// that order.
struct User {
    QString name, ort, bank, kto, blz;
};

// Name, account and bank code go into the DTAUS file, so changing them breaks the comparisons with
// goldenFile(). Place and bank name go only into the project, the settings and the printed note.
const User GoldenUser = {"Agentur Seeblick GmbH", "Grömitz", "Seebank Ostholstein", "532013000", "21750000"};

class DTAZalvexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The time shows up in names: day, month, hour and minute of 15.03.2025 14:07 give
        // "15031407" for the project and the disk number. The date also stands in the A record as
        // "150325".
        m_clock.setCivilSeconds(civilSecondsOf(QDate(2025, 3, 15), QTime(14, 7)));
        Clock::setInstance(&m_clock);
        DialogService::setInstance(&m_dialogs);
        ModalRunner::setInstance(&m_runner);
    }
    void TearDown() override
    {
        // The services are members of the fixture, so the pointers to them are withdrawn before
        // they are destroyed.
        Clock::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        ModalRunner::setInstance(nullptr);
    }

    // A wizard that sees no project on the command line unless a test gives one.
    std::unique_ptr<TDTAZalvexDlg> wizard(const QString &projectPath = {}, const QStringList &arguments = {"brelvo"})
    {
        // The list given by default holds only "brelvo", which is not taken for a project, so the
        // wizard starts on page 0.
        return std::make_unique<TDTAZalvexDlg>(nullptr, projectPath, arguments);
    }

    // The lookup goes by object name, which makes the names of the wizard's controls part of what
    // these tests depend on. A wrong name or type fails with that name in the message and returns
    // null.
    template <typename T> static T *control(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QLineEdit *edit(QWidget &dialog, const char *name) { return control<QLineEdit>(dialog, name); }
    static QPushButton *button(QWidget &dialog, const char *name) { return control<QPushButton>(dialog, name); }
    static QTreeWidget *list(QWidget &dialog) { return control<QTreeWidget>(dialog, "lvUeberweisungen"); }
    static int page(QWidget &dialog) { return control<QStackedWidget>(dialog, "PageControl")->currentIndex(); }
    // click() does nothing on a disabled button, so a test that goes on has to check the page it
    // arrived at.
    static void next(QWidget &dialog) { button(dialog, "btnNext")->click(); }

    static void fillUser(QWidget &dialog, const User &user)
    {
        edit(dialog, "edUserName")->setText(user.name);
        edit(dialog, "edUserWohnort")->setText(user.ort);
        edit(dialog, "edUserBankName")->setText(user.bank);
        edit(dialog, "edUserKto")->setText(user.kto);
        edit(dialog, "edUserBlz")->setText(user.blz);
    }
    static void typeTransfer(QWidget &dialog, const DTATransfer &transfer)
    {
        edit(dialog, "edEmpfName")->setText(transfer.name);
        edit(dialog, "edEmpfKto")->setText(transfer.account);
        edit(dialog, "edEmpfBlz")->setText(transfer.bankCode);
        // The amount as a person types it: each key reaches the edit.
        edit(dialog, "edBetrag")->clear();
        // keyClicks sends key events and types behind the existing text, hence the clear() before
        // it. setText would bypass whatever the edit does with single keys.
        QTest::keyClicks(edit(dialog, "edBetrag"), transfer.amount);
        edit(dialog, "edVerwendung")->setText(transfer.note);
    }
    static void saveTransfer(QWidget &dialog, const DTATransfer &transfer)
    {
        typeTransfer(dialog, transfer);
        button(dialog, "btnSave")->click();
    }
    // The columns are name, amount, account, bank code and purpose. For a row that does not exist
    // the list is empty, so a comparison fails instead of reading through a null item.
    static QStringList row(QWidget &dialog, int index)
    {
        const QTreeWidgetItem *item = list(dialog)->topLevelItem(index);
        QStringList texts;
        for (int column = 0; item && column < 5; ++column)
            texts.append(item->text(column));
        return texts;
    }
    // From page 0 to page 3 with the ordering party and the transfers typed in.
    static void reachDrivePage(QWidget &dialog, const User &user, const QList<DTATransfer> &transfers)
    {
        next(dialog);
        fillUser(dialog, user);
        next(dialog);
        for (const DTATransfer &transfer : transfers)
            saveTransfer(dialog, transfer);
        next(dialog);
    }
    QString targetFolder(const QString &name = "disk") const
    {
        // The path has no slash at its end. The wizard adds one when it finishes, which a test
        // below relies on.
        QDir(m_files.path()).mkpath(name);
        return m_files.filePath(name);
    }
    // The next printer set-up prints into the PDF file; the printer is kept for a later look.
    void scriptPrinter(const QString &pdf, QPrinter **printer = nullptr)
    {
        // The step runs later, inside the wizard's click, so it holds copies of the path and of
        // the pointer. The variable behind that pointer has to live until then.
        m_runner.addStep([pdf, printer](QDialog &dialog) {
            auto *setup = qobject_cast<QPrintDialog *>(&dialog);
            EXPECT_NE(setup, nullptr);
            setup->printer()->setOutputFormat(QPrinter::PdfFormat);
            setup->printer()->setOutputFileName(pdf);
            // The printer is not owned here; a test may look at it only while the wizard is still
            // there.
            if (printer)
                *printer = setup->printer();
            return int(QDialog::Accepted);
        });
    }
    QList<DialogRequest> messages() const { return m_dialogs.requests(); }

    // Declared first and therefore destroyed last. Settings and default projects lie in this
    // folder, so wizards of one test share them and those of different tests do not.
    ScopedProgramFolder m_program;
    QTemporaryDir m_files;
    ManualClock m_clock;
    RecordingDialogService m_dialogs;
    ScriptedModalRunner m_runner;
};

TEST_F(DTAZalvexTest, PagesRefuseToGoOnWithoutTheirInput)
{
    auto dialog = wizard();
    EXPECT_EQ(dialog->objectName(), "DTAZalvexDlg");
    EXPECT_EQ(dialog->windowTitle(), Caption);
    EXPECT_EQ(dialog->size(), QSize(520, 355));

    // Choosing to open a project without naming one must hold the wizard on page 0; switching back
    // to a new project lets it go on.
    control<QRadioButton>(*dialog, "rbOpenProject")->click();
    next(*dialog);
    EXPECT_EQ(page(*dialog), 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().at(0).title, Caption);
    EXPECT_TRUE(messages().at(0).text.startsWith("Um fortfahren zu können, müssen Sie zuerst ein Projekt öffnen."));
    control<QRadioButton>(*dialog, "rbCreateProject")->click();
    next(*dialog);
    ASSERT_EQ(page(*dialog), 1);

    const char *fields[] = {"edUserName", "edUserWohnort", "edUserBankName", "edUserKto", "edUserBlz"};
    for (const char *empty : fields) {
        SCOPED_TRACE(empty);
        m_dialogs.clear();
        // All five edits are filled again before one is emptied, so each round tests a single
        // missing value and nothing is left over from the round before.
        fillUser(*dialog, GoldenUser);
        edit(*dialog, empty)->clear();
        next(*dialog);
        EXPECT_EQ(page(*dialog), 1);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages().at(0).title, Caption);
        EXPECT_EQ(messages().at(0).kind, MessageKind::Information);
        EXPECT_EQ(messages().at(0).text, "Alle Eingabefelder dieser Seite werden für die\nDiskettenerstellung "
                                         "benötigt und müssen\nausgefüllt werden.");
    }
    fillUser(*dialog, GoldenUser);
    next(*dialog);
    // The same click passes once nothing is missing, which shows that the empty edit alone held
    // the wizard back.
    EXPECT_EQ(page(*dialog), 2);
}

TEST_F(DTAZalvexTest, AmountsAreKeptWithTwoDecimalsOrRefused)
{
    auto dialog = wizard();
    next(*dialog);
    fillUser(*dialog, GoldenUser);
    next(*dialog);

    saveTransfer(*dialog, {"10020030", "4711", "Jürgen Größer", "1234,5", "Abrechnung Nr. 11"});
    // The list shows the amount filled up to two decimals; the other texts stay as typed.
    EXPECT_EQ(row(*dialog, 0), QStringList({"Jürgen Größer", "1234,50", "4711", "10020030", "Abrechnung Nr. 11"}));
    // A saved transfer empties the edits, ready for the next one.
    EXPECT_EQ(edit(*dialog, "edEmpfName")->text(), "");
    EXPECT_TRUE(messages().isEmpty());

    saveTransfer(*dialog, {"20050550", "1234567890", "Anna Schmidt", "12a", "Abrechnung Nr. 12"});
    EXPECT_EQ(list(*dialog)->topLevelItemCount(), 1);
    // A refused amount is removed from its edit, while no row is added.
    EXPECT_EQ(edit(*dialog, "edBetrag")->text(), "");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().at(0).title, "Betrag");
    EXPECT_EQ(messages().at(0).kind, MessageKind::Error);
    EXPECT_EQ(messages().at(0).text, "'12a' ist kein gültiger Gleitkommawert");

    // Only an amount in the workstation's format is taken: grouped, it is written plainly.
    for (const auto &[typed, rule] : {std::pair{"12.50", ""}, std::pair{"1e3", ""},
                                      std::pair{"1,005", ": erlaubt sind höchstens zwei Nachkommastellen"},
                                      std::pair{"-5", ": ein Vorzeichen ist nicht erlaubt"}}) {
        // The rule is what follows the standard sentence; it is empty where the text is no number
        // in the expected format. "12.50" is refused because a point only groups thousands here,
        // although TDTADisc takes a project's "1234.56" as an amount.
        m_dialogs.clear();
        saveTransfer(*dialog, {"20050550", "1234567890", "Anna Schmidt", typed, "Abrechnung Nr. 12"});
        EXPECT_EQ(list(*dialog)->topLevelItemCount(), 1) << typed;
        ASSERT_EQ(messages().size(), 1) << typed;
        EXPECT_EQ(messages().at(0).text,
                  QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(typed) + QString::fromUtf8(rule));
    }
    m_dialogs.clear();
    // Grouped correctly the amount is accepted, and the list drops the point: "1.234,56" becomes
    // "1234,56".
    saveTransfer(*dialog, {"20050550", "1234567890", "Anna Schmidt", "1.234,56", "Abrechnung Nr. 12"});
    EXPECT_EQ(row(*dialog, 1), QStringList({"Anna Schmidt", "1234,56", "1234567890", "20050550", "Abrechnung Nr. 12"}));
    // takeTopLevelItem hands the item over to the caller, who has to delete it.
    delete list(*dialog)->takeTopLevelItem(1);

    // A row with an empty field is not saved, and nothing is said.
    m_dialogs.clear();
    // The purpose is the empty field here. The silence differs from a bad amount, which is
    // answered with a message.
    saveTransfer(*dialog, {"20050550", "1234567890", "Anna Schmidt", "0,50", ""});
    EXPECT_EQ(list(*dialog)->topLevelItemCount(), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// The amount of a transfer typed by keys and left, then saved: an amount a record holds is listed
// as the file will hold it, anything else is refused under "Betrag" when it is left, and no
// transfer is listed.
TEST_F(DTAZalvexTest, AnAmountTypedAndLeftIsListedOrRefusedUnderItsName)
{
    const char *const window = "DTA Zalvexe";
    std::vector<TypedNumberPlace> places =
        triedIn(window, "edBetrag", "Betrag",
                {TooLarge, NoNumber, NoNumber, NoNumber, NoNumber, NoNumber, storedAs("1000,00"), NoNumber});
    // 999999999,99 is the largest amount that fits the eleven digits of cents in a record; the
    // next entry is a cent above it and has to be refused as too large.
    places.push_back({window, "edBetrag", "999999999,99", "999999999,99"});
    places.push_back({window, "edBetrag", "1000000000", nullptr, "Betrag", "ist zu groß"});
    auto dialog = wizard();
    next(*dialog);
    fillUser(*dialog, GoldenUser);
    next(*dialog);
    // Leaving an edit is a matter of focus, and Qt gives focus only inside an active window. The
    // wizard is therefore shown and activated first.
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        m_dialogs.clear();
        // The list is emptied on each round so that row 0 can only come from the amount now being
        // tried.
        list(*dialog)->clear();
        edit(*dialog, "edEmpfName")->setText("Anna Schmidt");
        edit(*dialog, "edEmpfKto")->setText("1234567890");
        edit(*dialog, "edEmpfBlz")->setText("20050550");
        edit(*dialog, "edVerwendung")->setText("Abrechnung Nr. 12");
        // Typing and leaving are one step, because the amount is judged when the edit loses the
        // focus and not only at "btnSave".
        typeIntoFieldAndLeave(*edit(*dialog, "edBetrag"), QString::fromUtf8(place.typed));
        expectTypedNumberMessages(m_dialogs, place);
        if (place.refused()) {
            // One pass of the event loop lets events already queued run before the focus is read.
            // After a refusal the user has to be back in the amount.
            QTest::qWait(0);
            EXPECT_EQ(QApplication::focusWidget(), edit(*dialog, "edBetrag"));
        }
        button(*dialog, "btnSave")->click();
        // Column 1 is the amount. If the transfer was refused there is no row, and value(1) gives
        // an empty text.
        expectStored(place, "", row(*dialog, 0).value(1));
    }
}

TEST_F(DTAZalvexTest, RowsAreEditedAndDeletedAfterTheQuestion)
{
    auto dialog = wizard();
    next(*dialog);
    fillUser(*dialog, GoldenUser);
    next(*dialog);
    for (const DTATransfer &transfer : goldenTransfers())
        saveTransfer(*dialog, transfer);
    QTreeWidget *rows = list(*dialog);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    // Without a current row there is nothing to edit, so the button waits for a selection.
    EXPECT_FALSE(button(*dialog, "btnEdit")->isEnabled());

    rows->setCurrentItem(rows->topLevelItem(1));
    EXPECT_TRUE(button(*dialog, "btnEdit")->isEnabled());
    EXPECT_TRUE(button(*dialog, "btnDelete")->isEnabled());
    button(*dialog, "btnEdit")->click();
    EXPECT_EQ(edit(*dialog, "edEmpfName")->text(), "Anna Schmidt");
    EXPECT_EQ(edit(*dialog, "edBetrag")->text(), "0,50");
    // The edits now belong to the selected row: saving changes that row in place and keeps the
    // count at three, instead of adding a fourth.
    edit(*dialog, "edBetrag")->setText("7,5");
    button(*dialog, "btnSave")->click();
    EXPECT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_EQ(row(*dialog, 1), QStringList({"Anna Schmidt", "7,50", "1234567890", "20050550", "Abrechnung Nr. 12"}));

    // "Nein" keeps the row; "Ja" deletes it and empties the edits of the row being edited.
    rows->setCurrentItem(rows->topLevelItem(1));
    button(*dialog, "btnEdit")->click();
    // The recorder gives back this answer to the next question. It has to be set before the click,
    // because the question is asked and answered inside it.
    m_dialogs.scriptResult(MessageButton::No);
    button(*dialog, "btnDelete")->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().at(0).text, "Sind Sie sicher, daß Sie die Überweisung löschen möchten?");
    EXPECT_EQ(messages().at(0).kind, MessageKind::Confirmation);
    EXPECT_EQ(rows->topLevelItemCount(), 3);
    m_dialogs.scriptResult(MessageButton::Yes);
    button(*dialog, "btnDelete")->click();
    EXPECT_EQ(rows->topLevelItemCount(), 2);
    // The deleted row was the one loaded for editing. Had its values stayed in the edits, a later
    // save would refer to a row that no longer exists.
    EXPECT_EQ(edit(*dialog, "edEmpfName")->text(), "");
    // The row that moved up takes the selection: with row 1 of three deleted, the former third row
    // is now row 1.
    EXPECT_EQ(rows->currentItem()->text(0), "Paul Weber");

    // The last row deleted selects the one above it; an empty list refuses Next.
    m_dialogs.scriptResult(MessageButton::Yes);
    button(*dialog, "btnDelete")->click();
    EXPECT_EQ(rows->currentItem()->text(0), "Jürgen Größer");
    m_dialogs.scriptResult(MessageButton::Yes);
    button(*dialog, "btnDelete")->click();
    EXPECT_EQ(rows->topLevelItemCount(), 0);
    // With the list empty the selection is gone, and the button is disabled along with it.
    EXPECT_FALSE(button(*dialog, "btnDelete")->isEnabled());
    m_dialogs.clear();
    next(*dialog);
    EXPECT_EQ(page(*dialog), 2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().at(0).text, "Um fortfahren zu können müssen Sie mindestens eine Überweisungen tätigen.");
}

TEST_F(DTAZalvexTest, TheListShowsTypedTextsAsTheFileWillHoldThem)
{
    auto dialog = wizard();
    next(*dialog);
    fillUser(*dialog, GoldenUser);
    next(*dialog);
    // Typed key by key; keyClicks knows no keys beyond ASCII.
    const auto typeKeys = [&](const char *name, const QString &text) {
        for (const QChar key : text)
            QTest::sendKeyEvent(QTest::Click, edit(*dialog, name), Qt::Key_unknown, QString(key), Qt::NoModifier);
    };
    typeKeys("edEmpfName", "Jürgen O'Neil \\ \"x\"");
    typeKeys("edEmpfKto", "4711");
    typeKeys("edEmpfBlz", "10020030");
    typeKeys("edBetrag", "12,5");
    typeKeys("edVerwendung", "März été; Æ|Œ");
    button(*dialog, "btnSave")->click();
    // Characters are replaced one by one as in the file, but case and the trailing blank remain,
    // because upper-casing is left to the writer. The ";" and the blank behind it give two blanks,
    // and "|" becomes a blank, so it cannot pass for the delimiter between the fields of a project
    // line.
    EXPECT_EQ(row(*dialog, 0), QStringList({"Jürgen O Neil    x ", "12,50", "4711", "10020030", "März ete  AE OE"}));
}

TEST_F(DTAZalvexTest, FertigstellenWritesTheGoldenFileAndTheProject)
{
    auto dialog = wizard();
    reachDrivePage(*dialog, GoldenUser, goldenTransfers());
    ASSERT_EQ(page(*dialog), 3);
    EXPECT_EQ(button(*dialog, "btnNext")->text(), "Fertigstellen");
    // The wizard proposes this name from the clock; the user may change it or clear it.
    const QString project = edit(*dialog, "edSaveProjectName")->text();
    EXPECT_EQ(project, m_program.filePath("DTAProjects/DTA15031407.dtc"));

    // Without a target nothing is written.
    next(*dialog);
    EXPECT_EQ(page(*dialog), 3);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).text.startsWith("Sie haben kein Ziel angegeben"));
    EXPECT_FALSE(dialog->wroteDTAFile());

    // Printing is switched on by default. The click turns it off, as otherwise the printer set-up
    // would open and no step is scripted for it.
    control<QCheckBox>(*dialog, "cbPrint")->click();
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    next(*dialog);
    ASSERT_EQ(page(*dialog), 4);
    EXPECT_TRUE(dialog->wroteDTAFile());
    EXPECT_EQ(fileBytes(QDir(targetFolder()).filePath("DTAUS1")), goldenFile());
    // Once the file is written the edit shows the folder with a slash at its end, though it was
    // entered without one.
    EXPECT_EQ(edit(*dialog, "edDTACreateDrive")->text(), targetFolder() + "/");
    EXPECT_EQ(edit(*dialog, "edProjectFile")->text(), project);

    // The number of the disk is the project's time stamp without the leading "DTA".
    EXPECT_EQ(control<QLabel>(*dialog, "lblDiskNr")->text(), "15031407");
    EXPECT_EQ(control<QLabel>(*dialog, "lblAbsName")->text(), "Agentur Seeblick GmbH");
    EXPECT_EQ(control<QLabel>(*dialog, "lblAbsBlz")->text(), "21750000");
    EXPECT_EQ(control<QLabel>(*dialog, "lblAbsKto")->text(), "532013000");
    EXPECT_EQ(control<QLabel>(*dialog, "lblFileName")->text(), "DTAUS1");

    const IniFile file(project);
    // The project is read back with the plain ini reader, so the check does not lean on the class
    // that wrote it.
    EXPECT_EQ(file.readString("Header", "Identity", {}), "DTAZalvex");
    EXPECT_EQ(file.readString("Header", "Version", {}), "1.00");
    EXPECT_EQ(file.readString("Header", "Date", {}), "15.03.2025");
    EXPECT_EQ(file.readString("Header", "BankName", {}), "Seebank Ostholstein");
    EXPECT_EQ(file.readString("Header", "Wohnort", {}), "Grömitz");
    EXPECT_EQ(file.readSection("Data"), QStringList({"Data1", "Data2", "Data3"}));
    // The order of the fields is receiver's bank code, account and name, then the same three for
    // the sender, then amount and purpose. Names keep their spelling here; only the DTAUS file has
    // capitals.
    EXPECT_EQ(file.readString("Data", "Data2", {}),
              "20050550|1234567890|Anna Schmidt|21750000|532013000|Agentur Seeblick GmbH|0,50|Abrechnung Nr. 12|");
}

TEST_F(DTAZalvexTest, WithoutAProjectNameTheTemporaryProjectIsRemoved)
{
    auto dialog = wizard();
    reachDrivePage(*dialog, GoldenUser, goldenTransfers());
    control<QCheckBox>(*dialog, "cbPrint")->click();
    // Without a name the wizard still needs a project for TDTADisc to read, so it goes through a
    // temporary one in the program folder. That file must be gone at the end and must not be
    // offered on the last page.
    edit(*dialog, "edSaveProjectName")->clear();
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    next(*dialog);
    ASSERT_EQ(page(*dialog), 4);
    EXPECT_EQ(fileBytes(QDir(targetFolder()).filePath("DTAUS1")), goldenFile());
    EXPECT_FALSE(QFile::exists(m_program.filePath("DTA15031407.tmp")));
    EXPECT_EQ(edit(*dialog, "edProjectFile")->text(), "");
}

// A refusal while the file is handed over leaves the wizard for the command's edge, which ends
// every refusal alike: the wizard shows nothing of its own, and neither the file nor the
// temporary project is left.
TEST_F(DTAZalvexTest, ARefusalAtTheHandoverEndsAtTheCommandsEdgeAndLeavesNoFile)
{
    auto dialog = wizard();
    reachDrivePage(*dialog, GoldenUser, goldenTransfers());
    control<QCheckBox>(*dialog, "cbPrint")->click();
    edit(*dialog, "edSaveProjectName")->clear();
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    // The handover is called after the file is complete but before it counts, so an exception here
    // has to be followed by cleaning up both files.
    dialog->setFileHandover([](const QString &, const QString &) -> DTAHandedOver {
        throw KxSqlRefusal(KxSqlError(QStringLiteral("refused")), QStringLiteral("KXSQL: TRANSACTION"));
    });
    QString atEdge;
    // setTeller returns the teller that was in place. It is put back right after the click,
    // because this one refers to a local variable.
    const CommandEdge::Teller outer = CommandEdge::setTeller([&](const std::exception *failure) {
        const auto *refusal = dynamic_cast<const KxSqlRefusal *>(failure);
        // The cast separates the expected refusal from any other exception; a null pointer would
        // end in the same branch as a foreign type.
        atEdge = refusal ? refusal->where() : QStringLiteral("not a refusal");
    });
    next(*dialog);
    CommandEdge::setTeller(outer);
    EXPECT_EQ(atEdge, "KXSQL: TRANSACTION");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(page(*dialog), 3);
    // The folder has to be completely empty: a file written under another name would show up here
    // as well.
    EXPECT_TRUE(QDir(targetFolder()).isEmpty());
    EXPECT_FALSE(QFile::exists(m_program.filePath("DTA15031407.tmp")));
}

TEST_F(DTAZalvexTest, TargetThatCannotBeCreatedIsNamedWithItsReason)
{
    auto dialog = wizard();
    reachDrivePage(*dialog, GoldenUser, goldenTransfers());
    control<QCheckBox>(*dialog, "cbPrint")->click();
    // A folder where the file should be: the file cannot be created.
    QDir(targetFolder()).mkpath("DTAUS1");
    // The folder itself is fine, so the early checks of the target pass and the failure comes only
    // when the file is created. CreateDisk reports that by an exception, which the wizard turns
    // into a message.
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    next(*dialog);
    EXPECT_EQ(page(*dialog), 3);
    EXPECT_FALSE(dialog->wroteDTAFile());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().at(0).title, Caption);
    EXPECT_EQ(messages().at(0).kind, MessageKind::Error);
    EXPECT_TRUE(messages().at(0).text.startsWith("Die Datei \"")) << messages().at(0).text.toStdString();
}

// A folder typed into "Laufwerk" is where the file goes; one that cannot take it is refused by
// its name, and the wizard stays on its page with nothing written.
TEST_F(DTAZalvexTest, AFolderTypedIntoLaufwerkIsUsedOrRefusedByName)
{
    // This sentence follows each of the reasons below, so a refusal always ends with what the user
    // can do about it.
    const QString tail = " Geben Sie unter \"Laufwerk\" einen vorhandenen Ordner an, in den geschrieben werden kann, "
                         "oder wählen Sie ihn mit \"Durchsuchen\".";
    const QString missing = m_files.filePath("fehlt");
    const QString plainFile = m_files.filePath("Liste.txt");
    ASSERT_TRUE(writeFileBytes(plainFile, "x"));
    // Four reasons for refusal: a folder that is not there, a file in its place, a folder nothing
    // can be written into, and a path that is not absolute. "/proc" serves for the third because
    // Linux lets not even an administrator create files there.
    const struct {
        QString typed;
        QString told;
    } refused[] = {
        {missing,
         "Das angegebene Laufwerk konnte nicht gefunden werden: Den Ordner \"" + missing + "\" gibt es nicht."},
        {plainFile, "\"" + plainFile + "\" ist kein Ordner, sondern eine Datei."},
        {"/proc", "In den Ordner \"/proc\" kann nicht geschrieben werden."},
        {"disk", "\"disk\" ist kein vollständiger Ordnerpfad."},
    };
    auto dialog = wizard();
    reachDrivePage(*dialog, GoldenUser, goldenTransfers());
    control<QCheckBox>(*dialog, "cbPrint")->click();
    QLineEdit *drive = edit(*dialog, "edDTACreateDrive");
    // Selecting first makes the typed text replace what the last round left in the edit.
    const auto type = [drive](const QString &folder) {
        drive->selectAll();
        QTest::keyClicks(drive, folder);
    };
    for (const auto &[typed, told] : refused) {
        SCOPED_TRACE(typed.toStdString());
        m_dialogs.clear();
        type(typed);
        // Shows that the path arrived complete, so the message below is about this path and not
        // about a part of it.
        EXPECT_EQ(drive->text(), typed);
        next(*dialog);
        EXPECT_EQ(page(*dialog), 3);
        EXPECT_FALSE(dialog->wroteDTAFile());
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages().at(0).kind, MessageKind::Error);
        EXPECT_EQ(messages().at(0).text, told + tail);
    }
    // Naming a folder that does not exist must not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));

    m_dialogs.clear();
    // After four refusals the same wizard still accepts a good folder, so a refusal leaves nothing
    // behind that blocks it.
    const QString typed = targetFolder("getippt");
    type(typed);
    next(*dialog);
    ASSERT_EQ(page(*dialog), 4);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(fileBytes(QDir(typed).filePath("DTAUS1")), goldenFile());
}

// A caller that records the transfers gets the file written beside "DTAUS1" at "Fertigstellen":
// unrecorded it is removed and the wizard stays; recorded it counts where the caller says it lies.
TEST_F(DTAZalvexTest, AHandedOverFileCountsOnlyWhereTheHandoverRecordedIt)
{
    // The three outcomes a caller can report: nothing was recorded, the file was moved to its
    // final name, or it was recorded but stays under the name it was first written to.
    enum class Answer { NothingRecorded, PutInPlace, LeftAside };
    for (const Answer answer : {Answer::NothingRecorded, Answer::PutInPlace, Answer::LeftAside}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // Each answer gets its own folder, because the files left in it are what is compared at
        // the end.
        const QString target = targetFolder(QStringLiteral("disk%1").arg(static_cast<int>(answer)));
        auto dialog = wizard();
        reachDrivePage(*dialog, GoldenUser, goldenTransfers());
        control<QCheckBox>(*dialog, "cbPrint")->click();
        edit(*dialog, "edDTACreateDrive")->setText(target);
        QString aside;
        dialog->setFileHandover([&](const QString &writtenAside, const QString &place) -> DTAHandedOver {
            aside = writtenAside;
            EXPECT_EQ(place, QDir(target).filePath("DTAUS1"));
            // The file is written into the folder of its final place, so putting it there is a
            // change of name within one folder.
            EXPECT_EQ(QFileInfo(writtenAside).absolutePath(), QFileInfo(place).absolutePath());
            // The contents are already complete when the caller is asked; the answer decides only
            // whether and where the file counts.
            EXPECT_EQ(fileBytes(writtenAside), goldenFile());
            switch (answer) {
            case Answer::NothingRecorded:
                // An empty result means nothing was recorded; a path in it is where the file now
                // lies.
                return {};
            case Answer::PutInPlace:
                // PutInPlace returns the reason for a failure, so an empty text means that the
                // file has its final name.
                EXPECT_EQ(TDTADisc::PutInPlace(writtenAside, place), QString());
                return {place};
            case Answer::LeftAside:
                return {writtenAside};
            }
            // None of the three answers gets here; the line gives the function a result on each
            // path the compiler sees.
            return {};
        });
        next(*dialog);
        const QStringList written = QDir(target).entryList(QDir::Files);
        switch (answer) {
        case Answer::NothingRecorded:
            EXPECT_EQ(page(*dialog), 3);
            EXPECT_FALSE(dialog->wroteDTAFile());
            EXPECT_TRUE(written.isEmpty()) << written.join(u' ').toStdString();
            break;
        case Answer::PutInPlace:
            EXPECT_EQ(page(*dialog), 4);
            EXPECT_TRUE(dialog->wroteDTAFile());
            EXPECT_EQ(written, QStringList{"DTAUS1"});
            EXPECT_EQ(control<QLabel>(*dialog, "lblFileName")->text(), "DTAUS1");
            break;
        case Answer::LeftAside:
            EXPECT_EQ(page(*dialog), 4);
            EXPECT_TRUE(dialog->wroteDTAFile());
            // The name of the file is chosen by the wizard, so the test takes it from the handover
            // instead of expecting a fixed one.
            EXPECT_EQ(written, QStringList{QFileInfo(aside).fileName()});
            // The last page has to name the file that is really there, not the "DTAUS1" that was
            // planned.
            EXPECT_EQ(control<QLabel>(*dialog, "lblFileName")->text(), QFileInfo(aside).fileName());
            break;
        }
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(DTAZalvexTest, StartedWithAProjectTheWizardShowsPage3)
{
    DTAProject project;
    fillProject(project, goldenTransfers());
    const QString path = m_files.filePath("DTA15031200.dtc");
    ASSERT_TRUE(project.saveToFile(path).saved());
    // A second project with nothing but a name, so that the edits tell at once which of the two
    // was opened.
    const QString other = m_files.filePath("other.dtc");
    ASSERT_TRUE(writeFileBytes(other, "[Header]\nKdName=Fremd\n"));

    // The caller's project wins over a plain argument of the command line.
    auto dialog = wizard(path, {"brelvo", other, "/SETUPOO"});
    // The button to go back stays visible and is only disabled, which the last two checks on this
    // wizard tell apart.
    dialog->setPrevEnabled(false);
    ASSERT_EQ(page(*dialog), 3);
    // An opened project is also the proposed name for saving, so finishing would write to the same
    // path again.
    EXPECT_EQ(edit(*dialog, "edSaveProjectName")->text(), path);
    EXPECT_EQ(edit(*dialog, "edProjectFile")->text(), path);
    EXPECT_TRUE(control<QRadioButton>(*dialog, "rbOpenProject")->isChecked());
    EXPECT_EQ(edit(*dialog, "edUserName")->text(), "Agentur Seeblick GmbH");
    EXPECT_EQ(edit(*dialog, "edUserBankName")->text(), "Seebank Ostholstein");
    EXPECT_EQ(list(*dialog)->topLevelItemCount(), 3);
    EXPECT_EQ(row(*dialog, 1), QStringList({"Anna Schmidt", "0,50", "1234567890", "20050550", "Abrechnung Nr. 12"}));
    QPushButton *prev = button(*dialog, "btnPrev");
    EXPECT_FALSE(prev->isHidden());
    EXPECT_FALSE(prev->isEnabled());

    // Without a caller's project the last plain argument is opened.
    auto fromCommandLine = wizard({}, {"brelvo", "-x", path, other, "/SETUPOO"});
    EXPECT_EQ(page(*fromCommandLine), 3);
    EXPECT_EQ(edit(*fromCommandLine, "edProjectFile")->text(), other);
    // The caller's name in the project, "KdName", fills the edit of the user's name.
    EXPECT_EQ(edit(*fromCommandLine, "edUserName")->text(), "Fremd");
}

TEST_F(DTAZalvexTest, ProjectAndTargetAreChosenInTheirDialogs)
{
    DTAProject project;
    fillProject(project, goldenTransfers());
    const QString path = m_files.filePath("DTA15031200.dtc");
    ASSERT_TRUE(project.saveToFile(path).saved());
    const QString target = targetFolder();
    // Builds a step for the runner that picks the given path and accepts. The path is copied into
    // the step, because that runs only when the dialog opens.
    const auto choose = [](const QString &file) {
        return [file](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            EXPECT_NE(files, nullptr);
            files->selectFile(file);
            return int(QDialog::Accepted);
        };
    };
    // Steps are used up in the order they were added: the project first, then the target.
    m_runner.addStep(choose(path));
    m_runner.addStep(choose(target));

    auto dialog = wizard();
    control<QRadioButton>(*dialog, "rbOpenProject")->click();
    button(*dialog, "btnSelectProject")->click();
    EXPECT_EQ(edit(*dialog, "edProjectFile")->text(), path);
    EXPECT_EQ(list(*dialog)->topLevelItemCount(), 3);
    // Three clicks lead from page 0 to page 3 without any typing, since the opened project has
    // filled pages 1 and 2.
    next(*dialog);
    next(*dialog);
    next(*dialog);
    ASSERT_EQ(page(*dialog), 3);
    EXPECT_EQ(edit(*dialog, "edSaveProjectName")->text(), path);
    button(*dialog, "btnSelectDrive")->click();
    EXPECT_EQ(edit(*dialog, "edDTACreateDrive")->text(), target);
    // The names and their order show that each button opened its own dialog once.
    EXPECT_EQ(m_runner.dialogsRun(), QStringList({"OpenProjectDlg", "SelectDriveDlg"}));
}

TEST_F(DTAZalvexTest, ClosingAsksOnPages0To3AndNeverOnPage4)
{
    // Each round builds a new wizard and walks it to the page to be tested; the conditions add up,
    // so round 3 also passes through the steps of rounds 1 and 2.
    for (int target = 0; target <= 4; ++target) {
        SCOPED_TRACE(target);
        m_dialogs.clear();
        auto dialog = wizard();
        dialog->show();
        if (target >= 1)
            next(*dialog);
        if (target >= 2) {
            fillUser(*dialog, GoldenUser);
            next(*dialog);
        }
        if (target >= 3) {
            saveTransfer(*dialog, goldenTransfers().at(0));
            next(*dialog);
        }
        if (target == 4) {
            // The wizards of this loop share their settings, and the print option is among those
            // saved on closing. A click in an earlier round would leave it off, and this one would
            // switch it on again.
            control<QCheckBox>(*dialog, "cbPrint")->click();
            edit(*dialog, "edDTACreateDrive")->setText(targetFolder(QString::number(target)));
            next(*dialog);
            EXPECT_TRUE(button(*dialog, "btnCancel")->isHidden());
            EXPECT_EQ(button(*dialog, "btnNext")->text(), "Beenden");
        }
        ASSERT_EQ(page(*dialog), target);
        m_dialogs.clear();
        if (target < 4) {
            // "Nein" must leave the wizard open. The second answer is for close(), which asks
            // again, so two messages are counted on pages 0 to 3.
            m_dialogs.scriptResult(MessageButton::No);
            button(*dialog, "btnCancel")->click();
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(messages().at(0).title, Caption);
            EXPECT_EQ(messages().at(0).text, ClosingQuestion);
            m_dialogs.scriptResult(MessageButton::Yes);
        }
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        // On page 4 no answer is scripted and none is needed: the work is done, and closing asks
        // nothing.
        EXPECT_EQ(messages().size(), target < 4 ? 2 : 0);
    }
}

TEST_F(DTAZalvexTest, SettingsSurviveIntoTheNextWizard)
{
    const QString ini = m_program.filePath("data/DTA-Zalvex.ini");
    {
        auto dialog = wizard();
        dialog->show();
        // Two copies and printing switched on are the values of a wizard that finds no settings
        // yet.
        EXPECT_EQ(control<UpDown>(*dialog, "udCopys")->position(), 2);
        EXPECT_EQ(edit(*dialog, "edCopys")->text(), "2");
        EXPECT_TRUE(control<QCheckBox>(*dialog, "cbPrint")->isChecked());
        // The first wizard writes its default folder for projects into the settings and creates
        // it.
        EXPECT_EQ(IniFile(ini).readString("DTA-Zalvex", "DefProjectPath", {}), m_program.filePath("DTAProjects/"));
        EXPECT_TRUE(QFileInfo(m_program.filePath("DTAProjects")).isDir());

        // Four of the five user values are not written.
        next(*dialog);
        fillUser(*dialog, GoldenUser);
        // The five user values are saved together or not at all, so one empty edit keeps the other
        // four out of the file. The number of copies does not depend on them and is saved.
        edit(*dialog, "edUserBlz")->clear();
        control<UpDown>(*dialog, "udCopys")->setPosition(5);
        m_dialogs.scriptResult(MessageButton::Yes);
        dialog->close();
        const IniFile file(ini);
        EXPECT_FALSE(file.valueExists("DTA-Zalvex", "UserName"));
        EXPECT_EQ(file.readString("DTA-Zalvex", "Printcopies", {}), "5");
        EXPECT_EQ(file.readString("DTA-Zalvex", "Print", {}), "1");
        // A target that is empty is left out instead of being saved as an empty value.
        EXPECT_FALSE(file.valueExists("DTA-Zalvex", "CreateDrive"));
    }
    {
        auto dialog = wizard();
        dialog->show();
        // Shows from the user's side that the incomplete values of the first wizard were not kept.
        EXPECT_EQ(edit(*dialog, "edUserName")->text(), "");
        next(*dialog);
        fillUser(*dialog, GoldenUser);
        control<QCheckBox>(*dialog, "cbPrint")->click();
        edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
        m_dialogs.scriptResult(MessageButton::Yes);
        dialog->close();
    }
    // This wizard is never shown, so the settings must already be loaded by its constructor.
    auto dialog = wizard();
    EXPECT_EQ(edit(*dialog, "edUserName")->text(), GoldenUser.name);
    EXPECT_EQ(edit(*dialog, "edUserWohnort")->text(), GoldenUser.ort);
    EXPECT_EQ(edit(*dialog, "edUserBankName")->text(), GoldenUser.bank);
    EXPECT_EQ(edit(*dialog, "edUserKto")->text(), GoldenUser.kto);
    EXPECT_EQ(edit(*dialog, "edUserBlz")->text(), GoldenUser.blz);
    EXPECT_EQ(edit(*dialog, "edDTACreateDrive")->text(), targetFolder());
    // The second wizard did not touch the copies. The 5 of the first one has been read and written
    // back by it.
    EXPECT_EQ(control<UpDown>(*dialog, "udCopys")->position(), 5);
    EXPECT_FALSE(control<QCheckBox>(*dialog, "cbPrint")->isChecked());
    // With printing off, the controls for the copies have no use, and their label is hidden.
    EXPECT_TRUE(control<QLabel>(*dialog, "lblCopys")->isHidden());
}

// The label and its value on one line of the note, apart by blanks only.
bool hasLine(const QString &text, const QString &label, const QString &value)
{
    // Label and value are escaped because labels contain brackets, as in "(Datensätze 'C')", and
    // values contain points. The anchors make the match exact: "3" is not found in "30", and
    // "Name" with the sender's name is not found in the line that begins "Name der
    // Datenträgeraustauschdatei:".
    const QRegularExpression line("(^|\\n)\\s*" + QRegularExpression::escape(label) + "\\s+" +
                                  QRegularExpression::escape(value) + "\\s*(\\n|$)");
    return line.match(text).hasMatch();
}

TEST_F(DTAZalvexTest, TheNoteRepeatsTheFilesFiguresInOneJob)
{
    auto dialog = wizard();
    // Place and bank differ from GoldenUser, so the note must take them from page 1. Name, account
    // and bank code stay the same to keep the figures of the known file.
    const User user = {"Agentur Seeblick GmbH", "Husum", "Kreissparkasse Nordsee", "532013000", "21750000"};
    reachDrivePage(*dialog, user, goldenTransfers());
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    control<UpDown>(*dialog, "udCopys")->setPosition(3);
    const QString pdf = m_files.filePath("note.pdf");
    QPrinter *printer = nullptr;
    // The step has to be waiting before the click, since the printer set-up opens inside it.
    scriptPrinter(pdf, &printer);
    next(*dialog);
    ASSERT_EQ(page(*dialog), 4);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(m_runner.stepsLeft(), 0);
    ASSERT_NE(printer, nullptr);
    // The copies are a setting of the single job. The PDF therefore has one page and not three.
    EXPECT_EQ(printer->copyCount(), 3);
    EXPECT_EQ(printer->docName(), "Datenträger - Begleitzettel");
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_TRUE(pdfToolOutput("pdffonts", pdf).contains("LiberationSans")) << "fonts-liberation2 must be installed";

    const QString text = pdfText(pdf);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains("Datenträger - Begleitzettel"));
    EXPECT_TRUE(text.contains("Sammelüberweisungsauftrag an die Kreissparkasse Nordsee"));
    EXPECT_TRUE(hasLine(text, "Nummer der Diskette:", "15031407"));
    EXPECT_TRUE(hasLine(text, "Name der Datenträgeraustauschdatei:", "DTAUS1"));
    EXPECT_TRUE(hasLine(text, "Verwendeter Datenträger:", "MS-DOS"));
    EXPECT_TRUE(hasLine(text, "Erstellungsdatum:", "15.03.2025"));
    EXPECT_TRUE(hasLine(text, "Anzahl der Überweisungen (Datensätze 'C'):", "3"));
    // The figures are those of the file's trailer, written for a reader: 0000000133506 cents
    // become 1.335,06, and the sums of accounts and bank codes lose their leading zeros and are
    // grouped by thousands.
    EXPECT_TRUE(hasLine(text, "Summe der Beträge (Euro):", "1.335,06"));
    EXPECT_TRUE(hasLine(text, "Kontrollsumme der Kontonummern:", "1.234.671.366"));
    EXPECT_TRUE(hasLine(text, "Kontrollsumme der Bankleitzahlen:", "80.081.097"));
    // Bank code and account of the sender are identifiers and stay ungrouped, unlike the sums
    // above.
    EXPECT_TRUE(hasLine(text, "Bankleitzahl", "21750000"));
    EXPECT_TRUE(hasLine(text, "Kontonummer", "532013000"));
    EXPECT_TRUE(hasLine(text, "Name", "Agentur Seeblick GmbH"));
    EXPECT_TRUE(text.contains("Husum, 15.03.2025"));
    EXPECT_TRUE(text.contains("Firma und Unterschrift"));
}

TEST_F(DTAZalvexTest, NoteThatFailsToPrintIsReportedAfterTheFile)
{
    auto dialog = wizard();
    reachDrivePage(*dialog, GoldenUser, goldenTransfers());
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    // The folders in this path do not exist, so the printer cannot open its output file.
    scriptPrinter(m_files.filePath("missing/folder/note.pdf"));
    next(*dialog);
    EXPECT_EQ(page(*dialog), 4);
    // The file was written before the printing began, so a failure of the note neither takes it
    // back nor stops the wizard from reaching the last page.
    EXPECT_TRUE(dialog->wroteDTAFile());
    EXPECT_EQ(fileBytes(QDir(targetFolder()).filePath("DTAUS1")), goldenFile());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().at(0).title, Caption);
    EXPECT_EQ(messages().at(0).text, "Der Begleitzettel konnte nicht gedruckt werden.");
}

TEST_F(DTAZalvexTest, DeclinedPrinterSetUpPrintsNothingAndGoesOn)
{
    auto dialog = wizard();
    reachDrivePage(*dialog, GoldenUser, goldenTransfers());
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    // Declining the set-up is a choice of the user and not an error: no message, and the wizard
    // finishes as if printing were switched off.
    m_runner.addStep([](QDialog &) { return int(QDialog::Rejected); });
    next(*dialog);
    EXPECT_EQ(page(*dialog), 4);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DTAZalvexTest, PicturesOfThePages)
{
    DTAProject project;
    fillProject(project, goldenTransfers());
    const QString path = m_files.filePath("DTA15031200.dtc");
    ASSERT_TRUE(project.saveToFile(path).saved());
    auto dialog = wizard();
    // The pictures are taken from the live window, which the test walks forward once; each one is
    // therefore taken after its page has been filled and before the next click leaves it.
    dialog->show();
    const char *names[] = {"DTAZalvex-0-Welcome", "DTAZalvex-1-UserData", "DTAZalvex-2-Ueberweisungen",
                           "DTAZalvex-3-Laufwerk", "DTAZalvex-4-Goodbye"};
    keepPicture(pictureOf(*dialog), names[0]);
    next(*dialog);
    fillUser(*dialog, GoldenUser);
    keepPicture(pictureOf(*dialog), names[1]);
    next(*dialog);
    for (const DTATransfer &transfer : goldenTransfers())
        saveTransfer(*dialog, transfer);
    // Typed but not saved, so the picture shows filled edits beside the list. The transfer never
    // enters the list and so does not reach the file.
    typeTransfer(*dialog, {"37040044", "5566778899", "Maria Lange", "250,00", "Abrechnung Nr. 14"});
    // A selected row also enables the buttons for editing and deleting, which are then seen in
    // that state.
    list(*dialog)->setCurrentItem(list(*dialog)->topLevelItem(0));
    keepPicture(pictureOf(*dialog), names[2]);
    next(*dialog);
    edit(*dialog, "edDTACreateDrive")->setText(targetFolder());
    keepPicture(pictureOf(*dialog), names[3]);
    // The picture of page 3 is taken before this click so that it shows the print option switched
    // on; after it, finishing opens no printer set-up.
    control<QCheckBox>(*dialog, "cbPrint")->click();
    next(*dialog);
    ASSERT_EQ(page(*dialog), 4);
    keepPicture(pictureOf(*dialog), names[4]);
}

} // namespace
