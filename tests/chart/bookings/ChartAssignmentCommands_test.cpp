// The popup's edit and assignment handlers on the database engines: which booking or row each
// acts on, the invoice guard, and what each leaves for the other workstations and its own chart.
#include "ChartEditFixture.h"

#include <gtest/gtest.h>

namespace {

class ChartAssignmentCommandsTest : public ChartEditFixture {
protected:
    // The cell's reload is seen in the loaded bookings: the END_DATE of booking 1 moves a day on.
    void moveEndInDatabase()
    {
        // Changes only the database and leaves the loaded chart as it was, so the chart can learn
        // of the new end only by reading its bookings again. That makes this and reloaded() a
        // pair: without the change first, reloaded() says nothing.
        const DBAdapter &d = DBAdapter::getInstance();
        exec("UPDATE " + d.getTableName(DBTables::AS) + " SET " + d.getFieldName(DBTables::AS, "END_DATE") + " = " +
             num(day(6, 4)) + " WHERE " + d.getFieldName(DBTables::AS, "ID") + " = 1");
    }
    // Looks at the model and not at the database. It is true once the bookings have been read
    // after the change, and stays false if the chart was merely painted.
    bool reloaded() { return first->chart.model.bookingDates().at(1).endDate == day(6, 4); }
};

// gtest joins instantiations and tests when it registers them, so this may stand ahead of the
// tests it applies to.
BRELVO_INSTANTIATE_ENGINE_TESTS(ChartAssignmentCommandsTest);

// Booking 1 leaves on 5 June and booking 2 arrives that day in the same row, so one cell belongs
// to both. Editing the booking follows the half that was pressed, while assigning a guest takes
// booking 1 in both halves.
TEST_P(ChartAssignmentCommandsTest, OnAChangeoverDayOnlyTheEditOfTheBookingLooksAtTheHalf)
{
    addBooking(1, 1, day(6, 1), day(6, 5));
    addBooking(2, 1, day(6, 5), day(6, 8), 2);
    load();
    const QPoint left = cellPoint(day(6, 5), 0);
    // The offsets 4 and 5 lie on either side of the middle: 4 gives cell left + 9, still booking
    // 1, and 5 gives cell left + 10, already booking 2.
    const struct {
        int dx;
        QString edited;
    } points[] = {{0, "editStoredBooking 1"},
                  {4, "editStoredBooking 1"},
                  {5, "editStoredBooking 2"},
                  {10, "editStoredBooking 2"},
                  {14, "editStoredBooking 2"}};
    for (const auto &point : points) {
        SCOPED_TRACE(point.dx);
        first->factory.calls.clear();
        // x = cell left + 5 + dx: the right half begins at cell left + 10.
        first->press(left + QPoint(point.dx, 0));
        // Both handlers run after a single press, so any difference between them comes from how
        // they pick the booking and not from the pointer.
        first->assignments.OnEditBookingClick();
        first->assignments.OnAllocateGuestClick();
        EXPECT_EQ(first->factory.calls, (QStringList{point.edited, "assignGuest 1"}));
    }
    // No lock may be left behind once the handlers have returned, or the booking would stay
    // blocked for others.
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

// One booking with the outcome expected for it. A null invoice leaves the column out of the
// insert, and kind is the noun that the refusal uses, empty where nothing is refused.
struct GuardCase {
    const char *invoice;
    int type;
    bool refused;
    QString kind;
};

TEST_P(ChartAssignmentCommandsTest, AnInvoicedBookingGetsNoOtherGuestTaxCompanyOrPriceClassButAnOwnerAndVat)
{
    const std::vector<GuardCase> cases{
        {nullptr, 1, false, ""}, // the column's default
        {"0", 2, false, ""},
        {"7", 2, true, "die Reservierung"},
        {"7", 1, true, "die Buchung"},
    };
    // Case i becomes booking i + 1 in chart row i, so the third case is booking 3 in row 2. With a
    // row for each case, a press cannot hit the wrong booking.
    for (size_t i = 0; i < cases.size(); ++i)
        addBooking(static_cast<int>(i) + 1, static_cast<int>(i) + 1, day(6, 1), day(6, 5), cases[i].type,
                   cases[i].invoice ? Columns{{"INVOICE_ID", cases[i].invoice}} : Columns{});
    load();
    for (size_t i = 0; i < cases.size(); ++i) {
        const GuardCase &c = cases[i];
        const int id = static_cast<int>(i) + 1;
        SCOPED_TRACE(id);
        dialogs.clear();
        first->factory.calls.clear();
        first->press(cellPoint(day(6, 2), static_cast<int>(i)));
        first->assignments.OnAllocateGuestClick();
        first->assignments.OnAllocateCureChargeClick();
        first->assignments.OnAllocateCompanyClick();
        first->assignments.OnAllocatePriceClassClick();
        // arg replaces every %1 at once, so booking 3 gives "assignPriceClass 3 3". The two
        // numbers agree because each booking has the same number as its object here.
        const QStringList assigned{
            QStringLiteral("assignGuest %1").arg(id), QStringLiteral("assignCureCharge %1").arg(id),
            QStringLiteral("assignCompany %1").arg(id), QStringLiteral("assignPriceClass %1 %1").arg(id)};
        EXPECT_EQ(first->factory.calls, c.refused ? QStringList() : assigned);
        // Each of the four assignments tells the other workstation once. A refused one changes
        // nothing, so it sends nothing and shows a message instead, again once per handler.
        EXPECT_EQ(redrawsOf(*other), c.refused ? 0 : 4);
        ASSERT_EQ(dialogs.requests().size(), c.refused ? 4 : 0);
        for (const DialogRequest &refusal : dialogs.requests()) {
            EXPECT_EQ(refusal.type, DialogRequest::Type::ShowDiag);
            EXPECT_EQ(refusal.title, "Brelvo Vurizizara");
            EXPECT_EQ(refusal.header, "Fehler beim Verändern...");
            EXPECT_EQ(refusal.comment, "...Rechnung schon erstellt!");
            EXPECT_EQ(refusal.text,
                      "Sie können " + c.kind + " nicht mehr verändern, da bereits eine Rechnung erstellt wurde!");
            EXPECT_EQ(refusal.icon, 0);
            EXPECT_EQ(refusal.buttons, 4);
        }
        // Owner and VAT rate change on an invoiced booking too.
        first->factory.calls.clear();
        // The two handlers take different ways: the owner runs its dialog through the modal
        // runner, the VAT rate goes through the factory. Only the owner sends a redraw, hence 1;
        // redrawsOf counts from its previous call, so the 4 from above are not included.
        first->assignments.OnAllocateOwnerClick();
        first->assignments.OnMwstChangeClick();
        EXPECT_EQ(runner.dialogsRun().last(), "TEigentuemerWaehlenForm");
        EXPECT_EQ(first->factory.calls, QStringList{QStringLiteral("changeVat %1").arg(id)});
        EXPECT_EQ(redrawsOf(*other), 1);
    }
    // One owner dialog for each of the four cases, the invoiced ones included, and no other
    // dialog.
    EXPECT_EQ(runner.dialogsRun().size(), 4);
    expectNoErrors();
}

// "Freigabedatum ändern..." runs the release-date dialog on the pressed booking: "Abbrechen"
// writes nothing, "Ok" releases it; the chart reloads at its next paint either way.
TEST_P(ChartAssignmentCommandsTest, TheReleaseDateEntryRunsItsDialogOnThePressedBookingAndReloads)
{
    // Both bookings start with FREE at 1 and only the one in row 1 is pressed, so booking 1 shows
    // whether the dialog was given the right id.
    addBooking(1, 1, day(6, 1), day(6, 5), 2, {{"FREE", "1"}});
    addBooking(2, 2, day(6, 1), day(6, 5), 2, {{"FREE", "1"}});
    load();
    const DBAdapter &d = DBAdapter::getInstance();
    const auto free = [&](int id) {
        EXPECT_TRUE(mainSql->Select(d.getTableName(DBTables::AS), d.getFieldName(DBTables::AS, "FREE"),
                                    "WHERE " + d.getFieldName(DBTables::AS, "ID") + " = " + num(id)));
        return mainSql->getDataSet().field(0).asString();
    };
    // Cancel has to come first. Once Ok has set FREE to 0, a cancel that wrote by mistake could no
    // longer be seen.
    for (const char *button : {"Button2", "Button1"}) {
        SCOPED_TRACE(button);
        // Paints away what the previous round left pending, so that the flags checked at the end
        // come from this press.
        first->paint();
        // A runner for this round only, so its list of dialogs holds just the one started here.
        // The fixture's runner is put back before this one goes out of scope, as the instance is a
        // plain pointer.
        ScriptedModalRunner shown;
        ModalRunner::setInstance(&shown);
        // Presses the real button and hands back the result the dialog itself arrived at, so the
        // handler sees what a user's click would give it. The cast needs the dialog to be a
        // ModalDialog.
        shown.addStep([button](QDialog &dialog) {
            dialog.findChild<QPushButton *>(button)->click();
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        first->press(cellPoint(day(6, 2), 1));
        first->assignments.OnFreeBookedClick();
        ModalRunner::setInstance(&runner);
        EXPECT_EQ(shown.dialogsRun(), QStringList{"TFreigabedatumAendern"});
        EXPECT_EQ(free(2), QByteArray(button) == "Button1" ? "0" : "1");
        EXPECT_EQ(free(1), "1");
        EXPECT_TRUE(first->chart.model.redrawFull());
        EXPECT_TRUE(first->chart.model.repaintPending() & 1);
    }
    expectNoErrors();
}

// One handler with all it is expected to cause. The last three fields tell apart how the chart
// catches up: the guest paints at once with fresh bookings, VAT paints at once with the loaded
// ones, and the flag-only handlers wait for whichever paint comes next.
struct HandlerCase {
    const char *handler;
    void (ChartAssignmentCommands::*run)();
    // Empty for the handlers that run their dialog through ModalRunner, since only factory calls
    // are recorded here.
    QStringList calls;
    int redraws;      // "BPLANREDRAW" to the other workstation
    bool reloadedNow; // painted at once with the bookings read again
    bool paintedNow;  // painted at once
    bool flagOnly;    // the full-reload flag without a repaint request
};

TEST_P(ChartAssignmentCommandsTest, EachHandlerAnnouncesAndRedrawsAsItsTableSays)
{
    addBooking(1, 1, day(6, 1), day(6, 3));
    load();
    // The release date has to stay last: the checks right after the loop look at the flags its
    // handler leaves behind.
    const std::vector<HandlerCase> cases{
        {"guest", &ChartAssignmentCommands::OnAllocateGuestClick, {"assignGuest 1"}, 1, true, true, false},
        {"tourist tax",
         &ChartAssignmentCommands::OnAllocateCureChargeClick,
         {"assignCureCharge 1"},
         1,
         false,
         false,
         true},
        {"company", &ChartAssignmentCommands::OnAllocateCompanyClick, {"assignCompany 1"}, 1, false, false, true},
        {"price class",
         &ChartAssignmentCommands::OnAllocatePriceClassClick,
         {"assignPriceClass 1 1"},
         1,
         false,
         false,
         true},
        {"owner (cancelled)", &ChartAssignmentCommands::OnAllocateOwnerClick, {}, 1, false, false, true},
        {"VAT", &ChartAssignmentCommands::OnMwstChangeClick, {"changeVat 1"}, 0, false, true, false},
        {"release date (cancelled)", &ChartAssignmentCommands::OnFreeBookedClick, {}, 0, false, false, false},
    };
    for (const HandlerCase &c : cases) {
        SCOPED_TRACE(c.handler);
        // Puts the end back to 3 June, and the forced full paint below loads it. Otherwise the 4
        // June of the previous case would still be in the model and reloaded() would be true from
        // the start.
        exec("UPDATE " + DBAdapter::getInstance().getTableName(DBTables::AS) + " SET " +
             DBAdapter::getInstance().getFieldName(DBTables::AS, "END_DATE") + " = " + num(day(6, 3)));
        first->chart.model.setRedrawFull(true);
        first->paint();
        first->factory.calls.clear();
        // Reset after the preparing paint, so that only paints asked for by the handler are
        // counted.
        first->paintsAsked = 0;
        // The booking changes while the editor is open. This hook serves the handlers that go
        // through the factory and the scripted step below serves those that run a dialog, so the
        // end moves to 4 June in either case.
        first->factory.whileEditing = [this](const QString &) { moveEndInDatabase(); };
        ScriptedModalRunner shown;
        ModalRunner::setInstance(&shown);
        shown.addStep([this](QDialog &) {
            moveEndInDatabase();
            // The result of a cancelled dialog. The owner handler still tells the other
            // workstation once, while the release date handler does not.
            return 2;
        });
        first->press(cellPoint(day(6, 2), 0));
        (first->assignments.*c.run)();
        EXPECT_EQ(first->factory.calls, c.calls);
        EXPECT_EQ(redrawsOf(*other), c.redraws);
        EXPECT_EQ(first->paintsAsked, c.paintedNow ? 1 : 0);
        // The database holds 4 June by now, so this tells whether the handler had the bookings
        // read again before it returned.
        EXPECT_EQ(reloaded(), c.reloadedNow);
        // The next paint will reload in full, but nobody has asked for that paint yet, so both the
        // flag and the pending bit are checked.
        if (c.flagOnly) {
            EXPECT_TRUE(first->chart.model.redrawFull());
            EXPECT_FALSE(first->chart.model.repaintPending() & 1);
        }
        // The paint made at once has to use up the flag, or the next one would load everything a
        // second time.
        if (c.paintedNow) {
            EXPECT_FALSE(first->chart.model.redrawFull());
        }
        ModalRunner::setInstance(&runner);
    }
    // The release date reloads in full at the next paint, also after "Abbrechen".
    EXPECT_TRUE(first->chart.model.redrawFull());
    EXPECT_TRUE(first->chart.model.repaintPending() & 1);

    // A refused guest still redraws at once; an object without price classes gives the notice.
    first->paint();
    // Gives the booking an invoice, so that the guest handler below runs into the guard.
    exec("UPDATE " + DBAdapter::getInstance().getTableName(DBTables::AS) + " SET " +
         DBAdapter::getInstance().getFieldName(DBTables::AS, "INVOICE_ID") + " = '3'");
    first->chart.model.setRedrawFull(true);
    first->paint();
    first->paintsAsked = 0;
    // There is no new press: the handler still acts on the cell pressed last in the loop, row 0 on
    // 2 June.
    first->assignments.OnAllocateGuestClick();
    EXPECT_EQ(first->paintsAsked, 1);
    exec("UPDATE " + DBAdapter::getInstance().getTableName(DBTables::AS) + " SET " +
         DBAdapter::getInstance().getFieldName(DBTables::AS, "INVOICE_ID") + " = '0'");
    first->chart.model.setRedrawFull(true);
    first->paint();
    dialogs.clear();
    // With no price classes to offer, the handler shows the notice in place of the editor and
    // leaves the reload flag alone.
    first->factory.priceClassesListed = false;
    first->assignments.OnAllocatePriceClassClick();
    EXPECT_EQ(messages(), QStringList{"Keine Preisklassen für das Vermietobjekt vorhanden."});
    EXPECT_FALSE(first->chart.model.redrawFull());
    // Counts since the loop's last check, so it covers the refused guest as well as the price
    // class notice: neither is announced.
    EXPECT_EQ(redrawsOf(*other), 0);
    expectNoErrors();
}

// A guest as stored inside a booking, in TMiniDB's text form. An empty id gives a snapshot with a
// name but without a guest to open.
QString guestSnapshot(const QString &id)
{
    TMiniDB guest;
    guest.CreateDBText({"TITLE", "NAME", "id"});
    guest.NewRecordText({"Frau", "Muster", id});
    return guest.RawText();
}

TEST_P(ChartAssignmentCommandsTest, TheEditorsOfABookingTakeTheIdsFromItsRow)
{
    // The snapshot names guest 5 and CUSTOMER names 9, so the expected "editGuest 5" shows that
    // the snapshot decides.
    addBooking(1, 1, day(6, 1), day(6, 5), 1,
               {{"GUEST_DATA", guestSnapshot("5")},
                {"CUSTOMER", "9"},
                {"OWNER", "3"},
                {"PRICECLASS", "4"},
                {"CURE_CHARGE_ID", "8"}});
    // Here -1 means nothing assigned. Booking 2 adds an empty snapshot and booking 3 one with an
    // empty id, two different ways of having no guest to edit.
    const Columns none{{"OWNER", "-1"}, {"PRICECLASS", "-1"}, {"CURE_CHARGE_ID", "-1"}};
    addBooking(2, 2, day(6, 1), day(6, 5), 1, Columns{{"GUEST_DATA", ""}} + none);
    addBooking(3, 3, day(6, 1), day(6, 5), 1, Columns{{"GUEST_DATA", guestSnapshot("")}} + none);
    // Both guests exist, so opening the wrong one would show as "editGuest 9" and not fail
    // unnoticed.
    for (int id : {5, 9})
        insertRow(DBTables::CU, {{"N:ID", num(id)}, {"NAME", "Gast"}});
    insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Eigner"}});
    insertRow(DBTables::PC, {{"N:ID", "4"}, {"NAME", "Sommer"}});
    load();
    // Runs the four editors on one row after a single press, so each row is judged by the calls it
    // adds.
    const auto all = [this](int row) {
        first->press(cellPoint(day(6, 2), row));
        first->assignments.OnEditGuestClick();
        first->assignments.OnEditOwnerByAssignmentClick();
        first->assignments.OnEditPriceClassClick();
        first->assignments.OnEditCureChargeClick();
    };
    all(0);
    EXPECT_EQ(first->factory.calls,
              (QStringList{"editGuest 5", "editOwner 3", "editPriceClass 4 Sommer 3", "editCureCharge 8"}));
    first->factory.calls.clear();
    all(1);
    all(2);
    all(3); // a free cell
    EXPECT_TRUE(first->factory.calls.isEmpty());
    // One redraw for each of the four editors opened in row 0. Rows 1 to 3 opened none and so sent
    // none.
    EXPECT_EQ(redrawsOf(*other), 4);
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

TEST_P(ChartAssignmentCommandsTest, TheNamesColumnAndTheForwardingEntriesActOnTheirRowOrFirstBooking)
{
    // The bookings are spread out of order: row 2 holds booking 1, row 0 booking 2 and row 1
    // booking 3. A handler that mixed up row and booking number would be noticed.
    addBooking(1, 3, day(6, 1), day(6, 5));
    addBooking(2, 1, day(6, 1), day(6, 5), 3);
    addBooking(3, 2, day(6, 1), day(6, 5), 4);
    insertRow(DBTables::OW, {{"N:ID", "3"}, {"NAME", "Eigner"}});
    load();
    first->press(namePoint(2));
    first->assignments.OnEditRentobjectClick();
    first->assignments.OnEditOwnerClick();
    first->assignments.OnEditPriceClassesClick();
    // No row lies under this point, so the same three handlers must add nothing to the calls
    // compared below.
    first->press({50, 170}); // below the last row
    first->assignments.OnEditRentobjectClick();
    first->assignments.OnEditOwnerClick();
    first->assignments.OnEditPriceClassesClick();
    // Editing the object is followed by a reload of the objects, since the names column shows
    // their data. The three calls for row 2 all carry object 3 or its owner 3.
    EXPECT_EQ(first->factory.calls,
              (QStringList{"editRentObject 3", "reloadRentObjects", "editOwner 3", "editPriceClassesOf 3"}));

    first->factory.calls.clear();
    // Each press picks the row whose booking suits the handler: type 3 in row 0 for the allocation
    // form, type 4 in row 1 for the block form, and booking 1 in row 2 for the other two.
    first->press(cellPoint(day(6, 2), 2));
    first->assignments.OnCancelInvoiceClick();
    first->press(cellPoint(day(6, 2), 0));
    first->assignments.OnEditAllocatedClick();
    first->press(cellPoint(day(6, 2), 1));
    first->assignments.OnEditBlockedClick();
    first->press(cellPoint(day(6, 2), 2));
    first->assignments.OnFreeBookedClick();
    // Only cancelling the invoice goes through the factory, with the object's name and its quotes
    // passed on intact. The other three show up as dialogs in the runner's list, in the order they
    // were called.
    EXPECT_EQ(first->factory.calls, QStringList{"cancelInvoice 1 Haus 'Möwe'"});
    EXPECT_EQ(runner.dialogsRun(),
              (QStringList{"TKontingentBearbeitenForm", "TSperrungBearbeitenFrom", "TFreigabedatumAendern"}));

    // Outside the cells the cell entries do nothing.
    first->factory.calls.clear();
    first->press({300, 50});
    for (auto handler : {&ChartAssignmentCommands::OnEditBookingClick, &ChartAssignmentCommands::OnEditGuestClick,
                         &ChartAssignmentCommands::OnEditAllocatedClick, &ChartAssignmentCommands::OnFreeBookedClick,
                         &ChartAssignmentCommands::OnCancelInvoiceClick, &ChartAssignmentCommands::OnAllocateGuestClick,
                         &ChartAssignmentCommands::OnAllocateOwnerClick, &ChartAssignmentCommands::OnMwstChangeClick})
        (first->assignments.*handler)();
    EXPECT_TRUE(first->factory.calls.isEmpty());
    // The list keeps growing over the test, so 3 is the count from above and means that no further
    // dialog was opened.
    EXPECT_EQ(runner.dialogsRun().size(), 3);
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

} // namespace
