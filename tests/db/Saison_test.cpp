/*
 * Checks how seasons are kept in a list: closing the gaps of a year, sorting, copying a season to
 * another year, lookups and removal. Times are whole seconds since 1970 counted from calendar
 * dates, with the end of a season as its last second. Seasons are built by one helper, handed to a
 * list, changed by the call under test and read back as plain rows, which compare by value and in
 * list order. The ids are not part of a row, so tests that care about them check them separately.
 * The two parameterized suites take their rules from the case tables below them.
 */
#include "db/Saison.h"
#include "platform/CivilTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Computed here rather than through civilSecondsOf: the case tables are built before that
// unit's own constants are.
int64_t at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // The difference of two Julian day numbers counts calendar days, so no time zone or clock
    // change enters: at(2025, 1, 1) is 20089 * 86400 = 1735689600. The date must exist, since an
    // invalid QDate has no usable day number.
    const int64_t days = QDate(year, month, day).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// The compared part of a season, as a value that outlives changes to the list. The id is left out,
// so equal rows do not prove equal ids.
struct Row {
    QString name;
    int64_t start;
    int64_t end;
    bool special;

    // Used by the gmock matchers; being defaulted, it takes in a field added later without further
    // change.
    bool operator==(const Row &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row. A
// failure then shows dates instead of second counts; small starts such as 5 appear as moments of 1
// January 1970.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name.toStdString() << ' ' << civilDateTime(row.start).toString(Qt::ISODate).toStdString() << " - "
         << civilDateTime(row.end).toString(Qt::ISODate).toStdString() << (row.special ? " special" : "");
}

// The defaults match what the constructor leaves: end 0, not special, id -1.
std::unique_ptr<TSaison> season(const QString &name, int64_t start, int64_t end = 0, bool special = false, int id = -1)
{
    auto made = std::make_unique<TSaison>(name, start);
    made->end = end;
    made->special = special;
    made->id = id;
    return made;
}

std::vector<Row> rowsOf(const TSaisonList &list)
{
    std::vector<Row> rows;
    for (int i = 0; i < list.getCount(); ++i) {
        const TSaison &s = *list.getSaison(i);
        rows.push_back({s.name, s.start, s.end, s.special});
    }
    return rows;
}

TEST(TSaison, ConstructorsLeaveTheSeasonUnstored)
{
    const TSaison named("Sommer", 100);
    EXPECT_EQ(named.name, "Sommer");
    EXPECT_EQ(named.start, 100);
    EXPECT_EQ(named.end, 0);
    EXPECT_FALSE(named.special);
    EXPECT_EQ(named.id, -1);
    EXPECT_EQ(TSaison().id, -1);
}

// The title becomes part of the test's name, so it must be unique in its suite and hold no spaces
// or punctuation.
struct NormalizeCase {
    const char *title;
    std::vector<Row> seasons; // in list order; ends before normalizing are arbitrary
    std::vector<Row> expected;
};

class NormalizeYear : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeYear, ClosesTheGapsOfTheNormalSeasons)
{
    TSaisonList list;
    for (const Row &row : GetParam().seasons)
        list.addSaison(season(row.name, row.start, row.end, row.special));
    list.normalizeYear(2025);
    EXPECT_THAT(rowsOf(list), ElementsAreArray(GetParam().expected));
}

const Row Spring{"Frühling", at(2025, 3, 1), 0, false};
// The ends 5 and 9 lie far before the starts, so a case passes only if normalizing computes the
// end anew instead of keeping it.
const Row Summer{"Sommer", at(2025, 6, 1), 5, false};
const Row Autumn{"Herbst", at(2025, 10, 1), 9, false};
const Row July{"Juli", at(2025, 7, 15), at(2025, 7, 31, 23, 59, 59), true};
const Row OtherYear{"Winter", at(2024, 11, 1), at(2024, 12, 31), false};

// The first normal season is pulled back to 1 January, the last runs to 31 December 23:59:59, and
// the others end one second before the next start. A special season counts as such a next start
// but keeps its own times: July starts on the 15th, so Sommer ends on 14 July 23:59:59. August and
// September then stay uncovered, because Herbst keeps its start of 1 October.
INSTANTIATE_TEST_SUITE_P(
    Seasons, NormalizeYear,
    ::testing::Values(
        NormalizeCase{"ThreeNormalSeasonsInAnyOrder",
                      {Autumn, Spring, Summer},
                      {{"Frühling", at(2025, 1, 1), at(2025, 5, 31, 23, 59, 59), false},
                       {"Sommer", at(2025, 6, 1), at(2025, 9, 30, 23, 59, 59), false},
                       {"Herbst", at(2025, 10, 1), at(2025, 12, 31, 23, 59, 59), false}}},
        NormalizeCase{"ASpecialSeasonFrom15July",
                      {Summer, July, Autumn, Spring},
                      {{"Frühling", at(2025, 1, 1), at(2025, 5, 31, 23, 59, 59), false},
                       {"Sommer", at(2025, 6, 1), at(2025, 7, 14, 23, 59, 59), false},
                       July,
                       {"Herbst", at(2025, 10, 1), at(2025, 12, 31, 23, 59, 59), false}}},
        NormalizeCase{"SpecialSeasonsOnlyAreOnlySorted",
                      {July, {"Ostern", at(2025, 4, 18), at(2025, 4, 21), true}},
                      {{"Ostern", at(2025, 4, 18), at(2025, 4, 21), true}, July}},
        NormalizeCase{"OneSeasonTakesTheWholeYearAndOtherYearsStay",
                      {Summer, OtherYear},
                      {OtherYear, {"Sommer", at(2025, 1, 1), at(2025, 12, 31, 23, 59, 59), false}}}),
    [](const auto &info) { return std::string(info.param.title); });

// Exchanging A with x1 already gives the expected order 1, 3, 5, 5, which leaves B before A
// although A was added first. A stable sort would fail here.
TEST(TSaisonList, SortExchangesContentsAndKeepsThePlaces)
{
    TSaisonList list;
    list.addSaison(season("A", 5, 50, false, 11));
    list.addSaison(season("x3", 3, 30, true, 12));
    list.addSaison(season("B", 5, 51, false, 13));
    list.addSaison(season("x1", 1, 10, false, 14));
    std::vector<const TSaison *> places;
    for (int i = 0; i < list.getCount(); ++i)
        places.push_back(list.getSaison(i));

    list.sortByStart();

    EXPECT_THAT(rowsOf(list), ElementsAre(Row{"x1", 1, 10, false}, Row{"x3", 3, 30, true}, Row{"B", 5, 51, false},
                                          Row{"A", 5, 50, false}));
    std::vector<int> ids;
    for (int i = 0; i < list.getCount(); ++i) {
        // The objects stay where they are and only their contents move, ids included. A pointer
        // taken before the sort remains valid but may show another season afterwards.
        EXPECT_EQ(list.getSaison(i), places[i]) << "place " << i;
        ids.push_back(list.getSaison(i)->id);
    }
    EXPECT_THAT(ids, ElementsAre(14, 12, 13, 11));
}

// The copy is read only when copied is true, so refused cases leave it empty.
struct CopyCase {
    const char *title;
    Row source;
    int year;
    std::vector<Row> present; // seasons of the list before the copy
    bool copied;
    Row copy; // the appended season when copied
};

class CopyToYear : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyToYear, AppendsTheMovedSeasonOrRefuses)
{
    const CopyCase &c = GetParam();
    TSaisonList list;
    for (const Row &row : c.present)
        list.addSaison(season(row.name, row.start, row.end, row.special, 7));
    // The ids 7 and 42 differ from the 0 expected of a copy, so an id carried over from the source
    // or a neighbour would show.
    const auto source = season(c.source.name, c.source.start, c.source.end, c.source.special, 42);

    EXPECT_EQ(list.copyToYear(*source, c.year), c.copied);

    std::vector<Row> expected = c.present;
    if (c.copied) {
        expected.push_back(c.copy);
        // Read only after a successful copy: with a refused one the list may be empty, and the
        // index would be -1.
        EXPECT_EQ(list.getSaison(list.getCount() - 1)->id, 0);
    }
    // A refusal must leave the list as it was, and a copy goes to the end without sorting.
    EXPECT_THAT(rowsOf(list), ElementsAreArray(expected));
    EXPECT_EQ(source->id, 42);
}

const Row LeapDay{"Schalttag", at(2024, 2, 29), at(2024, 3, 10, 23, 59, 59), false};
const Row Main2025{"Haupt", at(2025, 5, 1), at(2025, 8, 31, 23, 59, 59), false};

// A copy is refused when its start or end does not exist in its new year, when a season of either
// kind has the same name in the target year, or when a normal season would share its start with
// another normal one. The end keeps its distance in years: 20 December 2025 to 6 January 2026
// copied to 2026 ends on 6 January 2027. Hence the last case fails although 2028 is a leap year,
// as its end would be 29 February 2029.
INSTANTIATE_TEST_SUITE_P(
    Seasons, CopyToYear,
    ::testing::Values(
        CopyCase{"TimesOfDayBecomeMidnight",
                 Main2025, 2026, {}, true, {"Haupt", at(2026, 5, 1), at(2026, 8, 31), false}},
        CopyCase{"LeapDayIntoACommonYear", LeapDay, 2025, {}, false, {}},
        CopyCase{"LeapDayIntoALeapYear", LeapDay, 2028, {}, true, {"Schalttag", at(2028, 2, 29), at(2028, 3, 10), false}},
        CopyCase{"NormalSeasonOnAStartTaken",
                 Main2025, 2026, {{"Andere", at(2026, 5, 1), 0, false}}, false, {}},
        CopyCase{"NormalSeasonOnTheStartOfASpecialOne",
                 Main2025, 2026, {{"Andere", at(2026, 5, 1), 0, true}}, true,
                 {"Haupt", at(2026, 5, 1), at(2026, 8, 31), false}},
        CopyCase{"SpecialSeasonOnAStartTaken",
                 {"Ostern", at(2025, 4, 18), at(2025, 4, 21), true}, 2026,
                 {{"Andere", at(2026, 4, 18), 0, false}}, true, {"Ostern", at(2026, 4, 18), at(2026, 4, 21), true}},
        CopyCase{"NameTakenByASpecialSeason",
                 Main2025, 2026, {{"Haupt", at(2026, 7, 1), 0, true}}, false, {}},
        CopyCase{"NameTakenInAnotherYearOnly",
                 Main2025, 2026, {{"Haupt", at(2027, 7, 1), 0, false}}, true,
                 {"Haupt", at(2026, 5, 1), at(2026, 8, 31), false}},
        CopyCase{"NameDifferingInCase",
                 Main2025, 2026, {{"haupt", at(2026, 7, 1), 0, false}}, true,
                 {"Haupt", at(2026, 5, 1), at(2026, 8, 31), false}},
        CopyCase{"ChristmasToEpiphanyKeepsItsSpan",
                 {"Weihnachten", at(2025, 12, 20), at(2026, 1, 6, 23, 59, 59), true}, 2026, {}, true,
                 {"Weihnachten", at(2026, 12, 20), at(2027, 1, 6), true}},
        CopyCase{"LeapDayEndCheckedInItsOwnYear",
                 {"Winter", at(2027, 12, 1), at(2028, 2, 29), true}, 2028, {}, false, {}}),
    [](const auto &info) { return std::string(info.param.title); });

// The two seasons without an end still count for 2025, so the year is taken from the start. Only
// the lookup by start skips special seasons; the name lookup and the total include them.
TEST(TSaisonList, CountsAndLookupsBySeasonKind)
{
    TSaisonList list;
    list.addSaison(season("Haupt", at(2025, 1, 1)));
    list.addSaison(season("Ostern", at(2025, 4, 18), 0, true));
    list.addSaison(season("Neben", at(2026, 1, 1)));

    EXPECT_TRUE(list.existsStartInYear(2025, at(2025, 1, 1)));
    EXPECT_FALSE(list.existsStartInYear(2025, at(2025, 4, 18))) << "special seasons are ignored";
    EXPECT_FALSE(list.existsStartInYear(2026, at(2025, 1, 1)));
    EXPECT_TRUE(list.existsNameInYear("Ostern", 2025));
    EXPECT_FALSE(list.existsNameInYear("ostern", 2025));
    EXPECT_FALSE(list.existsNameInYear("Ostern", 2026));
    EXPECT_EQ(list.countInYear(2025), 2);
    EXPECT_EQ(list.countSpecialInYear(2025), 1);
    EXPECT_EQ(list.countSpecialInYear(2026), 0);
}

TEST(TSaisonList, RemoveTakesOnlyASeasonOfTheList)
{
    TSaisonList list;
    list.addSaison(season("A", 1));
    list.addSaison(season("B", 2));
    list.addSaison(season("C", 3));
    // Equal in name and start to the second season, yet not removed: the list goes by the object's
    // address, not its contents.
    const TSaison stranger("B", 2);

    EXPECT_FALSE(list.removeSaison(&stranger));
    EXPECT_EQ(list.getCount(), 3);
    EXPECT_TRUE(list.removeSaison(list.getSaison(1)));
    EXPECT_THAT(rowsOf(list), ElementsAre(Row{"A", 1, 0, false}, Row{"C", 3, 0, false}));
}

} // namespace
