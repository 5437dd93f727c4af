// The chart's edit commands on the database engines, with two workstations (two charts, each
// with its own NetControl session) on one database: what a double click opens, the period lock
// around every edit of a booking, allotment or block, and who is told to redraw.
#include "ChartEditFixture.h"
#include "chart/BelegungsPlan.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Adds nothing to the fixture; the separate type gives the edit command tests a suite of their own
// to instantiate and filter by.
class ChartEditCommandsTest : public ChartEditFixture {};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartEditCommandsTest);

// An activeRectIndex of 0 stands for no Ctrl selection, 1 for the state after Ctrl-clicks. An
// empty list in opened means that the click must open nothing.
struct DoubleClickCase {
    const char *what;
    QPoint point;
    int activeRectIndex;
    QStringList opened; // the factory's calls, then the dialogs run
};

// Objects 1, 2 and 4 each have a changeover day on which two entries claim one cell: on 5 June
// booking 1 departs and allotment 2 arrives, and the arriving entry must win in both halves of the
// cell. Rows count from 0 and object ids from 1, which is why namePoint(1) expects editRentObject
// 2.
TEST_P(ChartEditCommandsTest, ADoubleClickOpensTheEditorOfWhatLiesUnderTheLastPress)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    addBooking(2, 1, day(6, 5), day(6, 8), 3);   // an allotment arriving as booking 1 departs
    addBooking(3, 2, day(6, 1), day(6, 4), 2);   // a reservation
    addBooking(4, 2, day(6, 4), day(6, 6), 4);   // a block arriving as it departs
    addBooking(5, 4, day(6, 10), day(6, 12), 5); // a cancellation
    addBooking(6, 4, day(6, 12), day(6, 15), 1); // a booking arriving as it departs
    load();
    // The grid explains the plain points: four rows of 20 pixels from y 80 end at y 160, so y 170
    // is below the last object but still within the chart's height of 180, and x 2000 lies beyond
    // its width of 1050.
    const std::vector<DoubleClickCase> cases{
        {"an empty cell", cellPoint(day(6, 20), 0), 0, {}},
        {"the day header", {300, 50}, 0, {}},
        {"the week header", {300, 30}, 0, {}},
        {"the month header", {300, 5}, 0, {}},
        {"the corner", {20, 20}, 0, {}},
        {"beside the grid", {2000, 100}, 0, {}},
        {"the cells zone below the last row", {300, 170}, 0, {}},
        {"the names column below the last row", {50, 170}, 0, {}},
        {"a name", namePoint(1), 0, {"editRentObject 2", "reloadRentObjects"}},
        {"a name with a quote", namePoint(2), 0, {"editRentObject 3", "reloadRentObjects"}},
        {"a booking", cellPoint(day(6, 2), 0), 0, {"editStoredBooking 1"}},
        {"a reservation", cellPoint(day(6, 2), 1), 0, {"editStoredBooking 3"}},
        {"a cancellation", cellPoint(day(6, 11), 3), 0, {"editStoredBooking 5"}},
        {"changeover to an allotment, left half", cellPoint(day(6, 5), 0), 0, {"TKontingentBearbeitenForm"}},
        {"changeover to an allotment, right half", cellPoint(day(6, 5), 0, true), 0, {"TKontingentBearbeitenForm"}},
        {"changeover to a block", cellPoint(day(6, 4), 1), 0, {"TSperrungBearbeitenFrom"}},
        {"changeover to a booking", cellPoint(day(6, 12), 3), 0, {"editStoredBooking 6"}},
        {"a booking after Ctrl-clicks", cellPoint(day(6, 2), 0), 1, {}},
        {"a name after Ctrl-clicks", namePoint(1), 1, {"editRentObject 2", "reloadRentObjects"}},
    };
    for (const DoubleClickCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh runner for each case makes dialogsRun() list this case's dialogs alone; the
        // factory's calls are cleared for the same reason.
        ScriptedModalRunner shown;
        ModalRunner::setInstance(&shown);
        first->factory.calls.clear();
        first->state().activeRectIndex = c.activeRectIndex;
        // press() stores just the coordinates and OnDblClick() gets no point, so the target has to
        // be found from the state of the last press.
        first->press(c.point);
        first->interaction.OnDblClick();
        EXPECT_EQ(first->factory.calls + shown.dialogsRun(), c.opened);
        EXPECT_EQ(locks(), 0);
    }
    // The loop's runners are destroyed by now and the installed pointer must not outlive them, so
    // the fixture's own runner takes over again.
    ModalRunner::setInstance(&runner);
    expectNoErrors();
}

// The hook runs inside the first factory's editor call, so the second workstation's attempt falls
// in the time the dialog is open. It must end in one message naming the holder, OWN/user, without
// reaching the second factory.
TEST_P(ChartEditCommandsTest, ABookingEditedOnOneWorkstationIsRefusedOnTheOtherUntilItsDialogCloses)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    load();
    // Values other than the resting ones, so that the checks below can tell that the edit resets
    // the selection to -1, 0 and no outlines.
    first->state().activeBookingId = 1;
    first->state().borderRects.resize(2);
    first->state().activeRectIndex = 1;
    first->factory.whileEditing = [this](const QString &) {
        secondTries([](Station &station) { station.interaction.editBooking(1); });
    };
    first->interaction.editBooking(1);
    EXPECT_EQ(first->factory.calls, QStringList{"editStoredBooking 1"});
    EXPECT_TRUE(second->factory.calls.isEmpty());
    EXPECT_EQ(messages(), QStringList{bookingHeld("OWN/user")});
    EXPECT_EQ(dialogs.requests().at(0).title, "Brelvo Vurizizara");
    EXPECT_EQ(locks(), 0);
    // redrawsOf() also empties the queue. The editing station notifies the other session and not
    // itself, and the refused attempt notifies nobody, which gives 1 and 0; the counts after the
    // second edit start again from zero.
    EXPECT_EQ(redrawsOf(*other), 1);
    EXPECT_EQ(redrawsOf(*own), 0);
    EXPECT_EQ(first->state().activeBookingId, -1);
    EXPECT_EQ(first->state().activeRectIndex, 0);
    EXPECT_TRUE(first->state().borderRects.empty());
    EXPECT_TRUE(first->chart.model.redrawFull());

    // Closed: now the second workstation edits, and cancels.
    second->factory.editStored = false;
    // With editStored false the factory's editor ends as cancelled: the lock still goes back but
    // no redraw is announced, unlike the allotment and block dialogs, which announce after a
    // cancel too.
    second->interaction.editBooking(1);
    EXPECT_EQ(second->factory.calls, QStringList{"editStoredBooking 1"});
    // Still the one refusal from before: this edit met no lock.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(redrawsOf(*own), 0);
    EXPECT_EQ(redrawsOf(*other), 0);
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

// Four ways through an edit are tried: a reload under the open dialog, an exception, a booking the
// chart has not loaded and an id with no row. None may leave a lock behind, since it would keep
// the other workstations from that period.
TEST_P(ChartEditCommandsTest, TheBookingLockGoesBackWithItsKeyOnEveryPath)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    addBooking(9, 5, day(6, 1), day(6, 5)); // on an object the chart does not show
    load();

    // Reloaded with other dates while the dialog is open.
    first->factory.whileEditing = [this](const QString &) {
        // Moves the arrival from 1 to 2 June after the lock was taken for 1 to 5 June. The release
        // must still name the period that was locked; read from the model at that moment it would
        // be 2 to 5 June.
        const DBAdapter &d = DBAdapter::getInstance();
        exec("UPDATE " + d.getTableName(DBTables::AS) + " SET " + d.getFieldName(DBTables::AS, "START_DATE") + " = " +
             num(day(6, 2)) + " WHERE " + d.getFieldName(DBTables::AS, "ID") + " = 1");
        first->chart.model.setRedrawFull(true);
        first->paint();
        // Confirms that the paint did reload the booking; otherwise the release would be tested
        // against unchanged dates.
        EXPECT_EQ(first->chart.model.bookingDates().at(1).startDate, day(6, 2));
    };
    first->interaction.editBooking(1);
    EXPECT_EQ(locks(), 0);

    // The dialog throws.
    first->factory.whileEditing = [](const QString &) { throw std::runtime_error("dialog failed"); };
    // The exception must reach the caller, and the lock has to be given back while the stack
    // unwinds.
    EXPECT_THROW(first->interaction.editBooking(1), std::runtime_error);
    EXPECT_EQ(locks(), 0);

    // A booking the chart has not loaded takes its period from its row; none without a row.
    first->factory.whileEditing = [this](const QString &) {
        EXPECT_FALSE(second->chart.model.bookingDates().count(9));
        // 2 to 3 June lies inside the booking's 1 to 5 June, so the refusal on object 5 shows
        // which object and time the lock covers.
        EXPECT_FALSE(other->lockPeriod(day(6, 2), day(6, 3), 5));
    };
    first->factory.calls.clear();
    first->interaction.editBooking(9);
    first->interaction.editBooking(99);
    EXPECT_EQ(first->factory.calls, QStringList{"editStoredBooking 9"});
    // Looking up an unknown booking must not add an entry to the model's dates, as operator[] on a
    // map would.
    EXPECT_FALSE(first->chart.model.bookingDates().count(9));
    EXPECT_FALSE(first->chart.model.bookingDates().count(99));
    EXPECT_EQ(locks(), 0);
    EXPECT_TRUE(messages().isEmpty());
    expectNoErrors();
}

// The lock rows are written straight into the table for 2 to 3 June, within each entry's 1 to 5
// June, under a LOCK value that belongs to no session. They still block all three kinds of edit;
// only the holder's name in the message is empty.
TEST_P(ChartEditCommandsTest, ALockWithoutItsSessionRowIsNamedEmpty)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    addBooking(2, 2, day(6, 1), day(6, 5), 3);
    addBooking(3, 3, day(6, 1), day(6, 5), 4);
    load();
    const DBAdapter &d = DBAdapter::getInstance();
    for (int object : {1, 2, 3})
        exec("INSERT INTO " + d.getTableName(DBTables::NCA) + " (" + d.getFieldName(DBTables::NCA, "START") + "," +
             d.getFieldName(DBTables::NCA, "END") + "," + d.getFieldName(DBTables::NCA, "RENTOBJECT") + "," +
             d.getFieldName(DBTables::NCA, "LOCK") + ") VALUES (" + num(day(6, 2)) + "," + num(day(6, 3)) + "," +
             num(object) + ",'GONE')");
    first->interaction.editBooking(1);
    first->commands.editAllocated(2);
    first->commands.editBlocked(3);
    // The outer parentheses keep the commas of the braced list from being read as separators of
    // macro arguments.
    EXPECT_EQ(messages(), (QStringList{bookingHeld(""), "Kontingent wird von \"\" bearbeitet!",
                                       "Sperrung wird von \"\" bearbeitet!"}));
    EXPECT_TRUE(first->factory.calls.isEmpty());
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    // The three inserted rows stay: a refused edit must not remove a lock it did not take.
    EXPECT_EQ(locks(), 3);
    EXPECT_EQ(redrawsOf(*other), 0);
    expectNoErrors();
}

// The type picks the command, 3 for editAllocated() and 4 for editBlocked(); form is the name the
// runner reports for the dialog, and held is the refusal the second workstation gets.
struct EntryCase {
    const char *what;
    int type;
    QString form;
    QString held;
};

// Each kind goes through two rounds: the first workstation changes the text and cancels while the
// second is refused, then the second opens the same entry and stores an empty text. A cancel that
// failed to unlock would turn the second round into a refusal and leave its scripted step unused.
TEST_P(ChartEditCommandsTest, AnAllotmentOrBlockIsLockedWhileItsDialogIsOpenAndAnnouncedWhateverItsEnd)
{
    const std::vector<EntryCase> cases{
        {"allotment", 3, "TKontingentBearbeitenForm", "Kontingent wird von \"OWN/user\" bearbeitet!"},
        {"block", 4, "TSperrungBearbeitenFrom", "Sperrung wird von \"OWN/user\" bearbeitet!"},
    };
    addBooking(2, 2, day(6, 1), day(6, 5), 3, {{"DESCRIPTION", "Reisebüro"}});
    addBooking(3, 3, day(6, 1), day(6, 5), 4, {{"DESCRIPTION", "Reisebüro"}});
    load();
    for (const EntryCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder gathers messages over the whole test, so it is cleared for messages() to
        // hold this case's refusal alone.
        dialogs.clear();
        const int id = c.type == 3 ? 2 : 3;
        const auto edit = [&c, id](Station &station) {
            if (c.type == 3)
                station.commands.editAllocated(id);
            else
                station.commands.editBlocked(id);
        };
        // "Abbruch" after a change: nothing written, yet announced and unlocked.
        runner.addStep([&](QDialog &dialog) {
            secondTries(edit);
            auto *cancel = dialog.findChild<QPushButton *>("Abbruch");
            // findChild() gives null for a name the form does not have, so the two checks let one
            // step serve both forms.
            if (auto *line = dialog.findChild<LabeledEdit *>("EDTKontingent"))
                line->setText("anders");
            if (auto *memo = dialog.findChild<QPlainTextEdit *>("EDTSperrung"))
                memo->setPlainText("anders");
            cancel->click();
            // The clicked button sets the dialog's result, and the step hands it to the runner as
            // the outcome. The cast relies on both forms deriving from ModalDialog.
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        edit(*first);
        EXPECT_EQ(runner.dialogsRun().last(), c.form);
        EXPECT_EQ(messages(), QStringList{c.held});
        EXPECT_EQ(description(id), "Reisebüro");
        EXPECT_EQ(locks(), 0);
        EXPECT_EQ(redrawsOf(*other), 1);
        EXPECT_TRUE(first->chart.model.redrawFull());
        // The second workstation may edit now: "Ok" with an emptied text stores it empty.
        runner.addStep([](QDialog &dialog) {
            if (auto *line = dialog.findChild<LabeledEdit *>("EDTKontingent"))
                line->clear();
            if (auto *memo = dialog.findChild<QPlainTextEdit *>("EDTSperrung"))
                memo->clear();
            dialog.findChild<QPushButton *>("Ok")->click();
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        edit(*second);
        EXPECT_EQ(description(id), "");
        // The roles are swapped here: the second workstation edits, so the first one's session
        // gets the event. Counting it also removes it before the next case.
        EXPECT_EQ(redrawsOf(*own), 1);
        EXPECT_EQ(locks(), 0);
        // Expectations inside a step count for something only if the step ran, so none may be left
        // over.
        EXPECT_EQ(runner.stepsLeft(), 0);
    }
    expectNoErrors();
}

// The row disappears after load(), so the chart still has the allotment and the command must
// notice the loss from the database. The lock count cannot tell whether a lock was taken for a
// moment, just that none remains.
TEST_P(ChartEditCommandsTest, AnEntryDeletedAfterTheChartLoadedItOpensNothing)
{
    addBooking(2, 2, day(6, 1), day(6, 5), 3);
    load();
    const DBAdapter &d = DBAdapter::getInstance();
    exec("DELETE FROM " + d.getTableName(DBTables::AS));
    first->commands.editAllocated(2);
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(redrawsOf(*other), 0);
    expectNoErrors();
}

// The stay as full weeks and remaining days: from 1 August to a departure on 11 August it is 10
// nights, shown as 1 week and 3 days.
struct StayCase {
    int64_t departure;
    QString weeks;
    QString days;
};

// The typed texts hold characters with a meaning in SQL literals: single quotes, and backslashes,
// one of them at the very end, just before the closing quote. The three allotments share one
// object and differ in their departure, so the same step checks each split into weeks and days.
TEST_P(ChartEditCommandsTest, TheEntryDialogsShowPeriodStayAndObjectAndStoreTheTextUnchanged)
{
    // 1 August lies past the chart's last day column, 23 June, so the dialogs must open for
    // entries that have no cell in view.
    const std::vector<StayCase> stays{{day(8, 15), "2", "0"}, {day(8, 11), "1", "3"}, {day(8, 4), "0", "3"}};
    for (size_t i = 0; i < stays.size(); ++i)
        addBooking(20 + static_cast<int>(i), 2, day(8, 1), stays[i].departure, 3);
    addBooking(30, 3, day(6, 1), day(6, 5), 4, {{"DESCRIPTION", "alt"}});
    load();
    for (size_t i = 0; i < stays.size(); ++i) {
        runner.addStep([&, i](QDialog &dialog) {
            EXPECT_EQ(dialog.findChild<LabeledEdit *>("Ankunft")->text(), "01.08.2026");
            EXPECT_EQ(dialog.findChild<LabeledEdit *>("Abreise")->text(),
                      civilDate(stays[i].departure).toString("dd.MM.yyyy"));
            EXPECT_EQ(dialog.findChild<LabeledEdit *>("EDTWochen")->text(), stays[i].weeks);
            EXPECT_EQ(dialog.findChild<LabeledEdit *>("EDTTage")->text(), stays[i].days);
            EXPECT_EQ(dialog.findChild<LabeledEdit *>("EDTVermietobjekt")->text(), "Haus B");
            EXPECT_TRUE(dialog.findChild<LabeledEdit *>("Ankunft")->isReadOnly());
            dialog.findChild<LabeledEdit *>("EDTKontingent")->setText("Müller's \\Reisen\\");
            // Title, size and picture do not depend on the stay, so one pass is enough for them.
            if (i == 0) {
                EXPECT_EQ(dialog.windowTitle(), "Kontingen bearbeiten");
                EXPECT_EQ(dialog.size(), QSize(424, 179));
                dialog.show();
                keepPicture(pictureOf(dialog), "TKontingentBearbeitenForm");
            }
            dialog.findChild<QPushButton *>("Ok")->click();
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        first->commands.editAllocated(20 + static_cast<int>(i));
        EXPECT_EQ(description(20 + static_cast<int>(i)), "Müller's \\Reisen\\");
    }

    const QString typed = "Wasserschaden 'Keller' \\ C:\\temp\nzweite Zeile\n\ndritte";
    runner.addStep([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Sperrung bearbeiten");
        EXPECT_EQ(dialog.size(), QSize(425, 283));
        auto *memo = dialog.findChild<QPlainTextEdit *>("EDTSperrung");
        EXPECT_EQ(memo->toPlainText(), "alt");
        memo->setPlainText(typed);
        dialog.show();
        keepPicture(pictureOf(dialog), "TSperrungBearbeitenFrom");
        dialog.findChild<QPushButton *>("Ok")->click();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    // Belongs to the second editBlocked(30) below, as the steps run in the order they were added.
    // It checks the way back: the text stored with CR LF must show in the memo just as it was
    // typed.
    runner.addStep([&](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QPlainTextEdit *>("EDTSperrung")->toPlainText(), typed);
        dialog.findChild<QPushButton *>("Abbruch")->click();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    first->commands.editBlocked(30);
    // The memo works with a bare LF and the row holds CR LF, so each of the three line breaks
    // grows by one character.
    EXPECT_EQ(description(30), QString(typed).replace("\n", "\r\n"));
    first->commands.editBlocked(30);
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

// The factory's answers decide here: an object not found, or an empty list of price classes, must
// leave the other workstation and the redraw flag alone.
TEST_P(ChartEditCommandsTest, TheRentalObjectAndItsPriceClassesAnnounceAfterTheirDialog)
{
    load();
    first->factory.rentObjectFound = false;
    first->commands.editRentobject(9);
    EXPECT_EQ(first->factory.calls, QStringList{"editRentObject 9"});
    EXPECT_EQ(redrawsOf(*other), 0);
    EXPECT_FALSE(first->chart.model.redrawFull());

    // Also a cancelled editor: announced, sort groups read again, redrawn.
    first->factory.rentObjectFound = true;
    first->factory.calls.clear();
    first->commands.editRentobject(2);
    EXPECT_EQ(first->factory.calls, (QStringList{"editRentObject 2", "reloadRentObjects"}));
    EXPECT_EQ(redrawsOf(*other), 1);
    EXPECT_TRUE(first->chart.model.redrawFull());
    EXPECT_TRUE(first->chart.model.repaintPending() & 1);

    // Painting clears the redraw flag the previous edit set, so the false and the true below
    // belong to the price classes.
    first->paint();
    first->factory.priceClassesListed = false;
    first->commands.editPriceclasses(2);
    EXPECT_EQ(messages(), QStringList{"Keine Preisklassen für das Vermietobjekt vorhanden."});
    EXPECT_EQ(redrawsOf(*other), 0);
    EXPECT_FALSE(first->chart.model.redrawFull());

    first->factory.priceClassesListed = true;
    first->commands.editPriceclasses(2);
    EXPECT_EQ(first->factory.calls.last(), "editPriceClassesOf 2");
    EXPECT_EQ(redrawsOf(*other), 1);
    EXPECT_TRUE(first->chart.model.redrawFull());
    EXPECT_FALSE(first->chart.model.repaintPending() & 1); // only the flag
    expectNoErrors();
}

// The first argument is the booking and the second the chart's row, which supplies the name: row 2
// is the third object, Haus 'Möwe'. An OWNER_INVOICE_ID of 0 lets booking 1 through, while the 8
// of booking 2 leads to the refusal.
TEST_P(ChartEditCommandsTest, AnInvoiceIsCancelledOnlyWithoutOwnerStatementUnderTheClickedRowsName)
{
    addBooking(1, 3, day(6, 1), day(6, 5), 1, {{"INVOICE_ID", "4"}, {"OWNER_INVOICE_ID", "0"}});
    addBooking(2, 2, day(6, 1), day(6, 5), 1, {{"INVOICE_ID", "5"}, {"OWNER_INVOICE_ID", "8"}});
    load();
    first->commands.cancelInvoice(1, 2);
    EXPECT_EQ(first->factory.calls, QStringList{"cancelInvoice 1 Haus 'Möwe'"});
    EXPECT_TRUE(first->chart.model.redrawFull());
    // Clears the flag, so that the check near the end shows the refused command asking for a
    // redraw as well.
    first->paint();
    first->commands.cancelInvoice(2, 1);
    EXPECT_EQ(first->factory.calls.size(), 1);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &refusal = dialogs.requests().at(0);
    EXPECT_EQ(refusal.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(refusal.title, "Brelvo Vurizizara");
    EXPECT_EQ(refusal.header, "Stornierung der Rechnung nicht möglich...");
    EXPECT_EQ(refusal.comment, "...Eigentümer-Abrechnung vorhanden!");
    EXPECT_EQ(refusal.text, "Es wurde bereits eine Eigentümer-Abrechnung erstellt. Bitte stornieren Sie diese zuerst!");
    EXPECT_EQ(refusal.icon, 3);
    EXPECT_EQ(refusal.buttons, 4);
    EXPECT_TRUE(first->chart.model.redrawFull());
    EXPECT_EQ(redrawsOf(*other), 0);
    expectNoErrors();
}

// Another workstation settles booking 1 with its owner and cancels booking 2's statement after
// this chart loaded: the rows decide, not the loaded bookings.
TEST_P(ChartEditCommandsTest, TheOwnerStatementIsReadFromTheRowNotFromTheLoadedChart)
{
    addBooking(1, 3, day(6, 1), day(6, 5), 1, {{"INVOICE_ID", "4"}, {"OWNER_INVOICE_ID", "0"}});
    addBooking(2, 2, day(6, 1), day(6, 5), 1, {{"INVOICE_ID", "5"}, {"OWNER_INVOICE_ID", "8"}});
    load();
    // A separate connection writes the changes, with its own recorder so that its errors are not
    // mixed with those of the charts.
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    const DBAdapter &d = DBAdapter::getInstance();
    const QString update = "UPDATE " + d.getTableName(DBTables::AS) + " SET " +
                           d.getFieldName(DBTables::AS, "OWNER_INVOICE_ID") + " = %1 WHERE " +
                           d.getFieldName(DBTables::AS, "ID") + " = %2";
    // arg() fills the lowest placeholder first, so the value comes before the id: booking 1 goes
    // from 0 to 9 and booking 2 from 8 to 0. Going by the loaded values, both answers below would
    // be the opposite.
    ASSERT_TRUE(otherStation->Execute(update.arg(9).arg(1)));
    ASSERT_TRUE(otherStation->Execute(update.arg(0).arg(2)));

    first->commands.cancelInvoice(1, 2);
    EXPECT_TRUE(first->factory.calls.isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).header, "Stornierung der Rechnung nicht möglich...");
    first->commands.cancelInvoice(2, 1);
    EXPECT_EQ(first->factory.calls, QStringList{"cancelInvoice 2 Haus B"});
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_TRUE(first->chart.model.redrawFull());
    EXPECT_TRUE(otherErrors.tags().isEmpty());
    expectNoErrors();
}

// The commands get the id of a guest, owner or other record but no booking, so the lock has to
// come from the booking under the last press. Both stations press on booking 1, on 2 and 3 June,
// and so compete for the same lock.
TEST_P(ChartEditCommandsTest, TheEditorsOfABookingsRecordsHoldItsLockAndAnnounceWhenShown)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    insertRow(DBTables::CU, {{"N:ID", "5"}, {"NAME", "Muster"}});
    insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Eigner"}});
    // The two classes differ in SPECIAL, and with it in the last value of the expected calls: an
    // empty one gives 3, "0" gives 4.
    insertRow(DBTables::PC, {{"N:ID", "4"}, {"NAME", "Sommer"}, {"SPECIAL", ""}});
    insertRow(DBTables::PC, {{"N:ID", "6"}, {"NAME", "Extra"}, {"SPECIAL", "0"}});
    load();
    first->press(cellPoint(day(6, 2), 0));
    second->press(cellPoint(day(6, 3), 0));
    first->factory.whileEditing = [this](const QString &) {
        secondTries([](Station &station) { station.commands.editGuest(5); });
    };
    first->commands.editGuest(5);
    // With the hook left in place the second workstation would try again during each further
    // editor and add messages; one refusal is enough.
    first->factory.whileEditing = nullptr;
    first->commands.editOwner(3);
    first->commands.editPriceClass(4);
    first->commands.editPriceClass(6);
    first->commands.editCureCharge(9); // no such group: the module opens all the same
    EXPECT_EQ(first->factory.calls, (QStringList{"editGuest 5", "editOwner 3", "editPriceClass 4 Sommer 3",
                                                 "editPriceClass 6 Extra 4", "editCureCharge 9"}));
    EXPECT_TRUE(second->factory.calls.isEmpty());
    EXPECT_EQ(messages(), QStringList{bookingHeld("OWN/user")});
    EXPECT_EQ(redrawsOf(*other), 5);
    EXPECT_TRUE(first->chart.model.redrawFull());
    EXPECT_EQ(locks(), 0);

    // A deleted guest, owner or price class: the lock is taken and given back, nothing is sent.
    first->paint();
    first->factory.calls.clear();
    // The other session holds 4 to 5 June on object 1, which overlaps booking 1. The extra message
    // for guest 77 proves that the lock is asked for before the guest is looked up; once it is
    // released, the same call passes silently.
    ASSERT_TRUE(other->lockPeriod(day(6, 4), day(6, 5), 1));
    first->commands.editGuest(77);
    EXPECT_EQ(messages().size(), 2); // the lock is asked for
    ASSERT_TRUE(other->unlockPeriod(day(6, 4), day(6, 5), 1));
    first->commands.editGuest(77);
    first->commands.editOwner(77);
    first->commands.editPriceClass(77);
    EXPECT_TRUE(first->factory.calls.isEmpty());
    EXPECT_EQ(redrawsOf(*other), 0);
    EXPECT_FALSE(first->chart.model.redrawFull());
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

// The other session already holds booking 1's period on this object, so an attempt to lock it
// would end in a message. The press in the names column points at no booking, and the count of 1
// while the editor is open is that foreign lock alone.
TEST_P(ChartEditCommandsTest, TheOwnerFromTheNamesColumnOpensWithoutALock)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Eigner"}});
    load();
    ASSERT_TRUE(other->lockPeriod(day(6, 1), day(6, 5), 1));
    first->press(namePoint(0));
    first->factory.whileEditing = [this](const QString &) { EXPECT_EQ(locks(), 1); };
    first->commands.editOwner(3);
    EXPECT_EQ(first->factory.calls, QStringList{"editOwner 3"});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(redrawsOf(*own), 0);
    EXPECT_EQ(redrawsOf(*other), 1);
    EXPECT_TRUE(first->chart.model.redrawFull());
    expectNoErrors();
}

// Go-to-booking makes the booking active; Enter on the chart then opens it, once.
TEST_P(ChartEditCommandsTest, EnterOnTheChartEditsOnlyTheBookingMadeActive)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    FakeApps apps({{Objects[0], Objects[1], Objects[2], Objects[3]}});
    WorkstationSettings settings;
    FakeHost host;
    // Declared after the settings, apps and host, the window is destroyed before them and takes
    // its child chart with it.
    QWidget window;
    window.resize(1050, 300);
    auto *chart = new TBelegungsPlan(&window, settings, apps, &host);
    chart->resize(1000, 300);
    auto factory = std::make_unique<FakeDialogs>();
    // The chart takes ownership of the factory, so a reference is kept for reading its calls; it
    // holds as long as the chart keeps that factory.
    FakeDialogs &opened = *factory;
    chart->setDialogFactory(std::move(factory));
    chart->setDatabase(mainSql.get(), &DBAdapter::getInstance());
    chart->setNetControl(own.get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Return);
    EXPECT_TRUE(opened.calls.isEmpty());
    opened.whileEditing = [this](const QString &) { EXPECT_EQ(locks(), 1); };
    chart->setActiveRect(1);
    QTest::keyClick(chart, Qt::Key_Return);
    // The edit clears the active booking, which is why the second Enter finds nothing to open and
    // the list of calls stays at one.
    EXPECT_EQ(chart->model().state().activeBookingId, -1);
    QTest::keyClick(chart, Qt::Key_Return);
    EXPECT_EQ(opened.calls, QStringList{"editStoredBooking 1"});
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

} // namespace
