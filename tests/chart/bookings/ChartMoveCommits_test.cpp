// The commits of a moved or resized booking on the database engines, with this workstation's and
// another one's NetControl: the booking is stored and recalculated in one transaction under its
// period locks, or, changed or deleted elsewhere since the load, told so with nothing stored.
#include "ChartMoveFixture.h"
#include "db/RecordDeletedMessage.h"
#include "support/QueryFailure.h"
#include "support/RefusalStop.h"

#include <QDialog>
#include <QPushButton>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// The refusal of a move whose period is locked by another workstation. The lock test compares it
// as the complete list of messages, so the wording has to match exactly.
const QString Taken = QStringLiteral("Zeitraum schon belegt von anderem Brelvo!");

// A TEST_P body runs only for the parameters an instantiation supplies; without this line the
// tests of the suite would not run on any engine.
BRELVO_INSTANTIATE_ENGINE_TESTS(ChartMoveTest);

// How booking 10 is dropped, with the answer to the take-over question folded in, so that one loop
// variable covers both. The trace prints the numeric value, 0 for SameObject up to 3 for Resize.
enum class Drop { SameObject, OtherObjectYes, OtherObjectNo, Resize };

// Crosses five booking types with four drops, 20 rounds. The expectation starts as a copy of the
// stored row and overwrites only the columns that should change, so an unwanted write to any
// column that row() reads fails the comparison.
TEST_P(ChartMoveTest, TheColumnsWrittenFollowTypeTargetAndAnswer)
{
    for (int type = 1; type <= 5; ++type) {
        for (Drop kind : {Drop::SameObject, Drop::OtherObjectYes, Drop::OtherObjectNo, Drop::Resize}) {
            SCOPED_TRACE(testing::Message() << "TYPE " << type << ", drop " << static_cast<int>(kind));
            // Types 3 and 4 differ in three ways checked below: they are never asked about a
            // take-over, never recalculated, and get object number and snapshot written even when
            // they stay on Haus A.
            const bool claim = type == 3 || type == 4;
            const bool other = kind == Drop::OtherObjectYes || kind == Drop::OtherObjectNo;
            storeBooking(type);
            // The dialogs and the factory belong to the fixture and keep their records between
            // rounds, so both are emptied before each drop.
            dialogs.clear();
            factory.recalculated.clear();
            // Answer 1 takes the values of the new object over, 2 keeps the old ones. It is
            // scripted in every round, though only a drop of type 1, 2 or 5 on Haus B asks.
            dialogs.scriptResult(kind == Drop::OtherObjectYes ? 1 : 2);
            if (kind == Drop::Resize)
                drop(range(day(6, 1), day(6, 12), 0), true);
            else
                drop(range(day(6, 3), day(6, 10), other ? 1 : 0));

            std::map<QString, QString> expected = stored();
            expected["START_DATE"] = num(kind == Drop::Resize ? day(6, 1) : day(6, 3));
            expected["END_DATE"] = num(kind == Drop::Resize ? day(6, 12) : day(6, 10));
            // Company and owner follow the object even when the question is answered with no, and
            // are refreshed on Haus A too: storeBooking writes 1 and 2, while the object rows hold
            // 3 and 6 for Haus A, 7 and 9 for Haus B.
            expected["COMPANY_ID"] = other ? "7" : "3";
            expected["OWNER"] = other ? "9" : "6";
            // A booking of another type that stays on its object keeps both columns as stored.
            if (other || claim) {
                expected["RENTOBJECT"] = other ? "2" : "1";
                expected["RENTOBJECT_DATA"] = "<snapshot>";
            }
            // The values come from the row of Haus B: its standard price class Haupt has ID 33,
            // the cleaning price is 35,50, the brokerage 12 is written as 12,00, and the 15 of
            // ACCOUNT_MANAGEMENT becomes the booking fee 15,00.
            const bool takeOver = kind == Drop::OtherObjectYes && !claim;
            if (takeOver) {
                expected["PRICECLASS"] = "33";
                expected["CLEANING_INCLUDED"] = "1";
                expected["CLEANING"] = "35,50";
                expected["CLEANING_OWNER"] = "1";
                expected["CURE_CHARGE_ID"] = "4";
                expected["BROKERAGE"] = "12,00";
                expected["EXTRA_CHARGES"] = QStringLiteral("Buchgebühr=15,00");
            }
            EXPECT_EQ(row(), expected);
            const QStringList asked = messages();
            // The question of the take-over is the only dialog a successful move may show; on
            // failure the recorded texts are printed.
            EXPECT_EQ(asked.size(), other && !claim ? 1 : 0) << asked.join(" | ").toStdString();
            EXPECT_EQ(factory.recalculated, claim ? std::vector<int>{} : std::vector<int>{10});
            // Counting also deletes the events, so each round sees just the redraw sent by its own
            // drop.
            EXPECT_EQ(redrawsOfOther(), 1);
            EXPECT_EQ(locks(), 0);
            EXPECT_TRUE(state().borderRects.empty());
            EXPECT_TRUE(chart->model.redrawFull());
        }
    }
    expectNoErrors();
}

// The outline equals the days storeBooking wrote, 1 to 8 June on Haus A. The row stays and no
// amounts are calculated, yet the other workstation is told to redraw and this chart reloads.
TEST_P(ChartMoveTest, ADropOnItsOwnDaysWritesNothingButReleasesAndReloads)
{
    storeBooking(1);
    drop(range(day(6, 1), day(6, 8), 0));
    EXPECT_EQ(row(), stored());
    EXPECT_TRUE(factory.recalculated.empty());
    EXPECT_EQ(redrawsOfOther(), 1);
    EXPECT_EQ(locks(), 0);
    EXPECT_TRUE(chart->model.redrawFull());
    expectNoErrors();
}

// A refused read of the target's object or of its standard price class stops the move: the
// booking keeps its place, no lock is left, and nothing but the refusal is told.
TEST_P(ChartMoveTest, ARefusedReadOfTheTargetStopsTheMoveBeforeAnythingIsStored)
{
    // Each marker is a piece of a condition that singles out one SELECT: Haus B's own row by its
    // name, or the price class Haupt, which is the one flagged STANDARD in Haus B's list.
    const struct {
        const char *name;
        QString marker;
    } reads[] = {
        {"the target's object", QStringLiteral("= 'Haus B'")},
        {"its standard price class", QStringLiteral("= 'Haupt'")},
    };
    for (const auto &read : reads) {
        SCOPED_TRACE(read.name);
        storeBooking(2);
        dialogs.clear();
        factory.recalculated.clear();
        dialogs.scriptResult(1);
        // The steps of drop() are written out here because updateBooking() has to run inside the
        // lambda that catches the refusal.
        load();
        moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 1));
        // The recorder stops on errors only for the drag itself; attachTo below restores plain
        // recording before row() and locks() read over the same connection.
        mainErrors.attachStoppingTo(*mainSql);

        const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
            // The failure is armed for the scope of the lambda only, so it is gone by the time the
            // checks query the database again.
            const SelectFailure refused(*mainSql, read.marker);
            drag->updateBooking();
        });

        // A move that ran through would leave no refusal, and the checks after it would then
        // describe a different case.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: SELECT"});
        mainErrors.attachTo(*mainSql);
        mainErrors.clear();
        EXPECT_EQ(row(), stored());
        EXPECT_TRUE(factory.recalculated.empty());
        EXPECT_EQ(locks(), 0);
        // A completed move of type 2 to Haus B shows one question, so an empty list proves that
        // both reads come before it is asked.
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    }
}

// The exception has to pass through updateBooking() to the caller, and on its way the transaction
// is rolled back, the period lock released, the redraw sent and the outline dropped.
TEST_P(ChartMoveTest, ARecalculationThatThrowsStillGivesTheLockBack)
{
    storeBooking(2);
    factory.whileRecalculating = [](int) { throw std::runtime_error("price engine failed"); };
    load();
    moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
    EXPECT_THROW(drag->updateBooking(), std::runtime_error);
    // The new days were written before the recalculation threw; reading 1 June again shows that
    // both share one transaction.
    EXPECT_EQ(bookingValue(10, "START_DATE"), num(day(6, 1))) << "rolled back with its recalculation";
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(redrawsOfOther(), 1);
    EXPECT_TRUE(state().borderRects.empty());
    expectNoErrors();
}

// The moved row and its recalculated amounts commit together: a workstation that dies between
// them or inside the recalculation, or a recalculation that fails, leaves booking 10 with its old
// days and amounts for every other workstation; a completed move shows both at once.
TEST_P(ChartMoveTest, AMoveIsNeverStoredWithoutItsAmounts)
{
    const DBAdapter &d = DBAdapter::getInstance();
    const QString table = d.getTableName(DBTables::AS);
    const auto field = [&d](const char *key) { return d.getFieldName(DBTables::AS, QString::fromLatin1(key)); };
    ErrorRecorder otherErrors;
    // A connection of its own sees committed data only, and its own recorder keeps its errors
    // apart from those of the main connection.
    std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    // Days and amounts of booking 10 as another workstation reads them.
    const auto seenElsewhere = [&]() -> QStringList {
        const QStringList columns{field("START_DATE"), field("END_DATE"), field("AMOUNT"), field("OW_AMOUNT")};
        // A failed read returns a marker instead of values, so it can match neither the old nor
        // the new row and shows up in the comparison.
        if (!otherStation->Query("SELECT " + columns.join(", ") + " FROM " + table + " WHERE " + field("ID") +
                                 " = 10") ||
            !otherStation->isDataAvailable())
            return {"<not read>"};
        KxDataSet &row = otherStation->getDataSet();
        row.first();
        QStringList values;
        for (int column = 0; column < columns.size(); ++column)
            values << row.field(column).asString();
        return values;
    };
    const QStringList before{num(day(6, 1)), num(day(6, 8)), "100,00", "60,00"};
    const QStringList after{num(day(6, 3)), num(day(6, 10)), "150,00", "90,00"};
    // Filled from inside the move, while its transaction is still open, and compared once
    // updateBooking() has ended.
    QStringList seenMeanwhile;
    // The recalculation stores the amounts of the new period, as the booking calculation does.
    const auto storeAmounts = [&] {
        // The update goes over the connection the drag uses and thus into the move's transaction.
        // A failed ASSERT leaves only this lambda, but then seenMeanwhile stays empty and the
        // later comparison fails as well.
        ASSERT_TRUE(mainSql->Update(table, {field("AMOUNT"), field("OW_AMOUNT")}, {"150,00", "90,00"},
                                    "WHERE " + field("ID") + " = 10"));
        seenMeanwhile = seenElsewhere();
    };
    // Not derived from std::exception, so a handler for that type in the move cannot swallow it;
    // only a catch-all or unwinding meets it.
    struct ProgramDied {};
    // One way the move can end. The field dies means that ProgramDied leaves updateBooking();
    // messages are the texts the user is told, empty when the program dies or the move succeeds.
    struct Case {
        const char *what;
        std::function<void(int)> beforeRecalculation;
        std::function<void(int)> recalculation;
        bool dies;
        QStringList messages;
    };
    // Every case takes its look from the other station before the commit: the first in the hook
    // ahead of the recalculation, the other three in storeAmounts.
    const std::vector<Case> cases{
        {"dies before the recalculation",
         [&](int bookingId) {
             EXPECT_EQ(bookingId, 10);
             seenMeanwhile = seenElsewhere();
             throw ProgramDied{};
         },
         [&](int) { storeAmounts(); },
         true,
         {}},
        {"dies after the recalculation stored",
         {},
         [&](int) {
             storeAmounts();
             throw ProgramDied{};
         },
         true,
         {}},
        {"the recalculation fails",
         {},
         [&](int) {
             // The statement fails after the amounts were written, so days and amounts both have
             // to be rolled back. The missing table is reported to the error recorder, and the
             // user gets the message.
             storeAmounts();
             mainSql->Select("no_such_table", "*", QString());
         },
         false,
         {"Die Buchung wurde nicht verschoben."}},
        {"completes", {}, [&](int) { storeAmounts(); }, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        storeBooking(1, {{"AMOUNT", "100,00"}, {"OW_AMOUNT", "60,00"}});
        // The starting row has to be visible to the other station first, otherwise an unchanged
        // view afterwards would prove nothing.
        ASSERT_EQ(seenElsewhere(), before);
        dialogs.clear();
        seenMeanwhile.clear();
        load();
        // The hook sits on the drag object, which load() creates anew, so it has to be set after
        // loading. The recalculation hook sits on the factory and outlives a load.
        drag->setBeforeRecalculation(c.beforeRecalculation);
        factory.whileRecalculating = c.recalculation;
        moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
        if (c.dies)
            EXPECT_THROW(drag->updateBooking(), ProgramDied);
        else
            drag->updateBooking();
        // True for the last case alone: the first two die, the third does not die but has a
        // message.
        const bool stored = !c.dies && c.messages.isEmpty();
        EXPECT_EQ(seenMeanwhile, before) << "nothing is seen before the commit";
        EXPECT_EQ(seenElsewhere(), stored ? after : before);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(locks(), 0);
        EXPECT_EQ(redrawsOfOther(), 1);
        // Errors are recorded exactly when a message is expected; clearing them afterwards lets
        // the next case and the final check start empty.
        EXPECT_EQ(mainErrors.tags().isEmpty(), c.messages.isEmpty()) << "only the failed statement is reported";
        mainErrors.clear();
    }
    // The stored function refers to locals of this test, so it is removed before they go out of
    // scope.
    factory.whileRecalculating = nullptr;
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
    expectNoErrors();
}

// The invoice number blocks type 1 but not type 2. The refused booking keeps its row, yet the
// other workstation still gets its redraw and no lock remains.
TEST_P(ChartMoveTest, AnInvoicedBookingIsRefusedAnInvoicedReservationMoves)
{
    storeBooking(1, {{QStringLiteral("INVOICE_ID"), QStringLiteral("77")}});
    drop(range(day(6, 3), day(6, 10), 0));
    EXPECT_EQ(row(), stored());
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &refusal = dialogs.requests()[0];
    EXPECT_EQ(refusal.header, QStringLiteral("Fehler beim Verändern..."));
    EXPECT_EQ(refusal.comment, QStringLiteral("...Rechnung schon erstellt!"));
    EXPECT_EQ(refusal.text,
              QStringLiteral("Sie können die Buchung nicht mehr verändern, da bereits eine Rechnung erstellt wurde!"));
    EXPECT_EQ(refusal.icon, 0);
    EXPECT_EQ(refusal.buttons, 4);
    EXPECT_EQ(redrawsOfOther(), 1);
    EXPECT_EQ(locks(), 0);

    // Storing again replaces the invoiced booking by a type 2 row with the same invoice number.
    // The drop stays on Haus A, so no take-over question is due either.
    storeBooking(2, {{QStringLiteral("INVOICE_ID"), QStringLiteral("77")}});
    dialogs.clear();
    drop(range(day(6, 3), day(6, 10), 0));
    EXPECT_EQ(bookingValue(10, "START_DATE"), num(day(6, 3)));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    expectNoErrors();
}

// Another workstation changes booking 10 after this chart loaded it: the move writes nothing,
// tells so and reloads.
TEST_P(ChartMoveTest, ABookingChangedElsewhereSinceTheLoadIsNotMoved)
{
    // One change made by the other workstation: the type booking 10 is stored with and the columns
    // written after the chart has loaded it.
    struct Case {
        const char *what;
        int type;
        Columns meanwhile;
    };
    // The second case is the counterpart to the invoiced reservation that moves: the invoice
    // number is the same, but here it arrives after the load, and that alone stops the move.
    const std::vector<Case> cases{
        {"invoiced", 1, {{"INVOICE_ID", "77"}}},
        {"reservation invoiced", 2, {{"INVOICE_ID", "77"}}},
        {"moved", 1, {{"START_DATE", num(day(6, 2))}, {"END_DATE", num(day(6, 9))}}},
        {"other object", 1, {{"RENTOBJECT", "4"}}},
        {"cancelled", 1, {{"TYPE", "5"}}},
    };
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    const DBAdapter &d = DBAdapter::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        storeBooking(c.type);
        dialogs.clear();
        factory.recalculated.clear();
        // Loading comes before the foreign UPDATE, so the chart still holds the old values when
        // the booking is dropped.
        load();
        QStringList sets;
        for (const auto &[key, value] : c.meanwhile)
            sets << d.getFieldName(DBTables::AS, key) + " = " + otherStation->quotedValue(value);
        ASSERT_TRUE(otherStation->Execute("UPDATE " + d.getTableName(DBTables::AS) + " SET " + sets.join(", ") +
                                          " WHERE " + d.getFieldName(DBTables::AS, "ID") + " = 10"));
        // Taken after the foreign change and not from stored(), because that change has to survive
        // the refused move.
        std::map<QString, QString> expected = row();
        moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
        drag->updateBooking();
        EXPECT_EQ(row(), expected);
        EXPECT_EQ(messages(), QStringList{"Die Buchung wurde inzwischen an einem anderen Arbeitsplatz geändert."});
        EXPECT_TRUE(factory.recalculated.empty());
        EXPECT_TRUE(chart->model.redrawFull());
        EXPECT_EQ(redrawsOfOther(), 1);
        EXPECT_EQ(locks(), 0);
    }
    EXPECT_TRUE(otherErrors.tags().isEmpty());
    expectNoErrors();
}

// A booking deleted elsewhere since the load is told as deleted, once, under the one row rule:
// nothing is written in its place, nothing recalculated, the lock given back.
TEST_P(ChartMoveTest, ABookingDeletedElsewhereSinceTheLoadIsToldAsDeleted)
{
    storeBooking(1);
    load();
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    const DBAdapter &d = DBAdapter::getInstance();
    // The delete is done on the other connection after the load, so the chart still draws a
    // booking that has no row any more.
    ASSERT_TRUE(
        otherStation->Delete(d.getTableName(DBTables::AS), "WHERE " + d.getFieldName(DBTables::AS, "ID") + " = 10"));
    dialogs.clear();
    moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
    drag->updateBooking();
    EXPECT_EQ(messages(), QStringList{recordDeletedText(DBTables::AS)});
    // storeBooking left booking 10 as the only row, so a count of 0 shows that the move did not
    // insert it again.
    ASSERT_TRUE(mainSql->Query("SELECT COUNT(*) FROM " + d.getTableName(DBTables::AS)));
    EXPECT_EQ(mainSql->getDataSet().field(0).asInteger(), 0);
    EXPECT_TRUE(factory.recalculated.empty());
    EXPECT_EQ(locks(), 0);
    EXPECT_TRUE(otherErrors.tags().isEmpty());
    expectNoErrors();
}

// Another workstation's change is committed while the move's transaction is open, right after
// the move read the target object: Firebird refuses the write as an update conflict, the others
// find the row no longer as loaded; every engine tells the same. SQLite lets nobody else write
// while the move holds the file.
TEST_P(ChartMoveTest, AChangeCommittedDuringTheMoveIsToldAsChangedElsewhere)
{
    if (mainSql->GetConnectionType() == u"SQLite")
        GTEST_SKIP() << "no other connection writes while the move's transaction holds the file";
    ErrorRecorder otherErrors;
    const std::unique_ptr<KxSQL> otherStation = connect(otherErrors);
    const DBAdapter &d = DBAdapter::getInstance();
    storeBooking(1);
    load();
    std::map<QString, QString> expected = row();
    bool changed = false;
    // The hook is called for selects of the main connection. While no transaction is open the
    // first condition returns early and changed stays false; the first select inside the
    // transaction sets it and lets the UPDATE through, and later ones find it true and return.
    // Example: with two selects inside the transaction, only the first triggers the foreign
    // change.
    mainSql->OnSelectComplete = [&](KxSQL *sql, const QString &) {
        if (!sql->InOpenTransaction() || std::exchange(changed, true))
            return;
        ASSERT_TRUE(otherStation->Execute("UPDATE " + d.getTableName(DBTables::AS) + " SET " +
                                          d.getFieldName(DBTables::AS, "INVOICE_ID") + " = 77 WHERE " +
                                          d.getFieldName(DBTables::AS, "ID") + " = 10"));
    };
    moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 1));
    drag->updateBooking();
    // The hook has to go before row() selects again, and before the locals it refers to are
    // destroyed.
    mainSql->OnSelectComplete = nullptr;
    // Proves that a select ran inside the transaction; without it the test would pass no foreign
    // change at all.
    ASSERT_TRUE(changed);
    EXPECT_EQ(row(), expected);
    EXPECT_EQ(bookingValue(10, "INVOICE_ID"), "77");
    ASSERT_FALSE(messages().isEmpty());
    // Only the last text is compared, because a move to Haus B may have asked its take-over
    // question before.
    EXPECT_EQ(messages().last(), "Die Buchung wurde inzwischen an einem anderen Arbeitsplatz geändert.");
    EXPECT_TRUE(factory.recalculated.empty());
    EXPECT_TRUE(chart->model.redrawFull());
    EXPECT_EQ(locks(), 0);
    EXPECT_TRUE(otherErrors.tags().isEmpty()) << otherErrors.told();
    expectNoErrors();
}

// The confirmation stands in for the moment between the question and the write.
class DialogsWithAction : public RecordingDialogService {
public:
    std::function<void()> onShowDiag;
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        // The action is taken out of the member before it runs, so it happens at the first dialog
        // only; a later dialog, such as the failure message, finds the member empty.
        if (onShowDiag)
            std::exchange(onShowDiag, {})();
        return RecordingDialogService::showDiag(title, header, comment, text, icon, buttonMask);
    }
};

// The table is dropped while the question is on screen, after the load and before the write. The
// user answers yes, the write fails, and the move has to end with its message, a reload and no
// lock.
TEST_P(ChartMoveTest, AFailedWriteIsNotRecalculatedAndSaysNotMoved)
{
    storeBooking(1);
    load();
    DialogsWithAction asking;
    DialogService::setInstance(&asking);
    asking.scriptResult(1);
    const DBAdapter &d = DBAdapter::getInstance();
    asking.onShowDiag = [&] { ASSERT_TRUE(mainSql->Execute("DROP TABLE " + d.getTableName(DBTables::AS))); };
    // load() builds a new chart with its own settings, so they are set after it. Both switches are
    // on here because the question is needed to trigger the action.
    chart->settings.askBefore = true;
    chart->settings.askMoveBooking = true;
    moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
    drag->updateBooking();
    // The replacement lives on this test's stack; the fixture's service is put back before it is
    // destroyed.
    DialogService::setInstance(&dialogs);
    // The question comes first, the failure message second; no further dialog may appear.
    ASSERT_EQ(asking.requests().size(), 2);
    EXPECT_EQ(asking.requests()[0].header, "Verschieben");
    EXPECT_EQ(asking.requests()[1].text, "Die Buchung wurde nicht verschoben.");
    EXPECT_TRUE(factory.recalculated.empty());
    EXPECT_TRUE(chart->model.redrawFull());
    EXPECT_EQ(locks(), 0);
    EXPECT_FALSE(mainErrors.tags().isEmpty());
    // The failed statement is expected here, so its record is emptied once it has been checked.
    mainErrors.clear();
}

TEST_P(ChartMoveTest, EdgesAreReadInDayOrderAndCountedOnOutsideTheView)
{
    storeBooking(1);
    // The left edge lies on 10 June and the right one on 3 June, as when one end of a booking is
    // pulled across the other; the earlier day has to be stored as the start.
    drop({range(day(6, 10), day(6, 10), 0).Left, CellsTop, range(day(6, 3), day(6, 3), 0).Right, CellsTop + Cell},
         true);
    EXPECT_EQ(bookingValue(10, "START_DATE"), num(day(6, 3))) << "the days exchanged";
    EXPECT_EQ(bookingValue(10, "END_DATE"), num(day(6, 10)));

    storeBooking(1);
    // The outline begins left of the first visible day, 10 May. Its left edge 110 is read at 112,
    // which gives column -2 and so 8 May; the end falls in column 4, 14 May. Truncating instead of
    // rounding down would give -1 and 9 May.
    drop({110, CellsTop, 110 + 7 * Cell, CellsTop + Cell});
    EXPECT_EQ(bookingValue(10, "START_DATE"), num(day(5, 8))) << "floor((112 - 150) / 20) = -2";
    EXPECT_EQ(bookingValue(10, "END_DATE"), num(day(5, 14)));
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

TEST_P(ChartMoveTest, TheQuestionsFollowTheSettings)
{
    storeBooking(1);
    load();
    // The general switch and the one for resizing are on, the one for moving is not, so this move
    // goes through without a question.
    chart->settings.askBefore = true;
    chart->settings.askResizeBooking = true;
    moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
    drag->updateBooking();
    EXPECT_TRUE(dialogs.requests().isEmpty()) << "moves are not asked about";
    EXPECT_EQ(bookingValue(10, "START_DATE"), num(day(6, 3)));

    storeBooking(1);
    // A fresh load brings fresh settings, which is why both switches are set a second time.
    load();
    chart->settings.askBefore = true;
    chart->settings.askResizeBooking = true;
    dialogs.scriptResult(2);
    moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 1), day(6, 12), 0), true);
    drag->updateBooking();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, QStringLiteral("Vergrößern / Verkleinern"));
    EXPECT_EQ(dialogs.requests()[0].text, QStringLiteral("Wollen Sie die Buchung wirklich vergrößern / verkleinern?"));
    EXPECT_EQ(dialogs.requests()[0].buttons, 3);
    EXPECT_EQ(row(), stored()) << "Nein";
    // Nothing has collected the events since the start of the test, so this counts the first move
    // and the declined resize together.
    EXPECT_EQ(redrawsOfOther(), 2);
    EXPECT_EQ(locks(), 0);
    expectNoErrors();
}

TEST_P(ChartMoveTest, OnACollisionTheSettledPlaceIsStoredUnlessSpeedUpIsOn)
{
    for (bool speedUp : {true, false}) {
        SCOPED_TRACE(speedUp);
        storeBooking(1);
        // Added after storeBooking, which empties the table. Booking 11 holds 12 to 20 June, so
        // the drop on 10 to 17 June overlaps it, while 4 to 11 June is free.
        addBooking(11, 1, day(6, 12), day(6, 20));
        load();
        chart->settings.bplanSpeedUp = speedUp;
        // Drawn free at 4 to 11 June, dropped on 10 to 17 June.
        moved(10, range(day(6, 4), day(6, 11), 0), range(day(6, 10), day(6, 17), 0));
        drag->updateBooking();
        // With speed-up the booking stays on its stored 1 to 8 June; without it, the place where
        // it was last drawn free, 4 to 11 June, is written.
        EXPECT_EQ(bookingValue(10, "START_DATE"), num(speedUp ? day(6, 1) : day(6, 4)));
        EXPECT_EQ(bookingValue(10, "END_DATE"), num(speedUp ? day(6, 8) : day(6, 11)));
        EXPECT_EQ(redrawsOfOther(), 1);
        EXPECT_EQ(locks(), 0);
    }
    expectNoErrors();
}

TEST_P(ChartMoveTest, AMoveKeepsTheExtraChargesAndSetsTheBookingFee)
{
    const QStringList fields{"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"};
    // The list before the move is raw text; after it, the list is compared in the NAME=VALUE form
    // of row(), and its field names separately.
    struct ChargesCase {
        const char *what;
        QString before;
        QString after;
        QStringList fields;
    };
    // An existing fee of 10,00 is set to 15,00, a missing one is appended, a list with its own
    // field names keeps them, and an empty list is created with the five standard fields. The
    // charge Haustier survives wherever it was present.
    const std::vector<ChargesCase> cases{
        {"a fee row to set",
         miniDb(fields, {{"Haustier", "20,00", "16,81", "3,19", "1"}, {"Buchgebühr", "10,00", "8,40", "1,60", "1"}}),
         "Haustier=20,00;Buchgebühr=15,00", fields},
        {"no fee row", miniDb(fields, {{"Haustier", "20,00", "16,81", "3,19", "1"}}), "Haustier=20,00;Buchgebühr=15,00",
         fields},
        {"other fields",
         miniDb({"KEY", "VALUE"}, {{"Haustier", "20,00"}}),
         "Haustier=20,00;Buchgebühr=15,00",
         {"KEY", "VALUE"}},
        {"empty", QString(), "Buchgebühr=15,00", fields},
    };
    for (const ChargesCase &c : cases) {
        SCOPED_TRACE(c.what);
        storeBooking(1, {{QStringLiteral("EXTRA_CHARGES"), c.before}});
        dialogs.scriptResult(1);
        drop(range(day(6, 3), day(6, 10), 1));
        EXPECT_EQ(row()["EXTRA_CHARGES"], c.after);
        TMiniDB charges;
        charges.WriteRawText(bookingValue(10, "EXTRA_CHARGES"));
        EXPECT_EQ(charges.GetFieldNamesText(), c.fields);
        // The fee is the last record in every case, whether it was already there or has been
        // appended.
        const QStringList fee = charges.GetRecordText(charges.GetRecordCount() - 1);
        // Holds for the cases without a fee row and with an empty list: a new record carries the
        // fee in VALUE and zeros in the other number fields.
        if (c.fields.size() == 5 && c.before.count(QStringLiteral("Buch")) == 0) {
            EXPECT_EQ(fee, (QStringList{"Buchgebühr", "15,00", "0.00", "0.00", "0"}));
        }
    }
    expectNoErrors();
}

// A move needs the days it leaves as well as those it goes to. The foreign lock covers either the
// present 1 to 8 June or 9 to 11 June, which overlaps the target of 10 to 17 June by two days.
TEST_P(ChartMoveTest, AnotherWorkstationsLockOnTheTargetOrThePresentDaysRefuses)
{
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "the present days" : "the target");
        storeBooking(1);
        const int64_t from = present ? day(6, 1) : day(6, 9);
        const int64_t to = present ? day(6, 8) : day(6, 11);
        ASSERT_TRUE(other->lockPeriod(from, to, 1));
        dialogs.clear();
        drop(range(day(6, 10), day(6, 17), 0));
        EXPECT_EQ(messages(), QStringList{Taken});
        EXPECT_EQ(row(), stored());
        // Unlike the refusals made after the locks were taken, this one sends no redraw.
        EXPECT_EQ(redrawsOfOther(), 0);
        EXPECT_EQ(locks(), 1) << "only the other workstation's";
        // Released again so that the second round meets only the lock it sets itself.
        ASSERT_TRUE(other->unlockPeriod(from, to, 1));
    }
    expectNoErrors();
}

// One mouse release: arrange puts the drag state in place after the load, then button and
// modifiers are passed to MouseUp(). The outcome text selects which checks apply, so it has to be
// spelled as listed.
struct ReleaseCase {
    const char *what;
    std::function<void()> arrange;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    const char *outcome; // "new range", "move", "selection kept", "selection stepped", "selection cleared"
};

TEST_P(ChartMoveTest, TheReleaseHandsEachDragToItsCommitAndResetsTheDragState)
{
    storeBooking(1);
    // Returns a function instead of acting at once, because the state it changes belongs to the
    // chart that load() creates later. With free false, the range counts as not having passed the
    // free test.
    const auto newRangeOf = [this](bool free) {
        return [this, free] {
            newRange(range(day(6, 10), day(6, 14), 1));
            state().borderRects[0].placed = free;
        };
    };
    const auto moveOf = [this](TRect outline) {
        return [this, outline] { moved(10, range(day(6, 1), day(6, 8), 0), outline); };
    };
    // Ctrl or the right button keeps a new range selected instead of opening it, but Ctrl does not
    // hold back a moved booking. Outlines without width, marked bookings and shapes of one column
    // are cleared without a write.
    const std::vector<ReleaseCase> cases{
        {"a free new range", newRangeOf(true), Qt::LeftButton, {}, "new range"},
        {"a new range not passed free", newRangeOf(false), Qt::LeftButton, {}, "selection cleared"},
        {"a new range with Ctrl", newRangeOf(true), Qt::LeftButton, Qt::ControlModifier, "selection kept"},
        {"a new range, right button", newRangeOf(true), Qt::RightButton, {}, "selection kept"},
        {"a moved booking", moveOf(range(day(6, 3), day(6, 10), 0)), Qt::LeftButton, {}, "move"},
        {"a booking moved, Ctrl held at the release", moveOf(range(day(6, 3), day(6, 10), 0)), Qt::LeftButton,
         Qt::ControlModifier, "move"},
        {"an outline without width",
         moveOf({300, CellsTop, 300, CellsTop + Cell}),
         Qt::LeftButton,
         {},
         "selection cleared"},
        {"a booking only marked",
         [this] {
             moved(10, range(day(6, 1), day(6, 8), 0), range(day(6, 3), day(6, 10), 0));
             state().borderRects[0].markOnly = 1;
         },
         Qt::LeftButton,
         {},
         "selection cleared"},
        {"a shape of one column",
         [this] { moved(10, range(day(6, 1), day(6, 1), 0), range(day(6, 3), day(6, 10), 0)); },
         Qt::LeftButton,
         {},
         "selection cleared"},
        {"Ctrl-click on a booking", [this] { state().borderRects = {sBorderRect_t{}}; }, Qt::LeftButton,
         Qt::ControlModifier, "selection stepped"},
    };
    for (const ReleaseCase &c : cases) {
        SCOPED_TRACE(c.what);
        load();
        factory.openedRanges.clear();
        c.arrange();
        // Read after load(), since the counter belongs to the host of the newly built chart.
        const int releasesBefore = chart->host.dayButtonReleases;
        const QPoint at{range(day(6, 4), day(6, 4), 0).Left + 5, CellsTop + 5};
        drag->MouseUp(c.button, c.modifiers, at.x(), at.y());
        const QString outcome = QString::fromLatin1(c.outcome);
        EXPECT_EQ(factory.openedRanges.size(), outcome == "new range" ? 1u : 0u);
        EXPECT_EQ(bookingValue(10, "START_DATE"), num(outcome == "move" ? day(6, 3) : day(6, 1)));
        if (outcome == "selection kept") {
            EXPECT_EQ(state().borderRects.size(), 1u);
        }
        if (outcome == "selection stepped") {
            EXPECT_EQ(state().activeRectIndex, 1);
        }
        if (outcome == "new range" || outcome == "move" || outcome == "selection cleared") {
            EXPECT_TRUE(state().borderRects.empty());
            EXPECT_EQ(state().activeRectIndex, 0);
        }
        // From here on the checks hold for every outcome: whatever the release led to, the drag
        // state has to be back at its resting values, or the next drag would start with leftovers.
        EXPECT_EQ(state().activeBookingId, -1);
        EXPECT_FALSE(state().newRangeDrag);
        EXPECT_FALSE(state().searching);
        EXPECT_FALSE(state().resizing);
        EXPECT_EQ(state().lastDragCell.column, -1);
        EXPECT_EQ(state().lastDragCell.rect, TRect{});
        EXPECT_EQ(state().dragStartCell, CellIndex{});
        EXPECT_EQ(state().collisionColumn, -1);
        EXPECT_EQ(chart->host.dayButtonReleases, releasesBefore + 1) << "both held day buttons at -1";
        EXPECT_EQ(locks(), 0);
        // The move case has written new days, so the row is put back before the next case loads.
        storeBooking(1);
    }
    expectNoErrors();
}

// Columns count from the first visible day and may be negative. An empty list of searches means
// that no dialog may open.
struct SearchCase {
    const char *what;
    int firstColumn;
    int lastColumn;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::pair<int64_t, int64_t>> searches;
};

// No database: the marking's days come from the visible columns.
TEST(ChartSearch, AMarkingOfSeveralDaysOpensTheSearchWithItsFirstAndLastDay)
{
    ChartBench bench(FakeApps::sized({4}), 1, day(5, 10));
    QTimer timer;
    BelegungsPlanInteraction drag(bench.model, bench.settings, &bench.host, timer);
    FakeDialogs factory;
    drag.setDialogFactory(&factory);
    bench.model.setInteraction(&drag);
    bench.model.SetBookingType(5);
    bench.paint(Width, Height);
    ScriptedModalRunner runner;
    ModalRunner::setInstance(&runner);
    factory.searchFrame = [](QWidget *host) {
        auto *frame = new QWidget(host);
        frame->setObjectName(QStringLiteral("TFreieObjekteFrame"));
        frame->resize(400, 300);
        return frame;
    };
    // With 10 May as column 0, columns -2 and 3 become 8 and 13 May. A marking drawn backwards is
    // put in day order; a single day or a held Ctrl opens nothing.
    const std::vector<SearchCase> cases{
        {"12 back to 9 June", columnOf(day(6, 12)), columnOf(day(6, 9)), {}, {{day(6, 9), day(6, 12)}}},
        {"started left of the visible days", -2, 3, {}, {{day(5, 8), day(5, 13)}}},
        {"a single day", 5, 5, {}, {}},
        {"with Ctrl", 5, 9, Qt::ControlModifier, {}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.what);
        factory.searches.clear();
        bench.model.state().searching = true;
        bench.model.state().searchStartColumn = c.firstColumn;
        bench.model.state().searchEndColumn = c.lastColumn;
        QStringList shown;
        // The step acts for the user while the dialog is open: it notes title, buttons and frame,
        // then closes it, so the release can return.
        runner.addStep([&shown](QDialog &host) {
            auto *close = host.findChild<QPushButton *>(QStringLiteral("Button1"));
            shown << host.windowTitle() << close->text()
                  << (host.findChild<QPushButton *>(QStringLiteral("Button2"))->isHidden() ? "hidden" : "shown")
                  << (host.findChild<QWidget *>(QStringLiteral("TFreieObjekteFrame")) ? "frame" : "none");
            close->click();
            return host.result();
        });
        drag.MouseUp(Qt::LeftButton, c.modifiers, CellsLeft + 5, 60);
        EXPECT_EQ(factory.searches, c.searches);
        // Without a dialog the step stays unused; the runner is emptied in place, otherwise the
        // next case would find two steps waiting.
        if (c.searches.empty()) {
            EXPECT_EQ(runner.stepsLeft(), 1);
            runner = ScriptedModalRunner();
        } else {
            EXPECT_EQ(shown, (QStringList{"Freie Objekte", "Schließen", "hidden", "frame"}));
        }
        EXPECT_FALSE(bench.model.state().searching);
        EXPECT_EQ(bench.model.state().searchStartColumn, -1);
        EXPECT_EQ(bench.model.state().searchEndColumn, -1);
    }
    // The runner is local to this test, so the global pointer to it is cleared before it is
    // destroyed.
    ModalRunner::setInstance(nullptr);
}

} // namespace
