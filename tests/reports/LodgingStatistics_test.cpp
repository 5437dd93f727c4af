/*
 * Bookings and guests are written to the tables of a database engine, a month is counted from
 * them, and the resulting table is compared line by line as text. A Stay describes one booking;
 * insert stores it, statistics runs the count over a 2025 month, and linesOf turns the result into
 * the expected strings. Result tables here end in two blank rows and a sum row, which also carries
 * the occupied room-days. Bookings have to be stored, and any transaction committed, before
 * statistics reads them. Two tests pass the table on to a recording document service to check the
 * print variables, and the day counting is also tested without a database.
 */
#include "db/KxSqlTransaction.h"
#include "reports/CountedListFixture.h"
#include "reports/LodgingStatistics.h"
#include "reports/ResultPrinting.h"
#include "support/InlineTextLengths.h"
#include "support/RecordingDocumentService.h"

namespace {

QString date(int month, int day)
{
    return dayStart(2025, month, day);
}

// One booking with usable defaults: two persons, object 1, guest 1, type 1 and owner 5. start and
// end must stay the first two members, as stay() fills them by position and leaves the rest to the
// defaults.
struct Stay {
    QString start;
    QString end;
    QString persons = personsText({{"Erwachsene", "2"}});
    QString object = QStringLiteral("1");
    QString guest = QStringLiteral("1");
    QString type = QStringLiteral("1");
    QString ownerAmount = QStringLiteral("100,00");
    QString owner = QStringLiteral("5");
};

Stay stay(int startMonth, int startDay, int endMonth, int endDay)
{
    return Stay{date(startMonth, startDay), date(endMonth, endDay)};
}

// Takes the booking by value, so the change works on a copy and the caller's booking keeps its
// values.
template <typename Change> Stay with(Stay stay, Change change)
{
    change(stay);
    return stay;
}

// month and filter stand last with defaults, so a case for March without a filter can leave them
// out of its braces.
struct LodgingCase {
    const char *name;
    QList<Stay> stays;
    QStringList lines; // arrivals, stays and the room-days of the sum row
    int month = 3;
    QString filter = QString();
};

// Guest 1 comes from "Deutschland", guest 2 from "deutschland", guest 3 has no country and guest 9
// does not exist. Made when asked: the day numbers need the calendar set up.
QList<LodgingCase> lodgingCases()
{
    // Builds the expected lines of a result with a single country. The sum row repeats the figures
    // without the country: "Deutschland | 2 | 6" with "4" ends in "Summe: | 2 | 6 | Belegte
    // Zimmertage: 4".
    const auto rows = [](const QString &first, const QString &rooms) {
        return QStringList{first, "", "", "Summe: | " + first.section(" | ", 1) + " | Belegte Zimmertage: " + rooms};
    };
    // The figures are arrivals, nights times persons, and room-days. From 5 to 8 March two persons
    // make 2 arrivals and 3 x 2 = 6 stays, but 4 room-days, as the departure day counts for the
    // room. From 28 February to 3 March the nights of 28 February, 1 March and 2 March count, so 6
    // stays without an arrival. A stay that ends on its first day counts as one night. With the
    // start after the end the nights go negative: 10 March back to 20 February is -18 x 2 = -36.
    return {
        {"ArrivesAndDepartsWithin", {stay(3, 5, 3, 8)}, rows("Deutschland | 2 | 6", "4")},
        {"ArrivedBefore", {stay(2, 28, 3, 3)}, rows("Deutschland | 0 | 6", "3")},
        {"DepartsAfter", {stay(3, 29, 4, 4)}, rows("Deutschland | 2 | 4", "3")},
        {"CoversTheMonth", {stay(2, 15, 4, 15)}, rows("Deutschland | 0 | 62", "31")},
        {"SameDay", {stay(3, 10, 3, 10)}, rows("Deutschland | 2 | 2", "1")},
        {"ArrivedBeforeAndDepartsOnTheFirst", {stay(2, 20, 3, 1)}, rows("Deutschland | 0 | 2", "1")},
        // The night of the last day belongs to the next month, whose first day adds it.
        {"ArrivesOnTheLastDayAndDepartsAfter", {stay(3, 31, 4, 4)}, rows("Deutschland | 2 | 0", "1")},
        {"ArrivedOnTheLastDayOfTheMonthBefore", {stay(3, 31, 4, 4)}, rows("Deutschland | 0 | 8", "4"), 4},
        {"OneRoomDayPerObjectAndDay",
         {stay(3, 1, 3, 10), stay(3, 10, 3, 15), with(stay(3, 10, 3, 12), [](Stay &s) { s.object = "2"; })},
         rows("Deutschland | 6 | 32", "18")},
        {"EveryPersonTypeCountsAndAnUnreadableCountIsZero",
         {with(stay(3, 5, 3, 8),
               [](Stay &s) {
                   // 3 + 2 + 0 persons arrive, and over three nights they make 15 stays; the
                   // room-days do not depend on the persons.
                   s.persons = personsText({{"A", "3"}, {"B", "2"}, {"C", "viele"}});
               })},
         rows("Deutschland | 5 | 15", "4")},
        {"AnEmptyPersonsListCountsItsDays",
         {with(stay(3, 5, 3, 8), [](Stay &s) { s.persons.clear(); })},
         rows("Deutschland | 0 | 0", "4")},
        {"CountriesDifferingInCase",
         {stay(3, 5, 3, 8), with(stay(3, 5, 3, 6), [](Stay &s) { s.guest = "2"; })},
         {"Deutschland | 2 | 6", "deutschland | 2 | 2", "", "", "Summe: | 4 | 8 | Belegte Zimmertage: 4"}},
        {"WithoutCountryOrGuest",
         {with(stay(3, 5, 3, 8), [](Stay &s) { s.guest = "3"; }),
          with(stay(3, 5, 3, 6), [](Stay &s) { s.guest = "9"; })},
         rows(" | 4 | 8", "4")},
        {"OnlyBookingsCount",
         {stay(3, 5, 3, 8), with(stay(3, 5, 3, 8), [](Stay &s) { s.type = "2"; }),
          with(stay(3, 5, 3, 8), [](Stay &s) { s.type = "3"; }), with(stay(3, 5, 3, 8), [](Stay &s) { s.type = "4"; }),
          with(stay(3, 5, 3, 8), [](Stay &s) { s.type = "5"; })},
         rows("Deutschland | 2 | 6", "4")},
        {"TheOwnersBookingsOnly",
         {stay(3, 5, 3, 8), with(stay(3, 5, 3, 8), [](Stay &s) { s.owner = "6"; })},
         rows("Deutschland | 2 | 6", "4"),
         3,
         QStringLiteral(" AND a.owner = '5'")},
        {"NoBooking", {stay(2, 1, 2, 5)}, {}},
        // The stays are read from around the month, bounded by the longest stay and by the most a
        // start lies after its end: a stay of two years reaching in counts, and so do entries
        // whose start lies after their end with one of their dates in the month.
        {"ArrivedTwoYearsBefore",
         {with(stay(3, 1, 3, 3), [](Stay &s) { s.start = dayStart(2023, 1, 1); })},
         rows("Deutschland | 0 | 6", "3")},
        {"StartsInTheMonthAndEndsBeforeIt", {stay(3, 10, 2, 20)}, rows("Deutschland | 2 | -36", "0")},
        {"StartsAfterTheMonthAndEndsInIt", {stay(4, 10, 3, 20)}, rows("Deutschland | 2 | -42", "0")},
    };
}

class LodgingStatisticsTest : public CountedListTest {
protected:
    void SetUp() override
    {
        CountedListTest::SetUp();
        // A skip or failure in the base SetUp only leaves that function, so without this check the
        // inserts would still run.
        if (IsSkipped() || HasFailure())
            return;
        insertRow(DBTables::CU, {{"N:ID", "1"}, {"COUNTRY", "Deutschland"}});
        insertRow(DBTables::CU, {{"N:ID", "2"}, {"COUNTRY", "deutschland"}});
        insertRow(DBTables::CU, {{"N:ID", "3"}});
        // Guest 4 gives the tests a second country, and so a second result row.
        insertRow(DBTables::CU, {{"N:ID", "4"}, {"COUNTRY", "Niederlande"}});
    }

    // The id becomes the booking's number, so a test that stores several bookings has to count it
    // up.
    void insert(int id, const Stay &stay)
    {
        insertBooking(id, {{"TYPE", stay.type},
                           {"N:START_DATE", stay.start},
                           {"N:END_DATE", stay.end},
                           {"N:RENTOBJECT", stay.object},
                           {"N:CUSTOMER", stay.guest},
                           {"N:OWNER", stay.owner},
                           {"OW_AMOUNT", stay.ownerAmount},
                           {"PERSONS", stay.persons}});
    }

    // checkedRows holds the indexes of the columns to show: 0 country, 1 arrivals, 2 stays, 3
    // owner amount. The count runs from the first to the last day of the month, both given as the
    // start of the day.
    ResultTable statistics(const QList<int> &checkedRows, int month = 3, const QString &filter = QString())
    {
        const QDate first(2025, month, 1);
        LodgingStatistics counter(*mainSql, DBAdapter::getInstance());
        return LodgingStatistics::table(counter.count(date(month, 1), date(month, first.daysInMonth()), filter),
                                        checkedRows);
    }
};

TEST_P(LodgingStatisticsTest, CountsArrivalsStaysAndAmountsPerCountryForMarch)
{
    Stay before = stay(2, 28, 3, 3);
    before.ownerAmount = QStringLiteral("400,00");
    Stay within = stay(3, 3, 3, 8);
    within.ownerAmount = QStringLiteral("250,50");
    Stay after = stay(3, 29, 4, 4);
    after.ownerAmount = QStringLiteral("600,00");
    after.object = QStringLiteral("2");
    after.guest = QStringLiteral("4");
    after.persons = personsText({{"Erwachsene", "3"}});
    insert(1, before);
    insert(3, after);
    insert(2, within);

    const ResultTable table = statistics({0, 1, 2, 3});
    EXPECT_EQ(captionsOf(table), (QStringList{"Land", "Ankünfte", "Übernachtungen", "Eigentümerbetrag", ""}));
    // Germany: 3 nights of the first booking and 5 of the second, times 2 persons, are 16 stays,
    // and 400,00 + 250,50 enter undivided although the first stay began in February. The
    // Netherlands: the nights of 29 and 30 March times 3 persons are 6. Room-days: 1 to 8 March
    // for object 1, with the shared 3 March counted once, and 29 to 31 March for object 2, so 8 +
    // 3 = 11.
    EXPECT_EQ(linesOf(table), (QStringList{"Deutschland | 2 | 16 | 650,50", "Niederlande | 3 | 6 | 600,00", "", "",
                                           "Summe: | 5 | 22 | 1250,50 | Belegte Zimmertage: 11"}));
    for (const ResultColumn &column : table.columns) {
        EXPECT_EQ(column.width, 100);
        EXPECT_EQ(column.tag, 10);
    }
    EXPECT_EQ(table.columns[0].alignment, SearchColumns::AlignLeft);
    EXPECT_EQ(table.columns[3].alignment, SearchColumns::AlignRight);
    EXPECT_EQ(table.columns[4].alignment, SearchColumns::AlignRight);

    RecordingDocumentService documents;
    const QString group = QStringLiteral("Beherbergungsstatistik (0)");
    ResultPrinting::writeListVariables(documents, group, table);
    auto &variables = documents.groups[group];
    // The column variables hold the country rows alone; the blank rows are dropped and the sum row
    // goes into the FULL variables.
    EXPECT_EQ(variables["SLODG.COUNTRY"], (QStringList{"Deutschland", "Niederlande"}));
    EXPECT_EQ(variables["SLODG.EGT_AMOUNT"], (QStringList{"650,50", "600,00"}));
    EXPECT_EQ(variables["SLODG.FULL_ARRIVAL"], QStringList{"5"});
    EXPECT_EQ(variables["SLODG.FULL_STAYS"], QStringList{"22"});
    EXPECT_EQ(variables["SLODG.FULL_EGT_AMOUNT"], QStringList{"1250,50"});
    EXPECT_EQ(variables["SLODG.FULL_ROOMS"], QStringList{"11"});
    EXPECT_EQ(variables["SLODG.SUM_COUNTRY"], QStringList{"Summe:"});
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(LodgingStatisticsTest, CountsTheNightsAndRoomDaysOfEachKindOfStay)
{
    for (const LodgingCase &lodging : lodgingCases()) {
        SCOPED_TRACE(lodging.name);
        // The cases share one table, so it is emptied first; leftovers would be counted too, and
        // the ids start at 1 again.
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM a")));
        for (qsizetype index = 0; index < lodging.stays.size(); ++index)
            insert(static_cast<int>(index) + 1, lodging.stays[index]);
        EXPECT_EQ(linesOf(statistics({0, 1, 2}, lodging.month, lodging.filter)), lodging.lines);
    }
}

// A persons list of every length around the lengths Firebird reads inline counts the same on every
// engine: each is read whole, the longer ones apart from their rows.
TEST_P(LodgingStatisticsTest, PersonsListsOfEveryLengthAreCountedWhole)
{
    const QList<InlineTextLength> lengths = inlineTextLengths();
    QList<QVariantList> persons;
    QStringList expected;
    for (qsizetype index = 0; index < lengths.size(); ++index) {
        const int id = static_cast<int>(index) + 1;
        // Numbers from 101 stay clear of guests 1 to 4 of SetUp. A country per guest gives each
        // length a result row of its own.
        const QString guest = QString::number(100 + id);
        const QString country = QStringLiteral("Land ") + QString::number(id);
        insertRow(DBTables::CU, {{"N:ID", guest}, {"COUNTRY", country}});
        insert(id, with(stay(3, 5, 3, 8), [&guest](Stay &s) {
                   s.guest = guest;
                   s.persons.clear();
               }));
        // Bound, as a literal of 64 KB passes the servers' statement limits.
        const QString list = personsOfLength(lengths[index], 2);
        // The values follow the order of the placeholders in the UPDATE below: first the list,
        // then the booking id.
        persons << QVariantList{list, id};
        // Two persons over three nights make 6 stays; an empty list has no persons and gives
        // zeros, but its row remains.
        expected << country + (list.isEmpty() ? QStringLiteral(" | 0 | 0") : QStringLiteral(" | 2 | 6"));
    }
    ASSERT_TRUE(
        mainSql->ExecutePrepared(QStringLiteral("UPDATE a SET persons_val = ? WHERE assignment_id = ?"), persons))
        << mainErrors.told();
    // Cuts off the blank rows and the sum row, so the country rows alone are compared.
    EXPECT_EQ(linesOf(statistics({0, 1, 2})).mid(0, expected.size()), expected);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(LodgingStatisticsTest, PutsTheTotalIntoTheCaptionWithoutTheCountry)
{
    insert(1, stay(3, 5, 3, 8));
    insert(2, with(stay(3, 2, 3, 3), [](Stay &s) { s.guest = "4"; }));
    const ResultTable table = statistics({1});
    EXPECT_EQ(captionsOf(table), (QStringList{"Ankünfte", ""}));
    // Both bookings are in object 1, on 2 and 3 March and on 5 to 8 March, which makes 2 + 4 = 6
    // room-days.
    EXPECT_EQ(linesOf(table), (QStringList{"2", "2", "", "", "Summe: 4 | Belegte Zimmertage: 6"}));

    RecordingDocumentService documents;
    ResultPrinting::writeListVariables(documents, QStringLiteral("G"), table);
    EXPECT_EQ(documents.groups["G"]["SLODG.ARRIVAL"], (QStringList{"2", "2"}));
    EXPECT_EQ(documents.groups["G"]["SLODG.FULL_ARRIVAL"], QStringList{"Summe: 4"});
    EXPECT_EQ(documents.groups["G"]["SLODG.FULL_ROOMS"], QStringList{"6"});
}

TEST_P(LodgingStatisticsTest, SumsTheOwnerAmountsToTheCent)
{
    {
        // The block ends the transaction's life after the commit and before the count reads the
        // bookings.
        KxSqlTransaction transaction(*mainSql);
        for (int id = 1; id <= 1000; ++id)
            insert(id, with(stay(3, 5, 3, 8), [](Stay &s) { s.ownerAmount = "1234,56"; }));
        ASSERT_TRUE(transaction.commit());
    }
    const ResultTable table = statistics({0, 3});
    // 1000 x 1234,56 is exactly 1234560,00, so a rounding error that builds up over the additions
    // would show. The bookings share one object and the same four days, hence 4 room-days.
    EXPECT_EQ(linesOf(table),
              (QStringList{"Deutschland | 1234560,00", "", "", "Summe: | 1234560,00 | Belegte Zimmertage: 4"}));
}

TEST(LodgingDays, AddsEachDayOnceAndNothingForAnEndBeforeTheStart)
{
    std::set<double> days;
    LodgingStatistics::addStayDays(days, 0, 2 * 86400);
    LodgingStatistics::addStayDays(days, 86400, 3 * 86400);
    // Both ends of a stay count: the first call adds days 0 to 2, the second days 1 to 3, and the
    // set keeps the two shared days once, which leaves four.
    EXPECT_EQ(days, (std::set<double>{25569, 25570, 25571, 25572}));
    LodgingStatistics::addStayDays(days, 10 * 86400, 9 * 86400);
    EXPECT_EQ(days.size(), 4u);
}

// The TEST_P bodies above run only through this instantiation; the plain LodgingDays test does not
// need it.
BRELVO_INSTANTIATE_ENGINE_TESTS(LodgingStatisticsTest);

} // namespace
