/*
 * Takes the free-object frame from a listed, selected row through its booking and reservation
 * buttons to a stored or refused booking. The fixture runs one search before each test, so a click
 * works on row 0 with one adult and one child unless the test enters something else. The frame
 * checks selection, persons, guest and period itself, then hands a request to the booking command,
 * whose answer decides whether it reports success and redraws. The tests therefore read the
 * outcome from the dialogs, the handed-on requests, the redraw count and the booking rows
 * together.
 */
#include "FreeObjectsTest.h"

#include <gtest/gtest.h>

namespace {

const QString Taken = QStringLiteral("Zeitraum schon besetzt! Buchung kann nicht ausgeführt werden!");
const QString NoPersons =
    QStringLiteral("Sie haben vergessen die Personenanzahl einzugeben!Bitte geben Sie die Personen an!");
const QString NoGuest = QStringLiteral("Es wurde kein Gast ausgewählt!");

// The records stand in the order of the fixture's person types, because the request is compared
// with this text as a whole; another order or field name would make it differ.
QString personsText(const QString &adults, const QString &children)
{
    TMiniDB persons;
    persons.CreateDBText({"NAME", "VALUE"});
    persons.NewRecordText({"Erwachsene", adults});
    persons.NewRecordText({"Kinder", children});
    return persons.RawText();
}

// The single class is active and standard and uses its id as its name too: for "7" the record
// reads 7, 1, 1, 7.
QString standardClass(const QString &id)
{
    TMiniDB list;
    list.CreateDBText({"Name", "Aktiv", "Standard", "ID"});
    list.NewRecordText({id, "1", "1", id});
    return list.RawText();
}

} // namespace

// One free object listed for 10.–17.03.2025 and one adult and one child, its row selected.
class FreeObjectBookingTest : public FreeObjectsTest {
protected:
    void SetUp() override
    {
        FreeObjectsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The quotes in the name matter because booking looks the object up by its name: put into
        // the SQL text unquoted, they would end the string early.
        addObject(42, "Haus 'Möwe'", "4", QString(), standardClass("7"));
        makeFrame();
        enter(10, 17, "1", "1");
        frame->btnSucheClick();
        // selectRow dereferences the item at its index, so an empty list has to stop the setup
        // here.
        ASSERT_EQ(resultRows().size(), 1);
        selectRow(0);
    }
};

TEST_P(FreeObjectBookingTest, ABookingIsHandedOnAndReportedOnlyWhenStored)
{
    frame->btnBuchenClick();

    ASSERT_EQ(handedOn.size(), 1);
    FreeObjectBookingRequest expected;
    expected.type = 1;
    expected.start = day(10);
    expected.end = day(17);
    expected.rentObject = 42;
    expected.priceClass = 7;
    // The fixture's picker answers "5" by default, and object 42 and class 7 come from the object
    // added in SetUp.
    expected.guest = 5;
    expected.persons = personsText("1", "1");
    EXPECT_EQ(handedOn[0], expected);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &success = dialogs.requests()[0];
    EXPECT_EQ((QStringList{success.header, success.comment, success.text}),
              (QStringList{"Buchung...", "...war erfolgreich", "Die Buchung wurde erfolgreich eingefügt!"}));
    EXPECT_EQ(success.icon, 3);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(bookingsOfObject("42"), 1);

    // The object stays listed; the same row again is refused by the frame's own period test.
    dialogs.clear();
    frame->btnResevierenClick();
    // The count is unchanged from the first click, which shows that this refusal comes before the
    // booking command is called.
    EXPECT_EQ(handedOn.size(), 1);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, "Zeitraum schon belegt...");
    EXPECT_EQ(dialogs.requests()[0].text, Taken);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(bookingsOfObject("42"), 1);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

TEST_P(FreeObjectBookingTest, AReservationShowsTheReservationTexts)
{
    frame->btnResevierenClick();

    ASSERT_EQ(handedOn.size(), 1);
    EXPECT_EQ(handedOn[0].type, 2);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &success = dialogs.requests()[0];
    EXPECT_EQ((QStringList{success.header, success.comment, success.text}),
              (QStringList{"Reservierung...", "...war erfolgreich", "Die Reservierung wurde erfolgreich eingefügt!"}));
    EXPECT_EQ(redraws, 1);
}

TEST_P(FreeObjectBookingTest, AnotherSessionsLockOnThePeriodRefusesWithoutSuccess)
{
    // The lock covers 12 to 14 March, inside the 10 to 17 of the row, but no booking row exists.
    // The frame's own period test thus lets the request through, and the refusal comes from the
    // command; the frame then stays silent and does not redraw.
    ASSERT_TRUE(other->lockPeriod(day(12), day(14), 42));

    frame->btnBuchenClick();

    EXPECT_EQ(handedOn.size(), 1);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(bookingsOfObject("42"), 0);
}

TEST_P(FreeObjectBookingTest, OnlyACountAboveTheTextZeroCountsAsPersons)
{
    // The counts are compared as text with "0", not as numbers: "00" sorts after "0" and counts as
    // given, while "-1" and the empty text sort before it. One type above "0" is enough, as in "0"
    // and "2".
    const struct {
        const char *adults;
        const char *children;
        bool given;
    } cases[] = {{"00", "0", true}, {"-1", "0", false}, {"0", "0", false}, {"", "", false}, {"0", "2", true}};
    // A cancelled picker ends the given cases before anything is booked, so the period stays free
    // for the next case and pickerShown alone tells whether the persons were accepted.
    pickerAnswer.reset();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.adults) + "/" + c.children);
        dialogs.clear();
        pickerShown = 0;
        enter(10, 17, c.adults, c.children);
        frame->btnBuchenClick();
        EXPECT_EQ(pickerShown, c.given ? 1 : 0);
        EXPECT_EQ(texts(), c.given ? QStringList{} : QStringList{NoPersons});
    }
    EXPECT_TRUE(handedOn.isEmpty());
}

TEST_P(FreeObjectBookingTest, NoSelectionOrACancelledPickerDoesNothing)
{
    control<QTreeWidget>("ListView1")->clearSelection();
    // Both persons are zero, yet no message about them appears, because the missing selection ends
    // the click first.
    enter(10, 17, "0", "0");
    frame->btnBuchenClick();
    EXPECT_EQ(pickerShown, 0);
    EXPECT_TRUE(dialogs.requests().isEmpty());

    selectRow(0);
    enter(10, 17, "2", "0");
    pickerAnswer.reset();
    frame->btnBuchenClick();
    EXPECT_EQ(pickerShown, 1);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(handedOn.isEmpty());
    EXPECT_EQ(redraws, 0);
}

TEST_P(FreeObjectBookingTest, APickerConfirmedWithoutGuestBooksNothing)
{
    // Unlike an empty optional, which stands for a cancelled picker, "-1" is a confirmed answer
    // without a guest and gets a message.
    pickerAnswer = QStringLiteral("-1");
    frame->btnBuchenClick();

    EXPECT_TRUE(handedOn.isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].type, DialogRequest::Type::MessageBox);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Plain);
    EXPECT_EQ(dialogs.requests()[0].text, NoGuest);
    EXPECT_EQ(redraws, 0);
}

TEST_P(FreeObjectBookingTest, AnObjectNoLongerFoundByItsNameIsNotBooked)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // The list still shows the old name from the search, so the lookup by name finds nothing. The
    // request is handed on all the same, with object -1 and class 0, and the command refuses it.
    ASSERT_TRUE(mainSql->Query("UPDATE " + dictionary.getTableName(DBTables::RO) + " SET " +
                               dictionary.getFieldName(DBTables::RO, "NAME") + " = 'Haus Neu'"));

    frame->btnBuchenClick();

    ASSERT_EQ(handedOn.size(), 1);
    EXPECT_EQ(handedOn[0].rentObject, -1);
    EXPECT_EQ(handedOn[0].priceClass, 0);
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(bookingsOfObject("42"), 0);
    EXPECT_TRUE(mainErrors.errors().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(FreeObjectBookingTest);
