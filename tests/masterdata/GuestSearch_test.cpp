/*
 * Tests the guest search in three layers: the SQL text built from the criteria, the birthday
 * window, and whole searches on filled tables. The statement test compares the text and also
 * executes it, so wording that an engine rejects is noticed. The search tests share seven guests
 * and six stays inserted by SetUp; their helper runs a search, keeps the result in found and
 * gathers what the hooks report in messages and counts.
 */
#include "GuestSearchTest.h"

#include "masterdata/GuestSearch.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- The statement ----

using GuestStatements = GuestSearchTest;

const QString Join = QStringLiteral(" LEFT JOIN a ON a.customer=cu.guest_id");
// Expected when both blocked and passengers are left off.
const QString Defaults = QStringLiteral(" WHERE cu.mail_merge !='1' AND cu.type_val != '1'");
const QString ZipMessage = QStringLiteral("Postleitzahl-Eingrenzung muss einen Anfangs- und Endbereich definieren.");
const QString CustomerMessage =
    QStringLiteral("Kundennummern-Eingrenzung muss einen Anfangs- und Endbereich definieren.");

// Join, condition and messages are compared in full, so even the blanks count.
struct StatementCase {
    const char *what;
    GuestSearchCriteria criteria;
    QString join;
    QString condition;
    QStringList messages;
};

// Switches off the default conditions, so that a case shows just the text of its own criterion.
// The dates from and to are 86399 seconds apart, one whole day without its closing midnight.
GuestSearchCriteria everyone(GuestSearchType type = GuestSearchType::All)
{
    GuestSearchCriteria criteria;
    criteria.blocked = true;
    criteria.passengers = true;
    criteria.type = type;
    criteria.now = 1000000000;
    criteria.from = 900000000;
    criteria.to = 900086399;
    return criteria;
}

GuestSearchCriteria zipRange(const QString &from, const QString &to, const QString &country)
{
    GuestSearchCriteria criteria = everyone();
    criteria.zipCode = true;
    criteria.zipFrom = from;
    criteria.zipTo = to;
    criteria.country = country;
    return criteria;
}

GuestSearchCriteria customerRange(const QString &from, const QString &to)
{
    GuestSearchCriteria criteria = everyone();
    criteria.customerId = true;
    criteria.customerFrom = from;
    criteria.customerTo = to;
    return criteria;
}

TEST_P(GuestStatements, FollowTheCriteriaAndRunOnTheEngine)
{
    GuestSearchCriteria state = everyone(GuestSearchType::State);
    state.state = "Stamm'gast";
    GuestSearchCriteria defaults;
    defaults.now = 1000000000;
    GuestSearchCriteria untilWithDefaults = defaults;
    // The number of months is not set here, so the expected text also fixes its default of twelve.
    untilWithDefaults.type = GuestSearchType::Until;
    GuestSearchCriteria untilThree = everyone(GuestSearchType::Until);
    untilThree.months = 3;
    // A month counts as 30 days or 2592000 seconds: twelve of them are 31104000, which leaves
    // 968896000.
    const QString monthsAgo = QString::number(1000000000 - 12 * 2592000);
    const QString created = " WHERE (cu.assignment_date>=900000000 AND cu.assignment_date<=900086399)";
    const QString changed = " WHERE (cu.last_changed>=900000000 AND cu.last_changed<=900086399)";
    // clang-format off
    const QList<StatementCase> cases = {
        {"defaults", defaults, "", Defaults, {}},
        {"all, blocked and fellow travellers", everyone(), "", "", {}},
        {"status", state, "", " WHERE cu.status='Stamm''gast'", {}},
        {"until, defaults", untilWithDefaults, Join,
         Defaults + " AND  ( a.start_date > " + monthsAgo + " AND a.end_date < 1000000000)", {}},
        {"until 3 months", untilThree, Join,
         " WHERE  ( a.start_date > " + QString::number(1000000000 - 3 * 2592000) + " AND a.end_date < 1000000000)", {}},
        {"longer", everyone(GuestSearchType::Longer), Join, " WHERE  ( a.start_date < " + monthsAgo + ")", {}},
        {"from till", everyone(GuestSearchType::FromTill), Join,
         " WHERE  ( a.start_date >= 900000000 AND end_date <= 900086399)", {}},
        {"without bookings", everyone(GuestSearchType::WithoutBookings), Join,
         " WHERE  ( a.assignment_id IS NULL OR a.assignment_id = 0 OR a.assignment_id = '0' )", {}},
        {"created", everyone(GuestSearchType::CreatedBetween), "", created, {}},
        {"changed", everyone(GuestSearchType::ChangedBetween), "", changed, {}},
        {"none ticked", everyone(GuestSearchType::None), "", "", {}},
        {"zip range", zipRange("10000", "19999", ""), "",
         " WHERE  ( cu.zip_code >= '10000' AND cu.zip_code <= '19999')", {}},
        {"zip range and country", zipRange("10000", "19999", "Côte d'Ivoire"), "",
         " WHERE  ( cu.zip_code >= '10000' AND cu.zip_code <= '19999') AND cu.country='Côte d''Ivoire'", {}},
        {"zip range without end", zipRange("10000", "", "Österreich"), "", "", {ZipMessage}},
        {"customer numbers", customerRange("5", "9"), "", " WHERE  ( cu.guest_id >= 5 AND cu.guest_id <= 9)", {}},
        {"customer number no number", customerRange("5", "x"), "", "", {CustomerMessage}},
        {"customer number empty", customerRange("", "9"), "", "", {CustomerMessage}},
    };
    // clang-format on
    const QString tail = " GROUP BY cu.guest_id,cu.name,cu.firstname,cu.zip_code,cu.city,cu.birthday,cu.passengers,"
                         "cu.type_val ORDER BY cu.name";
    // A range with an end that is missing or not numeric gives a message and no condition at all;
    // for the zip range even the country given with it is dropped.
    for (const StatementCase &test : cases) {
        SCOPED_TRACE(test.what);
        const GuestStatement statement = guestStatement(test.criteria, *mainSql, DBAdapter::getInstance());
        EXPECT_EQ(statement.join, test.join);
        EXPECT_EQ(statement.condition, test.condition);
        EXPECT_EQ(statement.messages, test.messages);
        EXPECT_EQ(statement.whereText(DBAdapter::getInstance()), test.join + test.condition + tail);
        EXPECT_TRUE(mainSql->Select("cu", "cu.name", statement.whereText(DBAdapter::getInstance())));
    }
    EXPECT_THAT(mainErrors.tags(), IsEmpty());
}

// ---- The birthday window ----

TEST(BirthdayWindow, ComparesMonthAndDayAlsoOverNewYear)
{
    const BirthdayWindow summer{{6, 28}, {7, 3}};
    // The start lies after the end, so the window runs over New Year: 30 December is inside
    // because it follows the start, 2 January because it precedes the end, and 30 June does
    // neither.
    const BirthdayWindow newYear{{12, 28}, {1, 3}};
    struct Case {
        BirthdayWindow window;
        MonthDay birthday;
        bool inside;
    };
    // Both ends belong to the window; the day before the start and the day after the end do not.
    const Case cases[] = {
        {summer, {6, 28}, true},   {summer, {6, 30}, true},   {summer, {7, 3}, true},    {summer, {7, 4}, false},
        {summer, {6, 27}, false},  {summer, {12, 30}, false}, {newYear, {12, 28}, true}, {newYear, {12, 30}, true},
        {newYear, {1, 2}, true},   {newYear, {1, 3}, true},   {newYear, {1, 4}, false},  {newYear, {12, 27}, false},
        {newYear, {6, 30}, false},
    };
    for (const Case &test : cases)
        EXPECT_EQ(test.window.contains(test.birthday), test.inside) << test.birthday.day << "." << test.birthday.month;
}

TEST(BirthdayWindow, ReadsDayAndMonthOfTheStoredText)
{
    const auto read = [](const QString &text) {
        const std::optional<MonthDay> date = birthdayOf(text);
        // The month comes first here, so "2.1." reads as "1/2", which also shows that the year may
        // be missing.
        return date ? QStringLiteral("%1/%2").arg(date->month).arg(date->day) : QStringLiteral("none");
    };
    EXPECT_EQ(read("30.12.1970"), "12/30");
    EXPECT_EQ(read("2.1."), "1/2");
    EXPECT_EQ(read(""), "none");
    EXPECT_EQ(read("30121970"), "none");
    EXPECT_EQ(read("xx.12.1970"), "none");
    EXPECT_EQ(read("30.Dez"), "none");
}

// ---- The search on the engines ----

class GuestSearches : public GuestSearchTest {
protected:
    void SetUp() override
    {
        GuestSearchTest::SetUp();
        // A skip or failure in the base ends just that function, so without this check the inserts
        // would go on without a usable database.
        if (IsSkipped() || HasFailure())
            return;
        // Seen from 12.12.2026, Alt stayed more than twelve months ago, Neu within them, and
        // Laufend is there until 20 December. Beides has one stay on each side of the limit;
        // Interessent and Mitreisender have none.
        add(1, "Alt", "20000", "30.12.1970", "0", "0", "", QDate(2026, 3, 1), QDate(2026, 4, 1));
        add(2, "Neu", "1234", "02.01.1980", "0", "0", "7", QDate(2026, 3, 31), QDate(2026, 2, 28));
        add(3, "Laufend", "9", "04.01.1990");
        add(4, "Beides", "15000", "", "0", "0", "", QDate(2026, 4, 1), QDate(2026, 3, 1));
        add(5, "Interessent", "10000", "xx.12.1970", "0", "0", "", QDate(2026, 2, 28));
        add(6, "Gesperrt", "12000", "29.12.1960", "1");
        // Blocked and a fellow traveller at once, so a search needs both flags to return it by
        // itself. It can also come in through guest 2, whose passengers name it.
        add(7, "Mitreisender", "16000", "31.12.2000", "1", "1");
        stay(1, 1, at(2024, 6, 1), at(2024, 6, 8));
        stay(2, 2, at(2026, 5, 1), at(2026, 5, 8));
        stay(3, 3, at(2026, 12, 10), at(2026, 12, 20));
        stay(4, 4, at(2024, 1, 1), at(2024, 1, 8));
        stay(5, 4, at(2026, 6, 1), at(2026, 6, 8));
        stay(6, 6, at(2026, 6, 1), at(2026, 6, 8));
    }

    GuestSearchCriteria criteria(GuestSearchType type)
    {
        GuestSearchCriteria criteria;
        criteria.type = type;
        criteria.now = now();
        return criteria;
    }

    QStringList names(const GuestSearchCriteria &criteria, const std::optional<BirthdayWindow> &window = {})
    {
        // The result in found is replaced by each run, whereas messages and counts add up over the
        // runs of a test.
        found = GuestSearch(*mainSql, DBAdapter::getInstance()).run(criteria, window, hooks());
        QStringList names;
        for (const FoundGuest &guest : std::as_const(found))
            names << guest.name;
        return names;
    }

    GuestSearch::Hooks hooks()
    {
        GuestSearch::Hooks hooks;
        hooks.message = [this](const QString &text) { messages << text; };
        hooks.found = [this](const FoundGuest &, int count) { counts << count; };
        return hooks;
    }

    QList<FoundGuest> found;
    QStringList messages;
    QList<int> counts;
};

TEST_P(GuestSearches, StaysOfTheLastMonthsOnlyWhenEnded)
{
    // A stay that is still going on does not count.
    EXPECT_THAT(names(criteria(GuestSearchType::Until)), ElementsAre("Beides", "Neu"));
    // The hook gets the number of guests found so far, the current one included.
    EXPECT_THAT(counts, ElementsAre(1, 2));
}

TEST_P(GuestSearches, StaysLongerAgoAlsoWithALaterStay)
{
    // The older stay of Beides is enough; its stay in June 2026 does not take it off the list.
    EXPECT_THAT(names(criteria(GuestSearchType::Longer)), ElementsAre("Alt", "Beides"));
}

TEST_P(GuestSearches, WithoutBookingsListsTheInterestedOnly)
{
    EXPECT_THAT(names(criteria(GuestSearchType::WithoutBookings)), ElementsAre("Interessent"));
    GuestSearchCriteria blocked = criteria(GuestSearchType::WithoutBookings);
    // Mitreisender has no stay either, but the default conditions hold it back twice, so both
    // flags have to be set.
    blocked.blocked = true;
    blocked.passengers = true;
    EXPECT_THAT(names(blocked), ElementsAre("Interessent", "Mitreisender"));
}

TEST_P(GuestSearches, CreatedAndChangedBetweenTwoWholeDays)
{
    GuestSearchCriteria created = criteria(GuestSearchType::CreatedBetween);
    created.from = at(2026, 3, 1);
    // Guests are created at noon, so the end has to be the last second of the day: with midnight,
    // Neu of 31 March would be lost.
    created.to = civilSecondsOf(QDate(2026, 3, 31), QTime(23, 59, 59));
    EXPECT_THAT(names(created), ElementsAre("Alt", "Neu"));
    GuestSearchCriteria changed = created;
    changed.type = GuestSearchType::ChangedBetween;
    EXPECT_THAT(names(changed), ElementsAre("Beides"));
}

TEST_P(GuestSearches, FromTillListsStaysInsideThePeriod)
{
    GuestSearchCriteria period = criteria(GuestSearchType::FromTill);
    period.from = at(2026, 5, 1);
    // Gesperrt stayed in the same June week as Beides, but is left out as blocked.
    period.to = civilSecondsOf(QDate(2026, 6, 8), QTime(23, 59, 59));
    EXPECT_THAT(names(period), ElementsAre("Beides", "Neu"));
}

TEST_P(GuestSearches, ZipRangesCompareTextsAndTakeTheCountryAlong)
{
    GuestSearchCriteria zip = criteria(GuestSearchType::All);
    zip.zipCode = true;
    zip.zipFrom = "10000";
    zip.zipTo = "19999";
    // Zip codes compare as texts: "1234" lies between "10000" and "19999" because its second
    // character 2 lies between 0 and 9.
    EXPECT_THAT(names(zip), ElementsAre("Beides", "Interessent", "Neu"));
    zip.country = "Schweiz";
    EXPECT_THAT(names(zip), IsEmpty());
    zip.zipTo.clear();
    // The country is still "Schweiz", yet all five unblocked main guests come back: an incomplete
    // range drops the country too.
    EXPECT_THAT(names(zip), ElementsAre("Alt", "Beides", "Interessent", "Laufend", "Neu"));
    EXPECT_THAT(messages, ElementsAre(ZipMessage));
}

TEST_P(GuestSearches, AStatusWithAnApostropheIsAText)
{
    GuestSearchCriteria state = criteria(GuestSearchType::State);
    state.state = "Stamm'gast";
    EXPECT_THAT(names(state), IsEmpty());
    state.state = "Stammgast";
    // Five of the seven, since the default conditions leave out Gesperrt and Mitreisender.
    EXPECT_EQ(names(state).size(), 5);
    EXPECT_THAT(mainErrors.tags(), IsEmpty());
}

TEST_P(GuestSearches, CustomerNumbersThatAreNoNumbersGiveTheMessageAndNoCondition)
{
    GuestSearchCriteria range = criteria(GuestSearchType::All);
    range.customerId = true;
    range.customerFrom = "2";
    range.customerTo = "4";
    EXPECT_THAT(names(range), ElementsAre("Beides", "Laufend", "Neu"));
    range.customerTo = "x";
    EXPECT_EQ(names(range).size(), 5);
    EXPECT_THAT(messages, ElementsAre(CustomerMessage));
}

TEST_P(GuestSearches, ABlockedFellowTravellerIsAddedTicked)
{
    GuestSearchCriteria until = criteria(GuestSearchType::Until);
    until.passengers = true;
    // Mitreisender is blocked and has no stay; it comes in through the passengers of Neu and
    // stands behind the guests sorted by name.
    EXPECT_THAT(names(until), ElementsAre("Beides", "Neu", "Mitreisender"));
    EXPECT_EQ(found[1], (FoundGuest{"Neu", "Vorname 2", "1234", "Ort 2", "2", "G*", true}));
    EXPECT_EQ(found[2], (FoundGuest{"Mitreisender", "Vorname 7", "16000", "Ort 7", "7", "M", true}));
    EXPECT_THAT(counts, ElementsAre(1, 2, 3));
}

TEST_P(GuestSearches, BirthdaysOverNewYearWithAFellowTravellerUnticked)
{
    GuestSearchCriteria all = criteria(GuestSearchType::All);
    all.passengers = true;
    const BirthdayWindow window{{12, 28}, {1, 3}};
    // Laufend, born on 4 January, misses the window by one day; Beides has no birthday and that of
    // Interessent cannot be read.
    EXPECT_THAT(names(all, window), ElementsAre("Alt", "Neu", "Mitreisender"));
    EXPECT_EQ(found[0].mark, "30.12.1970");
    EXPECT_EQ(found[1].mark, "02.01.1980");
    // With a window the mark holds the birthday, and the fellow traveller comes unticked, unlike
    // in the search without one above.
    EXPECT_EQ(found[2], (FoundGuest{"Mitreisender", "Vorname 7", "16000", "Ort 7", "7", "31.12.2000", false}));
    EXPECT_THAT(counts, ElementsAre(1, 2, 3));
}

// GoogleTest runs the bodies of TEST_P only for suites that are instantiated.
BRELVO_INSTANTIATE_ENGINE_TESTS(GuestStatements);
BRELVO_INSTANTIATE_ENGINE_TESTS(GuestSearches);

} // namespace
