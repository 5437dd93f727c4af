/*
 * Checks the search for free periods of rental objects, which turns stored entries into the gaps
 * between them and gives each gap a row with object, arrival, departure, days and price. The tests
 * store price classes, objects and entries, run the search over January 2025 unless they pass
 * another period, and compare the cells as text. Price class 7 from the set-up is shared by them,
 * so a test that needs other classes takes other ids. Two static helpers, one for the gaps and one
 * for the price text, are also called directly.
 */
#include "reports/FreePeriodSearch.h"
#include "reports/ReportStatisticsFixture.h"

namespace {

const QString NoPriceClass = QStringLiteral("Keine aktive Preisklasse gefunden.");
// The price text of class 7, which is stored without a price of its own and so gets the amount the
// fixture sets by default.
const QString DayPrice = QStringLiteral("Tagespreis ->(85,00)");
// Column indexes from zero: object, arrival, departure, days, price.
const QList<int> AllColumns{0, 1, 2, 3, 4};

class FreePeriodSearchTest : public ReportStatisticsTest {
protected:
    // The free periods of January 2025 (or of the period given) with every column.
    ResultTable search(const QString &bookingFilter = QString(), const QString &from = day(2025, 1, 1),
                       const QString &to = day(2025, 1, 31))
    {
        FreePeriodSearch builder(*mainSql, DBAdapter::getInstance(), *globals);
        return builder.build({from, to, bookingFilter, QString(), AllColumns});
    }

    void addDayPriceObject(int id, const QString &name)
    {
        // In a price class record the first cell names the class, by id or by name, and the third
        // marks the standard one with "1".
        addObject(id, name, "4", priceClasses({{"7", "1", "1", "7"}}));
    }

    void SetUp() override
    {
        ReportStatisticsTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // Type "0" is the price per day. The class must be there before a search, as the objects
        // refer to it by its id.
        addPriceClass(7, "Tag", "0");
    }
};

TEST_P(FreePeriodSearchTest, AnObjectWithoutEntriesIsFreeThroughThePeriodAtTheFirstNightsPrice)
{
    addDayPriceObject(1, "Möwennest");
    const ResultTable table = search();
    ASSERT_EQ(table.columns.size(), 5);
    EXPECT_EQ(table.columns[1].caption, "Anreise");
    EXPECT_EQ(table.columns[1].alignment, SearchColumns::AlignCenter);
    EXPECT_EQ(table.columns[3].alignment, SearchColumns::AlignRight);
    EXPECT_EQ(table.columns[4].tag, 5);
    EXPECT_EQ(table.columns[4].width, 100);
    // Days are the difference of the two dates, so the 31 calendar days from the 1st to the 31st
    // give 30.
    EXPECT_EQ(cells(table), (QList<QStringList>{{"Möwennest", "01.01.2025", "31.01.2025", "30", DayPrice}}));
}

// One set of entries for a single object and the gaps expected from it. The rows leave out the
// object and the price, which are the same in all cases.
struct GapCase {
    const char *name;
    QList<std::array<int64_t, 3>> entries; // type, start, end
    int owner;                             // 0: all owners
    QList<QStringList> rows;               // Anreise, Abreise, Tage
    bool firstDayAfterLast = false;
};

// Seconds of a day in January 2025, with whole hours added: jan(10, 20) is the 10th at 20:00.
int64_t jan(int dayOfMonth, int hour = 0)
{
    return civilSecondsOf(QDate(2025, 1, dayOfMonth)) + hour * 3600;
}

const QList<GapCase> &gapCases()
{
    // Touching entries leave no row between them, and neither do the 20 hours from the 10th at
    // 0:00 to 20:00, being less than a day. An entry that crosses an end of the period cuts the
    // gap there: with stays until the 3rd and from the 29th, 29 - 3 = 26 days remain. Where
    // entries begin on the 1st and end on the 31st, as in the case of the types, there is no row
    // before the first or after the last.
    static const QList<GapCase> cases = {
        {"TouchingEntries",
         {{1, jan(5), jan(10)}, {1, jan(10), jan(20)}},
         0,
         {{"01.01.2025", "05.01.2025", "4"}, {"20.01.2025", "31.01.2025", "11"}}},
        {"AGapUnderADay",
         {{1, jan(5), jan(10)}, {1, jan(10, 20), jan(20)}},
         0,
         {{"01.01.2025", "05.01.2025", "4"}, {"20.01.2025", "31.01.2025", "11"}}},
        {"BothEndsOfThePeriod",
         {{1, civilSecondsOf(QDate(2024, 12, 28)), jan(3)}, {1, jan(29), civilSecondsOf(QDate(2025, 2, 2))}},
         0,
         {{"03.01.2025", "29.01.2025", "26"}}},
        // Read from around the period, bounded by the longest stay of each run.
        {"AStayReachingInFromTwoYearsBefore",
         {{1, civilSecondsOf(QDate(2023, 1, 1)), jan(7)}},
         0,
         {{"07.01.2025", "31.01.2025", "24"}}},
        {"EveryTypeOccupies",
         {{2, jan(1), jan(4)},
          {3, jan(6), jan(8)},
          {4, jan(10), jan(12)},
          {5, jan(14), jan(16)},
          {9, jan(18), jan(31)}},
         0,
         {{"04.01.2025", "06.01.2025", "2"},
          {"08.01.2025", "10.01.2025", "2"},
          {"12.01.2025", "14.01.2025", "2"},
          {"16.01.2025", "18.01.2025", "2"}}},
        // Entry 1 is recorded with owner 7, entry 2 with owner 0: only owner 7's occupies.
        {"OwnerMode",
         {{1, jan(5), jan(10)}, {1, jan(15), jan(20)}},
         7,
         {{"01.01.2025", "05.01.2025", "4"}, {"10.01.2025", "31.01.2025", "21"}}},
        {"AFirstDayAfterTheLast", {{1, jan(5), jan(10)}}, 0, {}, true},
    };
    return cases;
}

TEST_P(FreePeriodSearchTest, GapsBetweenTheEntries)
{
    addDayPriceObject(1, "Düne");
    // All cases run in one database and on one object, so a failed check must show which case it
    // belongs to.
    for (const GapCase &gap : gapCases()) {
        SCOPED_TRACE(gap.name);
        // Entries left from the case before would occupy days in this one and change its gaps.
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM a")));
        int index = 0;
        // The type is stored as a 64-bit number like the times beside it, and a braced list does
        // not accept the narrowing to int without the cast.
        for (const auto &[type, start, end] : gap.entries)
            addEntry({1, static_cast<int>(type), start, end, {}, {}, index++ == 0 ? 7 : 0});
        // The reversed period runs from the 31st to the 1st and must give no rows. Owner 0 passes
        // an empty filter, so the entries count whatever owner they have.
        const ResultTable table = gap.firstDayAfterLast ? search({}, day(2025, 1, 31), day(2025, 1, 1))
                                                        : search(gap.owner ? ownerFilter(gap.owner) : QString());
        QList<QStringList> shown;
        // Object and price are checked on each row here, and cells 1 to 3 are kept for the
        // comparison with the case.
        for (const QStringList &row : cells(table)) {
            EXPECT_EQ(row[0], "Düne");
            EXPECT_EQ(row[4], DayPrice);
            shown << row.mid(1, 3);
        }
        EXPECT_EQ(shown, gap.rows);
    }
}

// A 5.–25., B 8.–10. and C 14.–16. in 1.–31.: B and C lie inside A and free nothing.
TEST_P(FreePeriodSearchTest, EntriesInsideALongerOneFreeNothing)
{
    addDayPriceObject(1, "Düne");
    addEntry({1, 1, jan(5), jan(25)});
    addEntry({1, 1, jan(8), jan(10)});
    addEntry({1, 2, jan(14), jan(16)});
    // The second gap has to start at the latest end so far, the 25th, not at the end of the entry
    // read last. Going by the last one would free the 16th to the 31st, and the 10th to the 14th
    // between B and C.
    EXPECT_EQ(cells(search()), (QList<QStringList>{{"Düne", "01.01.2025", "05.01.2025", "4", DayPrice},
                                                   {"Düne", "25.01.2025", "31.01.2025", "6", DayPrice}}));
    // An entry that covers exactly the period leaves no gap, not even one of zero days.
    EXPECT_TRUE(FreePeriodSearch::freeDates({{jan(1), jan(31)}}, jan(1), jan(31)).isEmpty());
}

// The entries of all objects come in one statement, whatever the order they were stored in: those
// ending on the first day or starting on the last bound the gaps, those before or after the period
// and those of an object that is not in the table of rental objects leave them alone.
TEST_P(FreePeriodSearchTest, OneStatementForAllObjectsKeepsEveryObjectsGaps)
{
    addDayPriceObject(1, "Anker");
    addDayPriceObject(2, "Bucht");
    addEntry({2, 1, civilSecondsOf(QDate(2024, 12, 20)), jan(1)});
    addEntry({1, 1, jan(31), civilSecondsOf(QDate(2025, 2, 3))});
    // Object 9 was not added. Its entry fills the whole month, so if it were counted for another
    // object, that object would lose its rows.
    addEntry({9, 1, jan(1), jan(31)});
    addEntry({1, 2, jan(10), jan(12)});
    addEntry({2, 4, jan(5), jan(8)});
    addEntry({1, 1, civilSecondsOf(QDate(2024, 12, 1)), civilSecondsOf(QDate(2024, 12, 31))});
    addEntry({1, 1, civilSecondsOf(QDate(2025, 2, 2)), civilSecondsOf(QDate(2025, 2, 5))});
    QStringList bookingStatements;
    // Collects the statements that read the entries, recognised by the column name. The comparison
    // is case sensitive, so a statement writing the name in capitals would not be counted.
    mainSql->OnSelectComplete = [&bookingStatements](KxSQL *, const QString &text) {
        if (text.contains(QStringLiteral("start_date")))
            bookingStatements << text;
    };
    const QList<QStringList> rows = cells(search());
    // The callback holds a reference to the local list, so it is removed before the list goes out
    // of scope.
    mainSql->OnSelectComplete = nullptr;
    // The first object's last gap ends on the 31st, where an entry starts: 31 - 12 = 19 days. The
    // second object's first gap begins on the 1st, where one ends: 5 - 1 = 4 days.
    EXPECT_EQ(rows, (QList<QStringList>{{"Anker", "01.01.2025", "10.01.2025", "9", DayPrice},
                                        {"Anker", "12.01.2025", "31.01.2025", "19", DayPrice},
                                        {"Bucht", "01.01.2025", "05.01.2025", "4", DayPrice},
                                        {"Bucht", "08.01.2025", "31.01.2025", "23", DayPrice}}));
    // Two objects were searched, so reading the entries object by object would give more than one
    // statement.
    EXPECT_EQ(bookingStatements.size(), 1) << bookingStatements.join(u'\n').toStdString();
}

TEST_P(FreePeriodSearchTest, ThePriceTextFollowsThePriceType)
{
    const QStringList prefixes{"Tagespreis ->(", "Pauschalpreis ->(", "Tagespreis pro Person->(",
                               "Pauschalpreis pro Person->("};
    // Type 0 is class 7 from the set-up, so the loop adds types 1 to 3 as classes 8 to 10.
    for (int type = 1; type < 4; ++type)
        addPriceClass(7 + type, "Typ " + QString::number(type), QString::number(type));
    // Object 1 + type gets class 7 + type as its standard, so row number and price type agree
    // below.
    for (int type = 0; type < 4; ++type)
        addObject(1 + type, "Objekt " + QString::number(type), "4",
                  priceClasses({{QString::number(7 + type), "1", "1", QString::number(7 + type)}}));
    const QList<QStringList> rows = cells(search());
    ASSERT_EQ(rows.size(), 4);
    for (int type = 0; type < 4; ++type) {
        // For types 1 to 3 the search is checked by the wording alone; the full text with an
        // amount is compared for type 0 and in the direct calls.
        EXPECT_TRUE(rows[type][4].startsWith(prefixes[type])) << rows[type][4].toStdString();
        EXPECT_TRUE(rows[type][4].endsWith(u')'));
    }
    EXPECT_EQ(rows[0][4], DayPrice);
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(FreePeriodSearch::priceText(QString::number(type), "12,50"), prefixes[type] + "12,50)");
    // A type outside 0 to 3, or an empty one, gives an empty text rather than a default wording.
    EXPECT_EQ(FreePeriodSearch::priceText("4", "12,50"), "");
    EXPECT_EQ(FreePeriodSearch::priceText("", ""), "");
}

TEST_P(FreePeriodSearchTest, TheStandardPriceClassIsFoundByItsName)
{
    // The apostrophe in the name would end a quoted SQL text early if it were put into a statement
    // unescaped.
    addPriceClass(8, "Müller's Sommer", "0", "99,50");
    addObject(1, "Nach Name", "4", priceClasses({{"Müller's Sommer", "1", "1", "8"}}));
    // Several standard records: the last counts.
    addObject(2, "Zwei Standards", "4", priceClasses({{"Tag", "1", "1", "7"}, {"Müller's Sommer", "1", "1", "8"}}));
    const QList<QStringList> rows = cells(search());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][4], "Tagespreis ->(99,50)");
    // The second object lists class 7 at 85,00 first and class 8 at 99,50 last, both as standard,
    // so 99,50 shows that the later record won.
    EXPECT_EQ(rows[1][4], "Tagespreis ->(99,50)");
}

// Two outcomes are kept apart: the message means that no class id was found, an empty cell that an
// id was found but gave no price.
TEST_P(FreePeriodSearchTest, WithoutAStandardClassTheCellSaysSoAndAnUnknownIdLeavesItEmpty)
{
    // The only record has "0" in its third cell, so it is not a standard although class 7 exists.
    addObject(1, "Ohne Standard", "4", priceClasses({{"7", "1", "0", "7"}}));
    addObject(2, "Unbekannte Id", "4", priceClasses({{"4711", "1", "1", "4711"}}));
    // The first cell decides: "Winter" is looked up as a name and not found, and the 3 in the last
    // cell does not replace it. The number 4711 above is taken as an id as it stands.
    addObject(3, "Unbekannter Name", "4", priceClasses({{"Winter", "1", "1", "3"}}));
    addObject(4, "Ohne Liste", "4");
    // An unknown name leaves the id of the standard record before it.
    addObject(6, "Id vor Name", "4", priceClasses({{"7", "1", "1", "7"}, {"Winter", "1", "1", "3"}}));
    // A night outside every season of the class gives no price either.
    addDayPriceObject(5, "Außerhalb");
    // No object has entries, so each gives one row for the whole period. In January 2026 class 7
    // has no season, which empties the cells of the last two objects.
    const QList<QStringList> rows = cells(search({}, day(2026, 1, 1), day(2026, 1, 31)));
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0][4], NoPriceClass);
    EXPECT_EQ(rows[1][4], "");
    EXPECT_EQ(rows[2][4], NoPriceClass);
    EXPECT_EQ(rows[3][4], NoPriceClass);
    EXPECT_EQ(rows[4][4], "");
    EXPECT_EQ(rows[5][4], "");

    // The same objects in January 2025, where class 7 has a season.
    const QList<QStringList> priced = cells(search());
    // Both of the last rows now have a price, so their empty cells in 2026 came from the season
    // and not from a failed search for the class.
    ASSERT_EQ(priced.size(), 6);
    EXPECT_EQ(priced[4][4], DayPrice);
    EXPECT_EQ(priced[5][4], DayPrice);
}

TEST_P(FreePeriodSearchTest, OnlyTheCheckedColumnsInTheirOrder)
{
    addDayPriceObject(1, "Düne");
    FreePeriodSearch builder(*mainSql, DBAdapter::getInstance(), *globals);
    // The last list holds the column indexes, here days and price. The result has just these two,
    // so its own column 0 is the days.
    const ResultTable table = builder.build({day(2025, 1, 1), day(2025, 1, 31), {}, {}, {3, 4}});
    ASSERT_EQ(table.columns.size(), 2);
    EXPECT_EQ(table.columns[0].caption, "Tage");
    // The 30 days and the price of the first night are there even though neither date is shown.
    EXPECT_EQ(cells(table), (QList<QStringList>{{"30", DayPrice}}));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(FreePeriodSearchTest);

} // namespace
