/*
 * Checks the search for removed bookings and the frame that shows its results. Rows are inserted
 * with chosen dates and types, then found either by running the search directly with criteria or
 * by operating the frame and reading its list. The search tests pin the date limits and the type
 * choice, the frame tests the opening period, the column texts and the message for an empty
 * choice. Clock and dialog service are replaced for the whole fixture, so they are set before a
 * frame is opened and reset after it is gone.
 */
#include "billing/RemovedBookingsFrame.h"
#include "billing/RemovedBookingsSearch.h"

#include "BillingDatabaseTest.h"
#include "platform/CivilTime.h"
#include "platform/DialogService.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Seconds for a local day and time, midnight unless a time is given, made by the same conversion
// the program offers for stored dates.
int64_t day(int year, int month, int dayOfMonth, QTime time = QTime(0, 0))
{
    return civilSecondsOf(QDate(year, month, dayOfMonth), time);
}

class RemovedBookingsTest : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        // If the base skipped or failed, the database may not be usable, so nothing more is
        // created. TearDown still runs and copes with services that were not set.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::ASR, DBTables::CU})
            createTable(table);
        // The time of day is not midnight, which shows that the opening period is built from the
        // date alone.
        clock.setCivilSeconds(day(2026, 7, 10, QTime(9, 30)));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        // The apostrophe in the name would break a statement that put it in unquoted.
        insertRow(DBTables::RO, {{"N:ID", "3"}, {"NAME", "Haus O'Hara"}});
        insertRow(DBTables::CU, {{"N:ID", "8"}, {"NAME", "Müller"}, {"FIRSTNAME", "Eva"}, {"CITY", "Kiel"}});
    }

    void TearDown() override
    {
        // The frame was built on the connection and the replaced services, so it is destroyed
        // before any of them.
        frame.reset();
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
        BillingDatabaseTest::TearDown();
    }

    // Stores one removed booking; the default guest 8 and object 3 are the rows from SetUp. The
    // original id is kept apart from the row's own, so id 1 gets 101.
    void insertRemoved(int id, const QString &type, int64_t start, int64_t end, int64_t removed,
                       int guest = 8, int rentObject = 3)
    {
        insertRow(DBTables::ASR, {{"N:ID", QString::number(id)},
                                  {"N:ORIG_ID", QString::number(id + 100)},
                                  {"TYPE", type},
                                  {"N:START_DATE", QString::number(start)},
                                  {"N:END_DATE", QString::number(end)},
                                  {"N:REMOVEDATE", QString::number(removed)},
                                  {"N:CUSTOMER", QString::number(guest)},
                                  {"N:RENTOBJECT", QString::number(rentObject)}});
    }

    // The arrival dates listed for the period, sorted, for criteria otherwise at their defaults.
    QStringList arrivals(RemovedBookingsCriteria criteria)
    {
        QStringList found;
        for (const RemovedBookingItem &item : RemovedBookingsSearch::run(*mainSql, criteria).items)
            found << item.arrival;
        // The dates are sorted as text, day first. This matches the calendar only within one
        // month: "02.08.2026" would come before "03.07.2026".
        found.sort();
        return found;
    }

    // Builds and shows a new frame, replacing any earlier one. It does not search by itself here;
    // the tests call doSearch or click the button.
    TRemovedBookingsFrame &open()
    {
        frame = std::make_unique<TRemovedBookingsFrame>(*mainSql);
        frame->show();
        return *frame;
    }

    // Reads the list as shown, one text per column. A frame must have been opened before.
    QList<QStringList> listed() const
    {
        auto *list = frame->findChild<QTreeWidget *>("lvRemovedBookings");
        QList<QStringList> rows;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < list->columnCount(); ++column)
                texts << list->topLevelItem(row)->text(column);
            rows << texts;
        }
        return rows;
    }

    ManualClock clock;
    RecordingDialogService dialogs;
    std::unique_ptr<TRemovedBookingsFrame> frame;
};

TEST_P(RemovedBookingsTest, StaysOverlappingThePeriodAreListedBothEndsIncluded)
{
    const int64_t removed = day(2026, 7, 1);
    insertRemoved(1, "2", day(2026, 7, 12), day(2026, 7, 14), removed); // inside
    insertRemoved(2, "2", day(2026, 7, 1), day(2026, 7, 30), removed);  // around
    // A stay counts when it ends on or after the first day and begins on or before the last.
    // Departure on the 10th and arrival on the 16th are therefore just in, departure on the 9th
    // and arrival on the 17th just out.
    insertRemoved(3, "2", day(2026, 7, 5), day(2026, 7, 10), removed);  // departs on the first day
    insertRemoved(4, "2", day(2026, 7, 16), day(2026, 7, 20), removed); // arrives on the last day
    insertRemoved(5, "2", day(2026, 7, 1), day(2026, 7, 9), removed);   // before
    insertRemoved(6, "2", day(2026, 7, 17), day(2026, 7, 20), removed); // after
    RemovedBookingsCriteria criteria;
    criteria.start = day(2026, 7, 10);
    criteria.end = day(2026, 7, 16);
    EXPECT_EQ(arrivals(criteria), QStringList({"01.07.2026", "05.07.2026", "12.07.2026", "16.07.2026"}));
}

TEST_P(RemovedBookingsTest, EachBoxChoosesItsTypeAndBookingsAreNeverListed)
{
    const QString types[] = {"1", "2", "3", "4", "5"};
    // Type 1 arrives on the 11th, type 2 on the 12th and so on to type 5 on the 15th, so each
    // arrival date names its type.
    for (int index = 0; index < 5; ++index)
        insertRemoved(index + 1, types[index], day(2026, 7, 11 + index), day(2026, 7, 20), day(2026, 7, 1));
    struct Case {
        bool cancellations, reservations, blocks, allotments;
        QStringList arrivals;
    };
    // The boxes do not follow the order of the types: cancellations are type 5, reservations 2,
    // blocks 4 and allotments 3. The 11th appears in no case, since no box stands for type 1.
    const Case cases[] = {
        {true, true, true, true, {"12.07.2026", "13.07.2026", "14.07.2026", "15.07.2026"}},
        {true, false, false, false, {"15.07.2026"}},
        {false, true, false, false, {"12.07.2026"}},
        {false, false, true, false, {"14.07.2026"}},
        {false, false, false, true, {"13.07.2026"}},
        {true, true, false, true, {"12.07.2026", "13.07.2026", "15.07.2026"}},
    };
    for (const Case &chosen : cases) {
        RemovedBookingsCriteria criteria;
        criteria.start = day(2026, 7, 10);
        criteria.end = day(2026, 7, 31);
        criteria.cancellations = chosen.cancellations;
        criteria.reservations = chosen.reservations;
        criteria.blocks = chosen.blocks;
        criteria.allotments = chosen.allotments;
        // On a mismatch the condition built for the query is printed along with the dates.
        EXPECT_EQ(arrivals(criteria), chosen.arrivals) << RemovedBookingsSearch::condition(criteria).toStdString();
    }
}

TEST_P(RemovedBookingsTest, ByRemovalDateTheEndDayCountsOnlyAtMidnight)
{
    // All three stays lie in January, far outside the period, so they can be found through the
    // removal date alone.
    insertRemoved(1, "2", day(2026, 1, 1), day(2026, 1, 5), day(2026, 7, 10, QTime(17, 0))); // the start day
    insertRemoved(2, "2", day(2026, 1, 2), day(2026, 1, 5), day(2026, 7, 16));               // the end day, 00:00
    insertRemoved(3, "2", day(2026, 1, 3), day(2026, 1, 5), day(2026, 7, 16, QTime(0, 1)));  // the end day, later
    RemovedBookingsCriteria criteria;
    criteria.start = day(2026, 7, 10);
    // The end is the midnight that begins the 16th. A removal at 00:00 equals it and is listed,
    // one at 00:01 is past it and is not.
    criteria.end = day(2026, 7, 16);
    criteria.byRemoveDate = true;
    EXPECT_EQ(arrivals(criteria), QStringList({"01.01.2026", "02.01.2026"}));
}

TEST_P(RemovedBookingsTest, OpensOnTheNextSevenDaysAndShowsEveryColumn)
{
    insertRemoved(1, "5", day(2026, 7, 12), day(2026, 7, 19), day(2026, 7, 9, QTime(15, 45)));
    // Guest 0 and object 99 have no rows. The entries must still be listed, with the missing parts
    // left empty.
    insertRemoved(2, "4", day(2026, 7, 14), day(2026, 7, 15), day(2026, 7, 9), 0, 3); // a block without guest
    insertRemoved(3, "3", day(2026, 7, 15), day(2026, 7, 18), day(2026, 7, 9), 8, 99); // its object is gone
    open();
    EXPECT_EQ(frame->findChild<QDateEdit *>("Startdate")->date(), QDate(2026, 7, 10));
    // Seven days counting today: from the 10th to the 16th.
    EXPECT_EQ(frame->findChild<QDateEdit *>("Enddate")->date(), QDate(2026, 7, 16));
    frame->doSearch();
    QList<QStringList> rows = listed();
    // The order of the result is not part of this test, so the rows are sorted by column 3, the
    // arrival date.
    std::ranges::sort(rows, {}, [](const QStringList &row) { return row.value(3); });
    // The guest column joins name, " ,", first name, a blank and city, so a missing guest leaves
    // just " , ". The removal at 15:45 is shown by its day.
    EXPECT_EQ(rows, QList<QStringList>({
                        {"09.07.2026", "Stornierung", "Haus O'Hara", "12.07.2026", "19.07.2026", "Müller ,Eva Kiel", ""},
                        {"09.07.2026", "Sperrung", "Haus O'Hara", "14.07.2026", "15.07.2026", " , ", ""},
                        {"09.07.2026", "Kontingent", "", "15.07.2026", "18.07.2026", "Müller ,Eva Kiel", ""},
                    }));
    keepPicture(pictureOf(*frame), "RemovedBookingsFrame");
}

TEST_P(RemovedBookingsTest, WithoutATypeNothingIsSearchedAndTheUserIsTold)
{
    insertRemoved(1, "2", day(2026, 7, 12), day(2026, 7, 14), day(2026, 7, 1));
    open();
    frame->doSearch();
    // One row has to be listed first, or the empty list at the end would not show that the refused
    // search clears it.
    ASSERT_EQ(listed().size(), 1);
    for (const char *box : {"cbStorno", "cbRes", "cbBlock", "cbCont"})
        frame->findChild<QCheckBox *>(box)->setChecked(false);
    // Clicked as a user would, so the button's connection to the search is covered as well.
    QTest::mouseClick(frame->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(listed().isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &message = dialogs.requests().first();
    EXPECT_EQ(message.title, "Fehler aufgetreten");
    EXPECT_EQ(message.kind, MessageKind::Error);
    EXPECT_EQ(message.text, "Sie haben keinen Buchungstypen gewählt.\nBitte wählen Sie die Buchungstypen, nach denen "
                            "gesucht werden soll.");
}

// A plain test outside the fixture, since the type text comes from its argument and needs no
// database.
TEST(RemovedBookingsTypeText, NamesTheFiveTypesAndADashForAnyOther)
{
    const std::pair<QString, QString> cases[] = {{"1", "Buchung"},  {"2", "Reservierung"}, {"3", "Kontingent"},
                                                 {"4", "Sperrung"}, {"5", "Stornierung"},  {"", "-"},
                                                 {"0", "-"},        {"6", "-"}};
    for (const auto &[type, text] : cases)
        EXPECT_EQ(RemovedBookingsSearch::typeText(type), text) << type.toStdString();
}

// Cases written with TEST_P need an instantiation to run; this supplies one for the fixture.
BRELVO_INSTANTIATE_ENGINE_TESTS(RemovedBookingsTest);

} // namespace
