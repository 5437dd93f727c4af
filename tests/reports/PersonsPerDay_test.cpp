/*
 * Checks how many persons are present on each day of a period, split by person type, against stays
 * stored in the test database. Each test stores stays, has a PersonsPerDay count the days, turns
 * the result into a table and compares its captions and lines as text. Stored stays remain for
 * later counts within the same test, so one set can be read under several options, and a stay
 * added between two counts shows in the second.
 */
#include "app/IDocumentService.h"
#include "reports/CountedListFixture.h"
#include "reports/PersonsPerDay.h"
#include "reports/ResultPrinting.h"
#include "support/RecordingDocumentService.h"

namespace {

// The period 5.–11.3.2024.
QString from()
{
    return dayStart(2024, 3, 5);
}

// The end of the period is the start of its last day, yet that day is still counted: the expected
// lines include 11.03.2024.
QString to()
{
    return dayStart(2024, 3, 11);
}

// Sets bookings because stay() stores type "1" by default, which is the type this option selects.
PersonsPerDayOptions dates(bool arrivals, bool departures)
{
    PersonsPerDayOptions options;
    options.arrivals = arrivals;
    options.departures = departures;
    options.bookings = true;
    return options;
}

// A line holds the cells of one day in the order of the captions: the date, one count for each
// person type, then their sum.
struct OptionCase {
    const char *name;
    PersonsPerDayOptions options;
    QStringList captions;
    QStringList lines;
};

// Four stays over 5.–11.3.2024, each with a person type of its own: 3.–8. "Früh" 2, 8.–15.
// "Spät" 1, 6.–9. "Mitte" 3, 1.–20. "Lang" 1.
const OptionCase OptionCases[] = {
    {"ArrivalsAndDepartures",
     dates(true, true),
     {"Datum", "Früh", "Lang", "Mitte", "Spät", "Personen"},
     {"05.03.2024 | 2 | 1 | 0 | 0 | 3", "06.03.2024 | 2 | 1 | 3 | 0 | 6", "07.03.2024 | 2 | 1 | 3 | 0 | 6",
      "08.03.2024 | 2 | 1 | 3 | 1 | 7", "09.03.2024 | 0 | 1 | 3 | 1 | 5", "10.03.2024 | 0 | 1 | 0 | 1 | 2",
      "11.03.2024 | 0 | 1 | 0 | 1 | 2"}},
    // A later day shows "0" under a type it lacks.
    {"ArrivalsOnly",
     dates(true, false),
     {"Datum", "Früh", "Mitte", "Personen"},
     {"05.03.2024 | 2 | 0 | 2", "06.03.2024 | 2 | 3 | 5", "07.03.2024 | 2 | 3 | 5", "08.03.2024 | 2 | 3 | 5",
      "09.03.2024 | 0 | 3 | 3"}},
    {"DeparturesOnly",
     dates(false, true),
     {"Datum", "Mitte", "Spät", "Personen"},
     {"06.03.2024 | 3 | 0 | 3", "07.03.2024 | 3 | 0 | 3", "08.03.2024 | 3 | 1 | 4", "09.03.2024 | 3 | 1 | 4",
      "10.03.2024 | 0 | 1 | 1", "11.03.2024 | 0 | 1 | 1"}},
    // 4 days for 3 nights.
    {"Neither",
     dates(false, false),
     {"Datum", "Mitte", "Personen"},
     {"06.03.2024 | 3 | 3", "07.03.2024 | 3 | 3", "08.03.2024 | 3 | 3", "09.03.2024 | 3 | 3"}},
};

class PersonsPerDayTest : public CountedListTest {
protected:
    // Each entry of types is a pair of person type and count, both as text, so a test can also
    // store a count that is no number.
    void stay(int id, const QString &start, const QString &end, const QList<QStringList> &types,
              const QString &type = QStringLiteral("1"), const QString &object = QStringLiteral("1"))
    {
        insertBooking(id, {{"TYPE", type},
                           {"N:START_DATE", start},
                           {"N:END_DATE", end},
                           {"N:RENTOBJECT", object},
                           {"PERSONS", personsText(types)}});
    }

    ResultTable list(const PersonsPerDayOptions &options, const QString &filter = QString())
    {
        // A new counter for each call keeps the counts of one run out of the next.
        PersonsPerDay counter(*mainSql, DBAdapter::getInstance());
        return PersonsPerDay::table(counter.countDays(from(), to(), options, filter));
    }
};

TEST_P(PersonsPerDayTest, CountsTheStaysTheDateOptionsSelect)
{
    stay(1, day(2024, 3, 3), day(2024, 3, 8), {{"Früh", "2"}});
    stay(2, day(2024, 3, 8), day(2024, 3, 15), {{"Spät", "1"}});
    stay(3, day(2024, 3, 6), day(2024, 3, 9), {{"Mitte", "3"}});
    stay(4, day(2024, 3, 1), day(2024, 3, 20), {{"Lang", "1"}});
    // Arrivals admits stays that began before the period, departures those that end after it.
    // "Früh" (from the 3rd) needs the first, "Spät" (to the 15th) the second, "Lang" both, and
    // "Mitte" lies inside and always counts. The day of departure counts too, so on the 8th "Früh"
    // and "Spät" add up with the others to 2 + 1 + 3 + 1 = 7. Days without a stay get no line.
    for (const OptionCase &option : OptionCases) {
        SCOPED_TRACE(option.name);
        const ResultTable table = list(option.options);
        EXPECT_EQ(captionsOf(table), option.captions);
        EXPECT_EQ(linesOf(table), option.lines);
    }
    // A failed query could also leave a table short, so the error list is checked as well.
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(PersonsPerDayTest, AddsTheTypesOfOneDayAndShowsTheColumnsAsTheListDoes)
{
    stay(1, day(2024, 3, 7), day(2024, 3, 7), {{"A", "2"}, {"B", "1"}});
    stay(2, day(2024, 3, 7), day(2024, 3, 7), {{"B", "1"}, {"A", "2"}});
    // A value that is no number counts 0, its type still gets a column; an empty list adds nothing.
    stay(3, day(2024, 3, 10), day(2024, 3, 10), {{"C", "viele"}});
    stay(4, day(2024, 3, 10), day(2024, 3, 10), {});
    const ResultTable table = list(dates(false, false));
    // The second stay names its types in reverse, so counts must be added by name and not by
    // position: A is 2 + 2 = 4, B is 1 + 1 = 2. The 10th keeps its line although its sum is 0.
    EXPECT_EQ(linesOf(table), (QStringList{"07.03.2024 | 4 | 2 | 0 | 6", "10.03.2024 | 0 | 0 | 0 | 0"}));
    ASSERT_EQ(table.columns.size(), 5);
    for (const ResultColumn &column : table.columns) {
        EXPECT_EQ(column.width, 100);
        EXPECT_EQ(column.tag, 11);
    }
    EXPECT_EQ(table.columns[0].alignment, SearchColumns::AlignCenter);
    EXPECT_EQ(table.columns[1].alignment, SearchColumns::AlignLeft);
    EXPECT_EQ(table.columns[4].alignment, SearchColumns::AlignRight);

    // No stay: the two fixed columns and no rows.
    const ResultTable none = PersonsPerDay::table({});
    EXPECT_EQ(captionsOf(none), (QStringList{"Datum", "Personen"}));
    EXPECT_TRUE(none.rows.isEmpty());
}

TEST_P(PersonsPerDayTest, CountsTheEntryTypesTheTypeOptionsSelect)
{
    const char *kinds[] = {"Buchung", "Reservierung", "Kontingent", "Sperrung", "Storno"};
    for (int type = 1; type <= 5; ++type)
        stay(type, day(2024, 3, 6), day(2024, 3, 6), {{QString::fromLatin1(kinds[type - 1]), "1"}},
             QString::number(type));
    // With neither option set the list is not empty but shows the types 3 to 5. Each entry type
    // has a person type of its own, so the captions alone tell which stays were counted.
    const struct {
        bool bookings;
        bool reservations;
        QStringList captions;
    } cases[] = {
        {true, true, {"Datum", "Buchung", "Reservierung", "Personen"}},
        {true, false, {"Datum", "Buchung", "Personen"}},
        {false, true, {"Datum", "Reservierung", "Personen"}},
        {false, false, {"Datum", "Kontingent", "Sperrung", "Storno", "Personen"}},
    };
    for (const auto &types : cases) {
        SCOPED_TRACE(types.captions.join(u',').toStdString());
        PersonsPerDayOptions options = dates(true, true);
        // Overwrites the value dates() has set, so that only the case decides.
        options.bookings = types.bookings;
        options.reservations = types.reservations;
        EXPECT_EQ(captionsOf(list(options)), types.captions);
    }
}

TEST_P(PersonsPerDayTest, CountsOnlyTheGroupsRentalObjects)
{
    stay(1, day(2024, 3, 3), day(2024, 3, 6), {{"A", "2"}}, "1", "1");
    stay(2, day(2024, 3, 6), day(2024, 3, 8), {{"A", "5"}}, "1", "2");
    stay(3, day(2024, 3, 9), day(2024, 3, 20), {{"A", "1"}}, "1", "3");
    const QString filter = groupFilter({"1", "3"});
    // Object 2 is outside the group; counting it would make the 6th 2 + 5 = 7 and add lines for
    // the 7th and 8th. The first stay crosses the start of the period and the third its end, so
    // each single date option keeps one of them and neither option keeps none.
    const QStringList all = {"05.03.2024 | 2 | 2", "06.03.2024 | 2 | 2", "09.03.2024 | 1 | 1", "10.03.2024 | 1 | 1",
                             "11.03.2024 | 1 | 1"};
    EXPECT_EQ(linesOf(list(dates(true, true), filter)), all);
    EXPECT_EQ(linesOf(list(dates(true, false), filter)), all.mid(0, 2));
    EXPECT_EQ(linesOf(list(dates(false, true), filter)), all.mid(2));
    EXPECT_TRUE(linesOf(list(dates(false, false), filter)).isEmpty());
}

TEST_P(PersonsPerDayTest, ClipsByNumberAndOrdersTheDaysByNumber)
{
    // Seconds with nine digits (before 9.9.2001): compared as texts they would seem later than
    // the period's first day and count the days before it.
    const QString from = day(2001, 9, 7);
    const QString to = day(2001, 9, 10);
    // The seconds grow from nine to ten digits within the period, so sorting the days as texts
    // would put the 10th first. The stay overlaps both ends and must be cut to four days.
    stay(1, day(2001, 9, 1), day(2001, 9, 12), {{"A", "1"}});
    // list() is bound to the period of 2024, so the counter is called directly here.
    PersonsPerDay counter(*mainSql, DBAdapter::getInstance());
    const ResultTable table = PersonsPerDay::table(counter.countDays(from, to, dates(true, true), QString()));
    EXPECT_EQ(linesOf(table),
              (QStringList{"07.09.2001 | 1 | 1", "08.09.2001 | 1 | 1", "09.09.2001 | 1 | 1", "10.09.2001 | 1 | 1"}));
}

// The stays are read from around the period, bounded by the longest stay, read again on every
// run: a stay of two years reaching into the period counts, one that ended before it does not, and
// a longer one stored between two runs counts on the second.
TEST_P(PersonsPerDayTest, CountsAStayReachingInFromLongBefore)
{
    stay(1, day(2022, 1, 1), day(2024, 3, 6), {{"Lang", "1"}});
    stay(2, day(2023, 6, 1), day(2023, 6, 20), {{"Alt", "2"}});
    EXPECT_EQ(linesOf(list(dates(true, true))), (QStringList{"05.03.2024 | 1 | 1", "06.03.2024 | 1 | 1"}));
    // This stay is longer than the first one, so a bound kept from the first run would miss its
    // start in 2019. It ends on the 5th and therefore adds 2 to that day only.
    stay(3, day(2019, 1, 1), day(2024, 3, 5), {{"Länger", "2"}});
    const ResultTable table = list(dates(true, true));
    EXPECT_EQ(captionsOf(table), (QStringList{"Datum", "Lang", "Länger", "Personen"}));
    EXPECT_EQ(linesOf(table), (QStringList{"05.03.2024 | 1 | 2 | 3", "06.03.2024 | 1 | 0 | 1"}));
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(PersonsPerDayTest, GivesAPersonTypeNamedLikeAFixedColumnItsOwnColumn)
{
    stay(1, day(2024, 3, 6), day(2024, 3, 6), {{"Personen", "2"}, {"Datum", "1"}});
    const ResultTable table = list(dates(false, false));
    // Type columns stand between the two fixed ones, so equal captions are told apart by position
    // alone. Code that looks up a column by its caption would mix them up.
    EXPECT_EQ(captionsOf(table), (QStringList{"Datum", "Datum", "Personen", "Personen"}));
    EXPECT_EQ(linesOf(table), QStringList{"06.03.2024 | 1 | 2 | 3"});

    RecordingDocumentService documents;
    const QString group = QStringLiteral("Personen pro Tag (0)");
    // The type columns are written under numbers from left to right, so the type "Datum" becomes
    // PERSON1 and "Personen" PERSON2, apart from the fixed date and sum. The group name must be
    // the same here and in the lookups below.
    ResultPrinting::writeListVariables(documents, group, table);
    EXPECT_EQ(documents.groups[group]["SPPD.DATE"], QStringList{"06.03.2024"});
    EXPECT_EQ(documents.groups[group]["SPPD.PERSON1"], QStringList{"1"});
    EXPECT_EQ(documents.groups[group]["SPPD.PERSON2"], QStringList{"2"});
    EXPECT_EQ(documents.groups[group]["SPPD.PERSON_COUNT"], QStringList{"3"});
}

// TEST_P only registers a pattern; without an instantiation for the fixture none of the tests
// above would run.
BRELVO_INSTANTIATE_ENGINE_TESTS(PersonsPerDayTest);

} // namespace
