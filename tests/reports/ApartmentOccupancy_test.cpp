#include "reports/ApartmentOccupancy.h"
#include "reports/ReportStatisticsFixture.h"

namespace {

const QStringList Captions{"Vermietobjekt",     "Suchzeitraum", "Buchungen",       "Reservierungen",
                           "Stornos",           "Sperrungen",   "Kontingente",     "Frei",
                           "zeitl. Auslastung", "Personen",     "pers. Auslastung"};
const QList<int> AllColumns{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

int64_t march(int dayOfMonth)
{
    return civilSecondsOf(QDate(2025, 3, dayOfMonth));
}

class ApartmentOccupancyTest : public ReportStatisticsTest {
protected:
    // March 2025 (30 days), the default company.
    ResultTable occupancy(const QString &from = day(2025, 3, 1), const QString &to = day(2025, 3, 31),
                          const QList<int> &columns = AllColumns)
    {
        ApartmentOccupancy builder(*mainSql, DBAdapter::getInstance(), [this] { ++eventsLetThrough; });
        return builder.build({from, to, QString(), QString(), companyFilter(QString()), columns});
    }

    static QStringList captions(const ResultTable &table)
    {
        QStringList texts;
        for (const ResultColumn &column : table.columns)
            texts << column.caption;
        return texts;
    }

    // The example object: a booking, a reservation reaching in from February, a block reaching
    // out into April.
    void addExample(int id, const QString &name, const QString &capacity = "4")
    {
        addObject(id, name, capacity);
        addEntry({id, 1, march(3), march(10), persons({{"Erwachsene", "2"}})});
        addEntry({id, 2, civilSecondsOf(QDate(2025, 2, 28)), march(5), persons({{"Erwachsene", "1"}, {"Kind", "1"}})});
        addEntry({id, 4, march(25), civilSecondsOf(QDate(2025, 4, 5))});
    }

    int eventsLetThrough = 0;
};

TEST_P(ApartmentOccupancyTest, CountsTheNightsAndPersonsOfEachEntryType)
{
    addExample(1, "Möwennest");
    const ResultTable table = occupancy();
    EXPECT_EQ(captions(table), (QStringList{"Vermietobjekt", "Suchzeitraum", "Buchungen", "Reservierungen", "Stornos",
                                            "Sperrungen", "Kontingente", "Frei", "zeitl. Auslastung", "Erwachsene",
                                            "Kind", "Personen", "pers. Auslastung"}));
    EXPECT_EQ(cells(table), (QList<QStringList>{{"Möwennest", "30", "7", "4", "0", "6", "0", "13", "56,67 %", "18", "4",
                                                 "22", "18,33 %"}}));
    const QList<int> alignments{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0};
    for (int column = 0; column < table.columns.size(); ++column) {
        EXPECT_EQ(table.columns[column].alignment, alignments[column]) << column;
        EXPECT_EQ(table.columns[column].tag, 9);
        EXPECT_EQ(table.columns[column].width, 100);
    }
    // Once after the person types, once before the objects, once per object.
    EXPECT_EQ(eventsLetThrough, 3);
}

struct OccupancyCase {
    const char *name;
    QList<int> columns;
    QList<QStringList> rows;
};

TEST_P(ApartmentOccupancyTest, EdgeCases)
{
    // A period of 0 days: nothing free, both utilisations 100.
    addObject(1, "A Nullzeitraum", "4");
    addEntry({1, 1, march(1), march(5), persons({{"Erwachsene", "2"}})});
    // Capacity 0 or none: the person utilisation is 100 whatever the entries.
    addObject(2, "B ohne Kapazität", "0");
    addEntry({2, 1, march(1), march(3), persons({{"Erwachsene", "1"}})});
    addObject(3, "C leer", "");
    // Type 9 counts in no type column but takes the nights and adds its persons.
    addObject(4, "D Typ 9", "2");
    addEntry({4, 9, march(2), march(5), persons({{"Erwachsene", "2"}})});
    // A person type only another company's entry has: a column all the same, with 0.
    addObject(5, "E Firma", "2");
    addEntry({5, 1, march(2), march(4), persons({{"Hund", "1"}}), otherCompany});
    // Two objects of one name: one row, with the values of the later one by id.
    addObject(6, "F doppelt", "2");
    addEntry({6, 1, march(1), march(11), persons({{"Erwachsene", "2"}})});
    addObject(7, "F doppelt", "1");
    addEntry({7, 5, march(1), march(2), persons({{"Erwachsene", "1"}}), defaultCompany});

    const QList<QStringList> month = cells(occupancy());
    const QList<QStringList> expected{
        {"A Nullzeitraum", "30", "4", "0", "0", "0", "0", "26", "13,33 %", "8", "0", "8", "06,67 %"},
        {"B ohne Kapazität", "30", "2", "0", "0", "0", "0", "28", "06,67 %", "2", "0", "2", "100,00 %"},
        {"C leer", "30", "0", "0", "0", "0", "0", "30", "00,00 %", "0", "0", "0", "100,00 %"},
        {"D Typ 9", "30", "0", "0", "0", "0", "0", "27", "10,00 %", "6", "0", "6", "10,00 %"},
        {"E Firma", "30", "0", "0", "0", "0", "0", "30", "00,00 %", "0", "0", "0", "00,00 %"},
        {"F doppelt", "30", "0", "0", "1", "0", "0", "29", "03,33 %", "1", "0", "1", "03,33 %"}};
    EXPECT_EQ(month, expected);

    const QList<QStringList> zeroDays = cells(occupancy(day(2025, 3, 2), day(2025, 3, 2), {0, 1, 7, 8, 10}));
    ASSERT_EQ(zeroDays.size(), 6);
    EXPECT_EQ(zeroDays[0], (QStringList{"A Nullzeitraum", "0", "0", "100,00 %", "0", "0", "100,00 %"}));
}

// The entries of all objects come in one statement, whatever the order they were stored in: those
// ending on the first day or starting on the last count no night, those before or after the period
// none at all, one spanning it every night; an object that is not in the table of rental objects
// only gives its person type a column.
TEST_P(ApartmentOccupancyTest, OneStatementForAllObjectsKeepsEveryObjectsFigures)
{
    addObject(1, "Anker", "2");
    addObject(2, "Bucht", "2");
    addObject(3, "Cove", "4");
    addEntry({2, 1, civilSecondsOf(QDate(2025, 2, 20)), march(1), persons({{"Erwachsene", "1"}})});
    addEntry({1, 1, march(31), civilSecondsOf(QDate(2025, 4, 3)), persons({{"Erwachsene", "2"}})});
    addEntry({9, 1, march(1), march(20), persons({{"Katze", "1"}})});
    addEntry({1, 4, march(10), march(12)});
    addEntry({2, 1, march(5), march(8), persons({{"Erwachsene", "2"}})});
    addEntry(
        {3, 2, civilSecondsOf(QDate(2025, 2, 1)), civilSecondsOf(QDate(2025, 4, 30)), persons({{"Erwachsene", "1"}})});
    addEntry(
        {1, 1, civilSecondsOf(QDate(2025, 2, 27)), civilSecondsOf(QDate(2025, 2, 28)), persons({{"Erwachsene", "2"}})});
    addEntry(
        {1, 1, civilSecondsOf(QDate(2025, 4, 1)), civilSecondsOf(QDate(2025, 4, 2)), persons({{"Erwachsene", "2"}})});
    addEntry({2, 2, march(20), march(20), persons({{"Erwachsene", "3"}})});
    int statements = 0;
    mainSql->OnSelectComplete = [&statements](KxSQL *, const QString &) { ++statements; };
    const QList<QStringList> rows = cells(occupancy());
    mainSql->OnSelectComplete = nullptr;
    EXPECT_EQ(rows, (QList<QStringList>{
                        {"Anker", "30", "0", "0", "0", "2", "0", "28", "06,67 %", "0", "0", "0", "00,00 %"},
                        {"Bucht", "30", "3", "0", "0", "0", "0", "27", "10,00 %", "6", "0", "6", "10,00 %"},
                        {"Cove", "30", "0", "30", "0", "0", "0", "0", "100,00 %", "30", "0", "30", "25,00 %"}}));
    // The person types, the rental objects and the entries.
    EXPECT_EQ(statements, 3);
}

// The entries are read from around the period, bounded by the longest stay, read again on every
// run: a stay of two years reaching into the period counts all the same, one that ended before it
// does not, and a longer one stored between two runs counts on the second.
TEST_P(ApartmentOccupancyTest, AStayReachingInFromLongBeforeCounts)
{
    addObject(1, "Anker", "2");
    addObject(2, "Bucht", "2");
    addEntry({1, 1, civilSecondsOf(QDate(2023, 1, 1)), march(10), persons({{"Erwachsene", "1"}})});
    addEntry(
        {1, 2, civilSecondsOf(QDate(2024, 6, 1)), civilSecondsOf(QDate(2024, 6, 20)), persons({{"Erwachsene", "2"}})});
    addEntry({1, 2, march(20), march(22), persons({{"Erwachsene", "2"}})});
    const QStringList anchor{"Anker", "30", "9", "2", "0", "0", "0", "19", "36,67 %", "13", "13", "21,67 %"};
    EXPECT_EQ(
        cells(occupancy()),
        (QList<QStringList>{anchor, {"Bucht", "30", "0", "0", "0", "0", "0", "30", "00,00 %", "0", "0", "00,00 %"}}));
    addEntry({2, 1, civilSecondsOf(QDate(2015, 1, 1)), march(4), persons({{"Erwachsene", "1"}})});
    EXPECT_EQ(
        cells(occupancy()),
        (QList<QStringList>{anchor, {"Bucht", "30", "3", "0", "0", "0", "0", "27", "10,00 %", "3", "3", "05,00 %"}}));
}

TEST_P(ApartmentOccupancyTest, PersonTypeColumnsStandBeforePersonenAndRowsStayCaptioned)
{
    addExample(1, "Möwennest");
    EXPECT_EQ(captions(occupancy(day(2025, 3, 1), day(2025, 3, 31), {9, 2})),
              (QStringList{"Buchungen", "Erwachsene", "Kind", "Personen"}));
    ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM a")));
    const ResultTable onlyPersons = occupancy(day(2025, 3, 1), day(2025, 3, 31), {10});
    EXPECT_EQ(captions(onlyPersons), QStringList{"pers. Auslastung"});
    EXPECT_EQ(cells(onlyPersons), QList<QStringList>{{"00,00 %"}});
}

TEST(ApartmentOccupancyFormats, PercentHasTwoIntegerDigits)
{
    EXPECT_EQ(ApartmentOccupancy::percentText(7.5F), "07,50 %");
    EXPECT_EQ(ApartmentOccupancy::percentText(100.0F), "100,00 %");
    EXPECT_EQ(ApartmentOccupancy::percentText(0.0F), "00,00 %");
    EXPECT_EQ(ApartmentOccupancy::percentText(-5.0F), "-05,00 %");
    EXPECT_EQ(ApartmentOccupancy::percentText(133.333F), "133,33 %");
}

// One entry of 3 nights with 2 of type A, one of 2 nights with 1 of type B; capacity 2, 10 days.
TEST(ApartmentOccupancyCounting, PersonNightsPerTypeAndUtilisation)
{
    const double from = static_cast<double>(march(1));
    const double to = static_cast<double>(march(11));
    sWorkLoad_t work = ApartmentOccupancy::startRecord(10, 2, {{"A", 0}, {"B", 0}});
    ApartmentOccupancy::addEntry(work, {double(march(2)), double(march(5)), 1, {{"A", 2}}}, from, to);
    ApartmentOccupancy::addEntry(work, {double(march(6)), double(march(8)), 2, {{"B", 1}}}, from, to);
    // An entry ending before it starts counts its negative nights by type and nothing else.
    ApartmentOccupancy::addEntry(work, {double(march(9)), double(march(8)), 5, {{"A", 3}}}, from, to);
    ApartmentOccupancy::finish(work);
    EXPECT_EQ(work.personTypes, (QMap<QString, qint32>{{"A", 6}, {"B", 2}}));
    EXPECT_EQ(work.personCount, 8.0F);
    EXPECT_EQ(work.personEfficiency, 40.0F);
    EXPECT_EQ(work.free, 5.0F);
    EXPECT_EQ(work.storno, -1.0F);
    EXPECT_EQ(ApartmentOccupancy::percentText(work.timeEfficiency), "50,00 %");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ApartmentOccupancyTest);

} // namespace
