/*
 * Tests booking, reserving and deleting requests from the list of received requests. A test adds
 * request rows, loads the frame, checks rows by their request id and presses a button; the
 * services of the base fixture record what the frame passes on. Without the booking dialog a
 * request arrives in handedOn, with it in bookingDialogs, and redraws counts the finished
 * bookings. Scripted dialog results are used up in the order in which the questions appear, so
 * they must be scripted before the button is pressed. Whether a request counts as processed is
 * read back from the database through requestStates.
 */
#include "OrvantaAnfragenTest.h"

#include "db/KxSqlNoAnswer.h"
#include "platform/CommandEdge.h"

#include <QCheckBox>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QString TakenBooking = QStringLiteral("Zeitraum schon besetzt! Buchung kann nicht ausgeführt werden!");
const QString TakenReservation = QStringLiteral("Zeitraum schon besetzt! Reservierung kann nicht ausgeführt werden!");
const QString Locked = QStringLiteral("Zeitraum schon belegt von anderem Brelvo!");

// Builds the price class list as stored with a rental object. Each record gives name, active,
// standard and id, in this order.
QString priceClassList(const QList<QStringList> &records)
{
    TMiniDB list;
    list.CreateDBText({"Name", "Aktiv", "Standard", "ID"});
    for (const QStringList &record : records)
        list.NewRecordText(record);
    return list.RawText();
}

QString usualPersonsText()
{
    TMiniDB persons;
    persons.CreateDBText({"NAME", "VALUE"});
    // The expected request compares this text as a whole, so the order of the entries matters as
    // well as their counts.
    for (const auto &[name, value] :
         {std::pair{"Erwachsene", "2"}, {"Haustiere", "0"}, {"Kinder", "1"}, {"Kleinkinder", "0"}})
        persons.NewRecordText({name, value});
    return persons.RawText();
}

} // namespace

// Rental object 42 with the standard price class "Sommer 'A'" (id 7) named in its list; the
// guest Eva Schmidt of Kiel in the guest file as guest 5.
class OrvantaAnfragenBookingTest : public OrvantaAnfragenTest {
protected:
    void SetUp() override
    {
        OrvantaAnfragenTest::SetUp();
        // Leaving the base SetUp early does not leave this one, so the rows below are added only
        // if the base is ready.
        if (IsSkipped() || HasFailure())
            return;
        // The object's list below leaves the id empty, so the 7 has to be found through the class
        // name. The apostrophes in the name make sure that this lookup copes with quotes.
        insertRow(DBTables::PC, {{"N:ID", "7"}, {"NAME", "Sommer 'A'"}});
        insertRow(DBTables::PC, {{"N:ID", "3"}, {"NAME", "Basis"}});
        addObject(42, "Haus Möwe", priceClassList({{"Sommer 'A'", "1", "1", ""}, {"Basis", "1", "0", ""}}));
        addGuestRow(5, "Schmidt", "Eva", "Kiel", "24103");
    }
};

// Follows one request through the direct way: the values handed on, the stored booking, the
// processed mark, one redraw and the list loaded again.
TEST_P(OrvantaAnfragenBookingTest, ABookedRequestIsHandedOnWithItsOwnDataAndMarkedProcessed)
{
    addRequest(1);
    makeFrame();
    check({"1"});
    control<QPushButton>("btnBuchen")->click();

    ASSERT_EQ(handedOn.size(), 1);
    FreeObjectBookingRequest expected;
    expected.type = 1;
    expected.start = day(10);
    expected.end = day(17);
    expected.rentObject = 42;
    // The standard class of object 42, not the other active class Basis with id 3.
    expected.priceClass = 7;
    expected.guest = 5;
    expected.persons = usualPersonsText();
    expected.information = "Nachricht 1";
    // Compares the whole structure, so a wrong value in any compared field fails here.
    EXPECT_EQ(handedOn[0], expected);
    EXPECT_EQ(bookingsOfObject("42"), 1);
    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"1", "1"}}));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // The list is loaded again: the processed request is gone from it.
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

// Periods are compared without their shared edge. For a request from day 10 to 17, a row from 3 to
// 10 or from 17 to 20 leaves it free, while 15 to 17 overlaps. The type of the row makes no
// difference here: even the one of type 5 refuses.
TEST_P(OrvantaAnfragenBookingTest, RowsOfTheObjectThatTouchThePeriodBookAndRowsInsideItRefuse)
{
    const struct {
        const char *name;
        int type;
        int64_t start;
        int64_t end;
        bool books;
    } cases[] = {
        {"ends at S", 1, day(3), day(10), true},         {"starts at E", 1, day(17), day(20), true},
        {"starts at S", 2, day(10), day(12), false},     {"ends at E", 1, day(15), day(17), false},
        {"spans the period", 4, day(5), day(25), false}, {"a cancellation inside", 5, day(12), day(14), false},
    };
    // Both buttons go through all six rows, which makes twelve passes.
    for (int requestType : {1, 2}) {
        for (const auto &row : cases) {
            SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(row.name).arg(requestType).toStdString());
            // Both tables are emptied for each pass, since rows from the pass before would take
            // part in the decision.
            mainSql->Delete(DBAdapter::getInstance().getTableName(DBTables::AS), QString());
            mainSql->Delete(DBAdapter::getInstance().getTableName(DBTables::RE), QString());
            addBooking(42, row.type, row.start, row.end);
            addBooking(43, 1, day(10), day(17)); // another object's booking never counts
            addRequest(1);
            makeFrame();
            dialogs.clear();
            handedOn.clear();
            check({"1"});
            control<QPushButton>(requestType == 1 ? "btnBuchen" : "btnReservieren")->click();

            EXPECT_EQ(handedOn.size(), row.books ? 1 : 0);
            // A refused request keeps its empty state and so stays in the list.
            EXPECT_EQ(requestStates()["1"], row.books ? "1" : "");
            if (row.books) {
                EXPECT_EQ(handedOn[0].type, requestType);
                EXPECT_TRUE(dialogs.requests().isEmpty());
                // The rest of the pass describes the refusal.
                continue;
            }
            ASSERT_EQ(dialogs.requests().size(), 1);
            const DialogRequest &refusal = dialogs.requests()[0];
            EXPECT_EQ(refusal.type, DialogRequest::Type::ShowDiag);
            EXPECT_EQ((QStringList{refusal.title, refusal.header, refusal.comment, refusal.text}),
                      (QStringList{"Brelvo Vurizizara", "Zeitraum schon belegt...",
                                   requestType == 1 ? "...Fehler beim Buchen." : "...Fehler beim Reservieren.",
                                   requestType == 1 ? TakenBooking : TakenReservation}));
            EXPECT_EQ(refusal.icon, 0);
            EXPECT_EQ(refusal.buttons, 4);
            EXPECT_EQ(rows().size(), 1);
        }
    }
}

// The other session holds days 12 to 14 of object 42, inside the requested 10 to 17. The frame
// must notice this itself: nothing is handed on, and the message differs in text and type from the
// one for a period already booked.
TEST_P(OrvantaAnfragenBookingTest, AnotherSessionsLockRefusesBeforeTheBookingCommand)
{
    ASSERT_TRUE(other->lockPeriod(day(12), day(14), 42));
    addRequest(1);
    makeFrame();
    check({"1"});
    control<QPushButton>("btnBuchen")->click();

    EXPECT_TRUE(handedOn.isEmpty());
    EXPECT_EQ(texts(), QStringList{Locked});
    EXPECT_EQ(dialogs.requests()[0].type, DialogRequest::Type::MessageBox);
    EXPECT_EQ(requestStates()["1"], "");
    EXPECT_EQ(bookingsOfObject("42"), 0);

    // Released, the request books.
    other->unlockPeriod(day(12), day(14), 42);
    // The refused request was left unprocessed, so it can be checked and booked once the lock is
    // gone.
    check({"1"});
    control<QPushButton>("btnBuchen")->click();
    EXPECT_EQ(bookingsOfObject("42"), 1);
    EXPECT_EQ(requestStates()["1"], "1");
}

// Here the request is handed on and the refusal comes from the service. The frame has to respect
// that answer: no processed mark, no redraw, and the row stays.
TEST_P(OrvantaAnfragenBookingTest, ARefusalInsideTheBookingCommandLeavesTheRequestUnprocessed)
{
    addRequest(1);
    makeFrame();
    refuseBooking = true;
    check({"1"});
    control<QPushButton>("btnBuchen")->click();

    EXPECT_EQ(handedOn.size(), 1);
    EXPECT_EQ(requestStates()["1"], "");
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(rows().size(), 1);
}

// The database stops answering while the second of two checked requests is booked: the command
// ends there with the first request booked and no longer checked, so that "Buchen" pressed again
// takes up only the second.
TEST_P(OrvantaAnfragenBookingTest, AfterAFailureBuchenAgainTakesUpOnlyTheRequestsNotYetBooked)
{
    // The two periods overlap, but on objects 42 and 43, so neither request blocks the other.
    addRequest(1, {{"START", "01.04.2025"}, {"END", "08.04.2025"}});
    addRequest(2, {{"START", "02.04.2025"}, {"END", "09.04.2025"}, {"OBJECT_ID", "43"}});
    bool outage = true;
    OrvantaAnfragenServices failing = services();
    // The copy named book is made before the member is replaced, so the new function can still
    // call the old one. The flag is captured by reference, which lets the test end the outage
    // later.
    failing.bookWithoutDialog = [this, &outage, book = failing.bookWithoutDialog](const FreeObjectBookingRequest &r) {
        if (outage && r.rentObject == 43) {
            // Recorded here because the old function, which normally does it, is not reached.
            handedOn << r;
            throw KxSqlNoAnswer(KxSqlError(QStringLiteral("Lost connection"), SqlFailureKind::ConnectionLost));
        }
        return book(r);
    };
    // Built directly instead of through makeFrame, so that it gets the altered services.
    frame = std::make_unique<TOrvantaAnfragenFrame>(failing);
    frame->loadAnfragen();
    check({"1", "2"});
    // Whether the press ran through: the button's own edge tells a failure.
    const auto pressBuchen = [this] {
        const quint64 toldBefore = CommandEdge::failuresTold();
        control<QPushButton>("btnBuchen")->click();
        return CommandEdge::failuresTold() == toldBefore;
    };

    EXPECT_FALSE(pressBuchen());
    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"1", "1"}, {"2", ""}}));
    // The finished row must lose its check mark at once. If it waited for the end of the command,
    // the failure would leave it checked and a second press would take it up again.
    EXPECT_EQ(list().topLevelItem(rowOf("1"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list().topLevelItem(rowOf("2"))->checkState(0), Qt::Checked);

    outage = false;
    EXPECT_TRUE(pressBuchen());
    EXPECT_TRUE(dialogs.requests().isEmpty()) << texts().join(" / ").toStdString();
    // Request 1, the failed attempt at request 2, and its repeat.
    ASSERT_EQ(handedOn.size(), 3);
    EXPECT_EQ(handedOn[2].rentObject, 43);
    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"1", "1"}, {"2", "1"}}));
    // Still one booking: the second press did not touch the first request.
    EXPECT_EQ(bookingsOfObject("42"), 1);
}

// A refused guest skips just that request; the ones before and after it are booked, each with its
// own message and object.
TEST_P(OrvantaAnfragenBookingTest, ThreeCheckedRequestsWithTheSecondGuestRefusedBookTheOthersWithTheirOwnMessages)
{
    addRequest(1, {{"START", "01.04.2025"}, {"END", "08.04.2025"}});
    addRequest(2, {{"START", "02.04.2025"}, {"END", "09.04.2025"}, {"NAME", "Unbekannt"}, {"OBJECT_ID", "43"}});
    addRequest(3, {{"START", "03.04.2025"}, {"END", "10.04.2025"}, {"OBJECT_ID", "44"}});
    makeFrame();
    // Puts the message of request 2 into the text field. The bookings must take their information
    // from their own rows, not from what the field shows.
    select("2");
    ASSERT_EQ(control<QPlainTextEdit>("mmBemerkung")->toPlainText(), "Nachricht 2");
    check({"1", "2", "3"});
    dialogs.scriptResult(2); // "Nein" to taking the second request's guest in

    control<QPushButton>("btnBuchen")->click();

    ASSERT_EQ(handedOn.size(), 2);
    EXPECT_EQ(handedOn[0].information, "Nachricht 1");
    EXPECT_EQ(handedOn[0].rentObject, 42);
    EXPECT_EQ(handedOn[1].information, "Nachricht 3");
    EXPECT_EQ(handedOn[1].rentObject, 44);
    EXPECT_EQ(handedOn[1].priceClass, 0); // object 44 is not in the file
    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"1", "1"}, {"2", ""}, {"3", "1"}}));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, "Gast / Interessent nicht gefunden...");
    // One redraw for each request booked, none for the skipped one.
    EXPECT_EQ(redraws, 2);
}

// The guest is looked up again after the editor. Cancelling it leaves the file without the guest,
// so the third dialog reports that and the request stays unprocessed.
TEST_P(OrvantaAnfragenBookingTest, AGuestStillMissingAfterTheEditorBooksNothing)
{
    addRequest(1, {{"NAME", "Neu"}});
    makeFrame();
    check({"1"});
    // Makes the editor close without storing the guest.
    editorStores = false;
    dialogs.scriptResult(1); // take the guest in
    dialogs.scriptResult(1); // edit it first; the editor is cancelled

    control<QPushButton>("btnBuchen")->click();

    EXPECT_EQ(editorsShown.size(), 1);
    EXPECT_TRUE(handedOn.isEmpty());
    EXPECT_EQ(requestStates()["1"], "");
    ASSERT_EQ(dialogs.requests().size(), 3);
    const DialogRequest &message = dialogs.requests()[2];
    EXPECT_EQ(message.type, DialogRequest::Type::MessageBox);
    EXPECT_EQ(message.kind, MessageKind::Information);
    EXPECT_EQ(message.text, "Der Gast der Anfrage 1 ist nicht in der Kartei. Die Anfrage wurde nicht gebucht.");
}

// Answers yes to taking the guest in and no to editing it first.
TEST_P(OrvantaAnfragenBookingTest, AGuestTakenInDirectlyIsBookedAtOnce)
{
    addRequest(1, {{"NAME", "Neu"}});
    makeFrame();
    check({"1"});
    // Even with editing of bookings switched on, no booking dialog appears for a guest taken in
    // this way.
    control<QCheckBox>("cbBuchungBearbeiten")->setChecked(true);
    dialogs.scriptResult(1);
    dialogs.scriptResult(2);

    control<QPushButton>("btnBuchen")->click();

    EXPECT_TRUE(bookingDialogs.isEmpty());
    ASSERT_EQ(handedOn.size(), 1);
    // Starts at -1, so a lookup that finds nothing cannot pass for a guest number.
    int newGuest = -1;
    ASSERT_TRUE(frame->findGuest("Neu", "Eva", "Kiel", "24103", newGuest));
    EXPECT_EQ(handedOn[0].guest, newGuest);
    // First name, town and postcode match guest 5; the different surname must still lead to a new
    // guest.
    EXPECT_NE(newGuest, 5);
    EXPECT_EQ(requestStates()["1"], "1");
}

TEST_P(OrvantaAnfragenBookingTest, AnschliessendLoeschenDeletesTheBookedRequest)
{
    addRequest(1);
    addRequest(2, {{"START", "11.03.2025"}, {"END", "12.03.2025"}, {"OBJECT_ID", "43"}});
    makeFrame();
    // With processed requests listed too, request 1 would stay visible if it were just marked. Its
    // absence therefore shows that it was deleted.
    control<QCheckBox>("cbAlleAnfragen")->setChecked(true);
    control<QCheckBox>("cbBuchungLoeschen")->setChecked(true);
    check({"1"});
    control<QPushButton>("btnReservieren")->click();

    EXPECT_EQ(handedOn.size(), 1);
    EXPECT_EQ(handedOn[0].type, 2);
    // Request 1 has no entry any more, and the unchecked request 2 is unchanged.
    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"2", ""}}));
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0][0], "2");
}

// The dialog is cancelled first and confirmed second, with the same request. Cancelling must leave
// state and redraws as they were.
TEST_P(OrvantaAnfragenBookingTest, TheDialogIsFilledFromTheRequestAndOnlyItsOkFinishesIt)
{
    addRequest(1, {{"PASSENGERS", passengers({{"Erwachsene", "2"}, {"Babybett", "1"}})}});
    addRequest(2, {{"START", "20.03.2025"}, {"END", "24.03.2025"}});
    makeFrame();
    // Another row is selected than the one checked, so values taken from the selection instead of
    // the checked row would show.
    select("2");
    control<QCheckBox>("cbBuchungBearbeiten")->setChecked(true);
    check({"1"});

    // Stands for cancelling; the 1 further down stands for OK.
    dialogAnswer = 2;
    control<QPushButton>("btnReservieren")->click();
    ASSERT_EQ(bookingDialogs.size(), 1);
    const ShownBookingDialog &shown = bookingDialogs[0];
    EXPECT_EQ(shown.caption, "Reservieren");
    EXPECT_EQ(shown.button, "Reservieren");
    EXPECT_EQ(shown.arrival, QDate(2025, 3, 10));
    EXPECT_EQ(shown.departure, QDate(2025, 3, 17));
    EXPECT_TRUE(shown.periodChoice);
    EXPECT_TRUE(shown.objectChoice);
    EXPECT_EQ(shown.rentObject, "Haus Möwe");
    EXPECT_EQ(shown.rentObjectId, 42);
    // Offered by name, although the object's list has Sommer 'A' first. The standard class is the
    // one chosen.
    EXPECT_EQ(shown.priceClasses, (QStringList{"Basis", "Sommer 'A'"}));
    EXPECT_EQ(shown.priceClass, "Sommer 'A'");
    EXPECT_EQ(shown.guest, "Schmidt, Eva");
    EXPECT_EQ(shown.guestId, 5);
    EXPECT_EQ(shown.information, "Nachricht 1");
    // The other listed request's descriptions count 0 here.
    EXPECT_EQ(shown.persons, (QStringList{"Babybett=1", "Erwachsene=2", "Haustiere=0", "Kinder=0", "Kleinkinder=0"}));
    EXPECT_EQ(requestStates()["1"], "");
    EXPECT_EQ(redraws, 0);

    dialogAnswer = 1;
    check({"1"});
    control<QPushButton>("btnBuchen")->click();
    ASSERT_EQ(bookingDialogs.size(), 2);
    EXPECT_EQ(bookingDialogs[1].caption, "Buchen");
    EXPECT_EQ(requestStates()["1"], "1");
    EXPECT_EQ(redraws, 1);
    // A booking finished in the dialog must not go through the direct service as well, or it would
    // be made twice.
    EXPECT_TRUE(handedOn.isEmpty());
}

// Each of the two booking commands explains what is missing. Deleting with nothing checked ends
// without a message and without a change.
TEST_P(OrvantaAnfragenBookingTest, WithoutACheckedRowTheCommandsSaySoAndLoeschenDoesNothing)
{
    addRequest(1);
    makeFrame();
    control<QPushButton>("btnBuchen")->click();
    control<QPushButton>("btnReservieren")->click();
    control<QPushButton>("btnLoeschen")->click();

    EXPECT_EQ(texts(), (QStringList{"Zum Buchen wählen Sie bitte die zu buchenden Einträge in der Liste vorne mit "
                                    "einem Hacken aus.",
                                    "Zum Reservieren wählen Sie bitte die zu reservierenden Einträge in der Liste "
                                    "vorne mit einem Hacken aus."}));
    for (const DialogRequest &request : dialogs.requests())
        EXPECT_EQ(request.kind, MessageKind::Information);
    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"1", ""}}));
    EXPECT_EQ(rows().size(), 1);
}

// One deleted request is already processed and the other is not. Deleting asks no question, and
// request 2 stays because it is unchecked.
TEST_P(OrvantaAnfragenBookingTest, LoeschenDeletesTheCheckedRequestsInAnyState)
{
    addRequest(1, {{"N:PROCESSED", "1"}});
    addRequest(2, {{"START", "11.03.2025"}});
    addRequest(3, {{"START", "12.03.2025"}});
    makeFrame();
    // Processed requests are hidden otherwise, so request 1 could not be checked.
    control<QCheckBox>("cbAlleAnfragen")->click();
    check({"1", "3"});
    control<QPushButton>("btnLoeschen")->click();

    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"2", ""}}));
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// Requests are taken from top to bottom, and each is finished before the next one is read. The bad
// date in the second therefore leaves the first booked and the third untouched and still checked.
TEST_P(OrvantaAnfragenBookingTest, AnUnreadableDateEndsTheCommandAfterTheRowsAboveIt)
{
    addRequest(1, {{"START", "01.04.2025"}, {"END", "08.04.2025"}});
    addRequest(2, {{"START", "02.04.2025 kurz"}, {"END", "09.04.2025"}, {"OBJECT_ID", "43"}});
    addRequest(3, {{"START", "03.04.2025 14:30"}, {"END", "10.04.2025 10:00:30"}, {"OBJECT_ID", "44"}});
    makeFrame();
    check({"1", "2", "3"});
    // Called directly, because a click would have the exception dealt with at the button and the
    // test could not see it.
    EXPECT_THROW(frame->btnBuchenClick(), std::invalid_argument);
    EXPECT_EQ(requestStates(), (QMap<QString, QString>{{"1", "1"}, {"2", ""}, {"3", ""}}));
    EXPECT_EQ(list().topLevelItem(2)->checkState(0), Qt::Checked);

    // A date with a time of day is read with it.
    check({"3"});
    list().topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Row 2 still has its unreadable date; left checked, it would end the command again before row
    // 3.
    list().topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    frame->btnBuchenClick();
    ASSERT_EQ(handedOn.size(), 2);
    // handedOn[0] is request 1 from the first run. A start without a time would give midnight;
    // here 14:30 must be kept, as must the seconds of the end.
    EXPECT_EQ(handedOn[1].start, civilSecondsOf(QDate(2025, 4, 3), QTime(14, 30)));
    EXPECT_EQ(handedOn[1].end, civilSecondsOf(QDate(2025, 4, 10), QTime(10, 0, 30)));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OrvantaAnfragenBookingTest);
