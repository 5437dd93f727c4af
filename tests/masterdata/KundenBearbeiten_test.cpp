/*
 * Drives the guest list through its widgets, first embedded in a host form and at the end as a
 * chooser dialog, and checks the grid, the SQL statements, the dialogs and the stored rows. The
 * list loads with a delay after it is shown, so most tests start from a helper that waits for the
 * first row and forgets the statements run so far. Modal dialogs are answered by steps queued in
 * runner and questions by results scripted in dialogs, both before the action that opens them.
 */
#include "SearchListTest.h"

#include "db/RecordDeletedMessage.h"
#include "masterdata/GuestListChooser.h"
#include "masterdata/KundenBearbeiten.h"
#include "masterdata/OwnerList.h"
#include "masterdata/StatusChange.h"
#include "support/DatabaseOutage.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDocumentService.h"
#include "support/WriterChooser.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr const char *Grid = "CustomersCell";

class GuestList : public SearchListTest {
protected:
    void SetUp() override
    {
        SearchListTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::AI);
        // The names are inserted out of order, so an alphabetical grid shows that the list sorts
        // them. Neil has type 1 and stays hidden until fellow travellers are shown.
        addGuest(1, "O'Neil", "Sean");
        addGuest(2, "Müller", "Anna");
        addGuest(3, "Gemünd", "Karl");
        addGuest(4, "Maier", "Max");
        addGuest(5, "Neil", "Nora", "1"); // a fellow traveller
    }

    // Some tests change settings after the list was built and expect the next search to follow, so
    // the list has to work on the fixture's own objects, not on a snapshot.
    GuestListServices services() { return {*mainSql, *globals, editors, printed, settings}; }

    // The list in its host, after its first load.
    std::unique_ptr<TKundenBearbeiten> loaded()
    {
        auto frame = std::make_unique<TKundenBearbeiten>(services());
        host.setFrame(frame.get());
        frame->show();
        // Column 6 holds the guest number, and its first cell fills with the delayed load. The two
        // seconds are an upper limit, not a fixed wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid(*frame, Grid).cell(6, 1).isEmpty(); }, 2000));
        // Drops the statements of the first load, so a test counts only those it causes itself.
        selects.clear();
        return frame;
    }

    static QStringList names(TKundenBearbeiten &frame) { return column(frame, Grid, 1); }

    void select(TKundenBearbeiten &frame, const QString &id)
    {
        // Rows are found by guest number, as their place changes with the sorting. The title is
        // row 0 and a missing number gives -1, so a usable row is above 0.
        const int row = static_cast<int>(grid(frame, Grid).colTexts(6).indexOf(id));
        ASSERT_GT(row, 0);
        grid(frame, Grid).setCurrentCell(1, row);
    }

    void addBookingOf(int id, int guest, const QString &type = QStringLiteral("0"))
    {
        insertRow(DBTables::AS,
                  {{"N:ID", QString::number(id)}, {"N:CUSTOMER", QString::number(guest)}, {"TYPE", type}});
    }

    // Asks the table rather than the grid, so a test can tell a deleted guest from one that is
    // just no longer listed.
    QStringList guests() { return MasterDataTest::column("cu", field(DBTables::CU, "ID"), "ORDER BY 1"); }

    RecordingDocumentService printed;
};

TEST_P(GuestList, OpensWithItsControlsAndLoadsTheMainGuestsAQuarterSecondLater)
{
    auto frame = std::make_unique<TKundenBearbeiten>(services());
    host.setFrame(frame.get());
    frame->show();
    for (const char *name :
         {"KFSuchenach", "Label2", "CBSMethode",    "Label1",     "CBSOrder", "btnSort",     Grid,
          "SCB1",        "PB1",    "cbMitreisende", "cbEditMore", "Button3",  "Button1",     "Button2",
          "btnPrint",    "PM1",    "Bearbeiten1",   "Lschen1",    "Status1",  "AnDokument1", "T1"})
        EXPECT_TRUE(frame->findChild<QObject *>(name)) << name;
    EXPECT_EQ(combo(*frame, "CBSMethode").currentText(), "Name");
    EXPECT_EQ(combo(*frame, "CBSOrder").count(), 7);
    EXPECT_TRUE(grid(*frame, Grid).cell(1, 1).isEmpty());
    // Well before the quarter second is over the grid must still be empty.
    QTest::qWait(100);
    EXPECT_TRUE(grid(*frame, Grid).cell(1, 1).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid(*frame, Grid).cell(1, 1).isEmpty(); }, 2000));
    EXPECT_EQ(grid(*frame, Grid).rowTexts(0),
              (QStringList{"", "Name", "Vorname", "Plz", "Ort", "Strasse", "Kundennummer"}));
    EXPECT_EQ(names(*frame), (QStringList{"Gemünd", "Maier", "Müller", "O'Neil"}));
    // Column 0 has no title and holds the mark, " G " for a main guest and " M " for a fellow
    // traveller.
    EXPECT_EQ(grid(*frame, Grid).rowTexts(4), (QStringList{" G ", "O'Neil", "Sean", "12341", "Ort 1", "Weg 1", "1"}));
    keepPicture(pictureOf(host), "TKundenBearbeiten");

    frame->findChild<QCheckBox *>("cbMitreisende")->click();
    // Read without waiting: the checkbox reloads at once, unlike the first load.
    EXPECT_EQ(names(*frame), (QStringList{"Gemünd", "Maier", "Müller", "Neil", "O'Neil"}));
    EXPECT_EQ(grid(*frame, Grid).cell(0, 4), " M ");
}

TEST_P(GuestList, AGuestWithoutTypeIsHiddenWhileFellowTravellersAre)
{
    // TYPE stays unset, and in SQL a comparison of NULL with '1' is not true, so the condition
    // that hides fellow travellers hides this guest too.
    insertRow(DBTables::CU, {{"N:ID", "9"}, {"NAME", "Ohnetyp"}});
    auto frame = loaded();
    EXPECT_FALSE(names(*frame).contains("Ohnetyp"));
    frame->findChild<QCheckBox *>("cbMitreisende")->click();
    EXPECT_TRUE(names(*frame).contains("Ohnetyp"));
}

TEST_P(GuestList, TheThreeSearchFormsAsStatements)
{
    auto frame = loaded();
    const QString order = QStringLiteral(" AND %1 != '1' ORDER BY %2  ASC;")
                              .arg(qualified(DBTables::CU, "TYPE"), qualified(DBTables::CU, "NAME"));
    type(search(*frame), "Mü");
    QStringList run = takeSelects(DBAdapter::getInstance().getTableName(DBTables::CU));
    // Each key searches again, so two letters give two statements and the last one holds the whole
    // text.
    ASSERT_EQ(run.size(), 2);
    EXPECT_TRUE(run[1].endsWith(startsWith(field(DBTables::CU, "NAME"), "Mü") + order)) << run[1].toStdString();

    // From here on the text is looked for anywhere in the name; the very next key already follows
    // the changed setting.
    settings.exactSearch = false;
    QTest::keyClicks(&search(*frame), "l");
    run = takeSelects(DBAdapter::getInstance().getTableName(DBTables::CU));
    ASSERT_EQ(run.size(), 1);
    EXPECT_TRUE(run[0].endsWith(anywhere(field(DBTables::CU, "NAME"), "Mül") + order)) << run[0].toStdString();

    // The fellow travellers shown: no condition on the type, two blanks before the direction.
    search(*frame).clear();
    // Drops whatever clearing the field has run, so that the one statement below is that of the
    // checkbox.
    selects.clear();
    frame->findChild<QCheckBox *>("cbMitreisende")->click();
    run = takeSelects(DBAdapter::getInstance().getTableName(DBTables::CU));
    ASSERT_EQ(run.size(), 1);
    EXPECT_TRUE(run[0].endsWith(anywhere(field(DBTables::CU, "NAME"), "") + " ORDER BY " +
                                qualified(DBTables::CU, "NAME") + "  ASC;"))
        << run[0].toStdString();
}

TEST_P(GuestList, FindsWhatIsTypedLiterallyBackslashPercentAndUnderscoreIncluded)
{
    addGuest(6, "Back\\slash", "Bea");
    addGuest(7, "50% Rabatt", "Rita");
    // If % worked as a wildcard, "50%" would find this guest as well; in the same way "M_" would
    // find Maier and Müller.
    addGuest(8, "500 Meter", "Mira");
    addGuest(9, "M_ier", "Unter");
    auto frame = loaded();
    type(search(*frame), "Mü");
    EXPECT_EQ(names(*frame), QStringList{"Müller"});
    settings.exactSearch = false;
    search(*frame).clear();
    type(search(*frame), "mü");
    // The letters "mü" stand inside Gemünd, which the search at the start of the name did not
    // return.
    EXPECT_TRUE(names(*frame).contains("Gemünd"));
    EXPECT_FALSE(names(*frame).contains("Maier"));
    // Each typed into the emptied field: at the start of the name, then anywhere in it.
    const struct {
        bool exact;
        const char *typed;
        const char *found;
    } searches[] = {{true, "O'N", "O'Neil"},  {true, "Back\\", "Back\\slash"}, {true, "50%", "50% Rabatt"},
                    {true, "M_", "M_ier"},    {false, "k\\s", "Back\\slash"},  {false, "_", "M_ier"}};
    for (const auto &typed : searches) {
        settings.exactSearch = typed.exact;
        search(*frame).clear();
        type(search(*frame), typed.typed);
        EXPECT_EQ(names(*frame), QStringList{typed.found}) << typed.typed;
    }
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(GuestList, AnEmptySearchListsEveryGuestWhoseColumnIsNotNull)
{
    // NAME stays unset. The first load has no condition on the name and lists this guest, which
    // makes five; the search with an emptied field compares the name with a pattern, and NULL
    // matches none.
    insertRow(DBTables::CU, {{"N:ID", "9"}, {"FIRSTNAME", "Namenlos"}, {"TYPE", "0"}});
    auto frame = loaded();
    EXPECT_EQ(names(*frame).size(), 5);
    QTest::keyClicks(&search(*frame), "G");
    QTest::keyClick(&search(*frame), Qt::Key_Backspace);
    EXPECT_EQ(names(*frame), (QStringList{"Gemünd", "Maier", "Müller", "O'Neil"}));
}

// Keys typed into the search field, one step after the other, with the text, whether the list
// was searched again and how many "keine Einträge" messages were shown so far.
struct TypingStep {
    QString keys; // "\b" is Backspace
    QString text;
    bool searched;
    int messages;
};

// The steps of a case act on one list, so each starts from the text and messages the one before
// has left.
struct TypingCase {
    const char *name;
    QList<TypingStep> steps;
};

TEST_P(GuestList, ASearchWithoutHitsTakesBackWhatIsTypedUntilTheFieldIsEmpty)
{
    // No name matches "Mx": the text stays and one message comes. A further letter then empties
    // the field without a search, while Backspace leaves "M" and searches again. A letter typed
    // into the emptied field starts a new search.
    const QList<TypingCase> cases = {
        {"without hits", {{"Mx", "Mx", true, 1}}},
        {"a further letter", {{"Mx", "Mx", true, 1}, {"y", "", false, 1}}},
        {"Backspace after the message", {{"Mx", "Mx", true, 1}, {"\b", "M", true, 1}}},
        {"typing into the emptied field", {{"Mx", "Mx", true, 1}, {"y", "", false, 1}, {"G", "G", true, 1}}},
    };
    const QString table = DBAdapter::getInstance().getTableName(DBTables::CU);
    for (const TypingCase &typing : cases) {
        SCOPED_TRACE(typing.name);
        dialogs.clear();
        auto frame = loaded();
        for (const TypingStep &step : typing.steps) {
            // Taking the statements empties the record, so the check after the keys sees only
            // those of this step.
            takeSelects(table);
            for (const QChar key : step.keys) {
                if (key == u'\b')
                    QTest::keyClick(&search(*frame), Qt::Key_Backspace);
                else
                    type(search(*frame), QString(key));
            }
            EXPECT_EQ(search(*frame).text(), step.text) << step.keys.toStdString();
            EXPECT_EQ(!takeSelects(table).isEmpty(), step.searched) << step.keys.toStdString();
            EXPECT_EQ(dialogs.requests().size(), step.messages) << step.keys.toStdString();
        }
    }
    // Every case clears the dialogs first, so this is the message of the last one.
    ASSERT_FALSE(dialogs.requests().isEmpty());
    EXPECT_EQ(dialogs.requests()[0].title, "Information");
    EXPECT_EQ(dialogs.requests()[0].text, "Es sind keine Einträge zum Bearbeiten vorhanden !");
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Information);
}

TEST_P(GuestList, OrderAppliesFromTheNextLoadTheSortButtonAlternatesAndTitlesChooseTheSearchColumn)
{
    auto frame = loaded();
    QComboBox &order = combo(*frame, "CBSOrder");
    order.setCurrentIndex(2);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice made by the user,
    // so the test sends it.
    emit order.activated(2);
    // By first name, Anna Müller would come first; Gemünd on top shows that choosing the order has
    // not reloaded the list.
    EXPECT_EQ(names(*frame).first(), "Gemünd");
    auto *sort = frame->findChild<QPushButton *>("btnSort");
    // The button names the direction its next click brings, so it reads "Absteigend" while the
    // list is ascending.
    EXPECT_EQ(sort->text(), "Absteigend");
    sort->click();
    EXPECT_EQ(sort->text(), "Aufsteigend");
    EXPECT_EQ(column(*frame, Grid, 2), (QStringList{"Sean", "Max", "Karl", "Anna"}));
    sort->click();
    EXPECT_EQ(sort->text(), "Absteigend");
    EXPECT_EQ(column(*frame, Grid, 2).first(), "Anna");

    // The scroll bar beside the grid moves its current row and follows it.
    auto *scroll = frame->findChild<QScrollBar *>("SCB1");
    // The range covers the rows of the four guests; row 0 is the title row.
    EXPECT_EQ(scroll->minimum(), 1);
    EXPECT_EQ(scroll->maximum(), 4);
    scroll->setValue(3);
    EXPECT_EQ(grid(*frame, Grid).row(), 3);
    select(*frame, "1");
    EXPECT_EQ(scroll->value(), grid(*frame, Grid).row());

    pressTitle(grid(*frame, Grid), 3);
    EXPECT_EQ(combo(*frame, "CBSMethode").currentText(), "Plz");
    // The mark column has no title to search by, so the choice goes back to the name.
    pressTitle(grid(*frame, Grid), 0);
    EXPECT_EQ(combo(*frame, "CBSMethode").currentText(), "Name");
    // These are the loads of the two sort clicks; choosing an order or pressing a title runs none.
    EXPECT_TRUE(takeSelects(DBAdapter::getInstance().getTableName(DBTables::CU)).size() == 2);
}

TEST_P(GuestList, ANewGuestBecomesCurrentWithoutTheConditionACancelledOneKeepsIt)
{
    auto frame = loaded();
    editors.storeGuest = [this] { addGuest(50, "Neumann", "Nina"); };
    QTest::keyClicks(&search(*frame), "M");
    ASSERT_EQ(names(*frame), (QStringList{"Maier", "Müller"}));

    // The step has to be queued before the click, because the click returns only after the modal
    // dialog is closed.
    runner.addStep([](QDialog &) { return ModalResult::Cancel; });
    frame->findChild<QPushButton *>("Button3")->click();
    EXPECT_EQ(names(*frame), (QStringList{"Maier", "Müller"}));

    runner.addStep([](QDialog &dialog) {
        static_cast<TSystemMainForm &>(dialog).Button1()->click();
        return static_cast<TSystemMainForm &>(dialog).modalResult();
    });
    frame->findChild<QPushButton *>("Button3")->click();
    // Neumann does not match the "M" still in the search field, so the list is loaded without the
    // condition to be able to show the new guest.
    EXPECT_EQ(names(*frame), (QStringList{"Gemünd", "Maier", "Müller", "Neumann", "O'Neil"}));
    EXPECT_EQ(frame->currentRow().at(1), "Neumann");
    EXPECT_EQ(search(*frame).text(), "M");
}

TEST_P(GuestList, EditingClosesBothDialogsOnOkAndReloadsOnCancelUnlessEditMoreIsChecked)
{
    auto frame = loaded();
    select(*frame, "2");
    const QString table = DBAdapter::getInstance().getTableName(DBTables::CU);
    QString editedName;
    runner.addStep([&](QDialog &dialog) {
        editedName = dialog.findChild<QLineEdit *>("EFCU_NAME")->text();
        EXPECT_EQ(dialog.windowTitle(), "Gast Bearbeiten");
        return ModalResult::Abort;
    });
    frame->findChild<QPushButton *>("Button1")->click();
    EXPECT_EQ(editedName, "Müller");
    // The first name in a statement tells a load of the list from other queries on the same table.
    EXPECT_EQ(takeSelects(table).filter(field(DBTables::CU, "FIRSTNAME")).size(), 1); // reloaded
    EXPECT_EQ(host.modalResult(), ModalResult::None);

    frame->findChild<QCheckBox *>("cbEditMore")->setChecked(true);
    // While the box is ticked, neither outcome may reload the list or close the host.
    for (int result : {int(ModalResult::Ok), int(ModalResult::Abort)}) {
        runner.addStep([result](QDialog &) { return result; });
        frame->Bearbeiten1Click();
        EXPECT_TRUE(takeSelects(table).filter(field(DBTables::CU, "FIRSTNAME")).isEmpty());
        EXPECT_EQ(host.modalResult(), ModalResult::None);
    }

    frame->findChild<QCheckBox *>("cbEditMore")->setChecked(false);
    runner.addStep([](QDialog &) { return ModalResult::Ok; });
    // Without the tick, Ok in the editor ends the host form as well.
    frame->Bearbeiten1Click();
    EXPECT_EQ(host.modalResult(), ModalResult::Ok);
}

TEST_P(GuestList, DeletesOnlyAGuestWithoutAnyBookingEvenOneMadeMeanwhileElsewhere)
{
    addBookingOf(1, 2, "4"); // Müller's only booking is cancelled
    auto frame = loaded();
    select(*frame, "2");
    // A cancelled booking is enough to keep the guest from being deleted.
    frame->findChild<QPushButton *>("Button2")->click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, "Löschung nicht möglich");
    EXPECT_EQ(dialogs.requests()[0].comment, "Gast kann nicht gelöscht werden.");
    EXPECT_EQ(dialogs.requests()[0].text,
              "Gast kann nicht gelöscht werden, da noch Buchungen des Gastes vorhanden sind!");
    EXPECT_EQ(dialogs.requests()[0].icon, 3);
    EXPECT_EQ(dialogs.requests()[0].buttons, 4);

    // Another workstation books Maier after the list was loaded.
    ErrorRecorder otherErrors;
    // The list was loaded before this booking existed, so the refusal can only come from asking
    // the database at the moment of deletion.
    auto other = secondConnection(otherErrors);
    ASSERT_TRUE(other->Execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (2, 4)")
                                   .arg(DBAdapter::getInstance().getTableName(DBTables::AS), field(DBTables::AS, "ID"),
                                        field(DBTables::AS, "CUSTOMER"))));
    select(*frame, "4");
    frame->Lschen1Click();
    EXPECT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(guests(), (QStringList{"1", "2", "3", "4", "5"}));

    select(*frame, "3");
    frame->Lschen1Click();
    EXPECT_EQ(guests(), (QStringList{"1", "2", "4", "5"}));
    EXPECT_FALSE(names(*frame).contains("Gemünd"));
    // The count has not grown: this guest was deleted without a question or a message.
    EXPECT_EQ(dialogs.requests().size(), 2);
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(GuestList, AGuestDeletedElsewhereIsToldAsDeletedOnceAndLeavesTheList)
{
    auto frame = loaded();
    ErrorRecorder otherErrors;
    auto other = secondConnection(otherErrors);
    ASSERT_TRUE(other->Delete(DBAdapter::getInstance().getTableName(DBTables::CU),
                              QStringLiteral("WHERE %1 = 3").arg(field(DBTables::CU, "ID"))));
    // The row can still be chosen, because the grid does not learn of the deletion until it is
    // loaded again.
    select(*frame, "3");
    frame->Lschen1Click();
    EXPECT_EQ(dialogs.texts(), QStringList{recordDeletedText(DBTables::CU)});
    EXPECT_FALSE(names(*frame).contains("Gemünd"));
    EXPECT_TRUE(mainErrors.tags().isEmpty());
    EXPECT_TRUE(otherErrors.tags().isEmpty());
}

TEST_P(GuestList, TheQuestionBeforeDeletingNeedsBothSettings)
{
    settings.askBefore = true;
    settings.askCustomer = true;
    auto frame = loaded();
    select(*frame, "3");
    // The answer 2 keeps the guest; the answer 1 further down deletes it.
    dialogs.scriptResult(2);
    frame->Lschen1Click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Wollen Sie den Kunden wirklich löschen?");
    EXPECT_EQ(guests().size(), 5);
    dialogs.scriptResult(1);
    frame->Lschen1Click();
    EXPECT_EQ(guests().size(), 4);
}

TEST_P(GuestList, TheStatusIsStoredWithItsApostropheAndTheListIsNotReloaded)
{
    ScopedProgramFolder folder;
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Stamm"}, {"TYPE", "0"}, {"STATUS", "neu"}});
    auto frame = loaded();
    select(*frame, "7");
    QString shown;
    runner.addStep([&](QDialog &dialog) {
        auto &status = static_cast<TStatusChange &>(dialog);
        shown = status.Edit1()->text();
        status.ComboBox1()->setEditText("Kunde's Liebling");
        status.Button2Click();
        return status.modalResult();
    });
    frame->findChild<QAction *>("Status1")->trigger();
    EXPECT_EQ(shown, "neu");
    // The value read back equals the text typed, so the apostrophe neither ended the statement
    // early nor was stored doubled.
    EXPECT_EQ(cell("cu", field(DBTables::CU, "ID"), 7, field(DBTables::CU, "STATUS")), "Kunde's Liebling");
    EXPECT_TRUE(takeSelects(DBAdapter::getInstance().getTableName(DBTables::CU))
                    .filter(field(DBTables::CU, "FIRSTNAME"))
                    .isEmpty());
}

// The database did not answer the status's save: told, the dialog stays with the status typed,
// and the next "Ok" stores it.
TEST_P(GuestList, AStatusTheDatabaseDidNotTakeKeepsTheDialogOpenAndTheNextOkStoresIt)
{
    ScopedProgramFolder folder;
    insertRow(DBTables::CU, {{"N:ID", "7"}, {"NAME", "Stamm"}, {"TYPE", "0"}, {"STATUS", "neu"}});
    auto frame = loaded();
    select(*frame, "7");
    // Created only now, because loading the list needs a database that answers.
    DatabaseOutage outage(*db, *mainSql);
    QString told;
    QStringList afterTheFailedOk;
    runner.addStep([&](QDialog &dialog) {
        auto &status = static_cast<TStatusChange &>(dialog);
        auto *ok = dialog.findChild<QPushButton *>("Button2");
        status.ComboBox1()->setEditText("Stammgast");
        // Only this click falls into the outage; the same button pressed again outside the call
        // reaches the database.
        told = outage.toldDuring([&] { QTest::mouseClick(ok, Qt::LeftButton); });
        // A result of None shows that the failed save has not closed the dialog.
        afterTheFailedOk << QString::number(status.modalResult()) << status.ComboBox1()->currentText();
        QTest::mouseClick(ok, Qt::LeftButton);
        return status.modalResult();
    });
    frame->findChild<QAction *>("Status1")->trigger();
    // Fails if the status dialog was not opened, in which case the step would not have run.
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_TRUE(outage.tells(told)) << told.toStdString();
    EXPECT_EQ(afterTheFailedOk, QStringList({QString::number(ModalResult::None), "Stammgast"}));
    EXPECT_EQ(cell("cu", field(DBTables::CU, "ID"), 7, field(DBTables::CU, "STATUS")), "Stammgast");
}

TEST_P(GuestList, AnDokumentHandsFileGuestAndNoCopiesToTheDocumentManager)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("gast.sxw");
    // An empty file is enough, as the service only records the call.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Queued twice below, since one step answers one dialog.
    auto chooses = [&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        expectWriterChooser(files);
        files.selectFile(path);
        return int(QDialog::Accepted);
    };
    auto frame = loaded();
    select(*frame, "2");
    runner.addStep(chooses);
    frame->findChild<QPushButton *>("btnPrint")->click();
    ASSERT_EQ(printed.printed.size(), 1);
    EXPECT_EQ(printed.printed[0].operation, "printCustomer");
    EXPECT_TRUE(printed.printed[0].templatePath.endsWith("gast.sxw"));
    EXPECT_EQ(printed.printed[0].subject, "2");
    EXPECT_EQ(printed.printed[0].copies, 0);

    // The empty row of a search without hits holds no guest number.
    QTest::keyClicks(&search(*frame), "zz");
    runner.addStep(chooses);
    // Called directly instead of clicked: Qt does not support exceptions passing through its event
    // handling, and EXPECT_THROW has to catch this one.
    EXPECT_THROW(frame->btnPrintClick(), IntegerConversionError);
    EXPECT_EQ(printed.printed.size(), 1);
}

TEST_P(GuestList, AsChooserADoubleClickConfirmsAndTheCallerReadsNameFirstNameAndId)
{
    ListChosenGuest chosen;
    runner.addStep([](QDialog &dialog) {
        auto &chooserHost = static_cast<TSystemMainForm &>(dialog);
        // Showing the dialog starts the delayed load and gives the cells a place to be clicked.
        dialog.show();
        auto *frame = dialog.findChild<TKundenBearbeiten *>();
        EXPECT_EQ(dialog.windowTitle(), "Gast auswählen");
        EXPECT_FALSE(frame->findChild<QPushButton *>("btnPrint")->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid(*frame, Grid).cell(1, 1).isEmpty(); }, 2000));
        StringGrid &list = grid(*frame, Grid);
        // Row 3 of the sorted list is Müller, after Gemünd and Maier.
        const QPoint at = list.cellRect(1, 3).center();
        // The single click comes first, as with a real mouse, and the double click then confirms
        // the row.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        return chooserHost.modalResult();
    });
    chosen = chooseGuestFromList(nullptr, services());
    EXPECT_EQ(chosen.result, ModalResult::Ok);
    EXPECT_EQ(chosen.name, "Müller");
    EXPECT_EQ(chosen.firstName, "Anna");
    EXPECT_EQ(chosen.id, "2");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GuestList);

} // namespace
