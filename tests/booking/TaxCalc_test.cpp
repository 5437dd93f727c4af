/*
 * Runs TaxCalc against a database and checks what it leaves in the booking's two tax columns. Each
 * test inserts seasons and a booking, creates a temporary TaxCalc, which has computed and stored
 * by the end of that statement, and reads the columns back through stored(). CURE_CHARGE holds one
 * record per charged season, with two further tables packed into it as Base64, and CURE_CHARGE_VAL
 * holds the total. The booking starts with "vorher" and "1,00", so kept texts can be told from
 * rewritten or emptied ones.
 */
#include "booking/TaxCalc.h"

#include "booking/TouristTaxFixture.h"
#include "db/KxDataSet.h"
#include "db/Minidb.h"
#include "support/MiniTables.h"
#include "support/QueryFailure.h"
#include "support/RefusalStop.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 Day = 86400;
constexpr qint64 Arrival = 1750982400;   // 27.06.2025 00:00
constexpr qint64 Departure = 1751587200; // 04.07.2025 00:00
constexpr qint64 FirstOfJanuary = 1735689600;
constexpr qint64 ThirtiethOfJune = 1751241600;
constexpr qint64 FirstOfJuly = 1751328000;
constexpr qint64 ThirtyFirstOfAugust = 1756598400;

QString priceTable(const QList<QStringList> &rows)
{
    return miniTable({"Description", "Price", "Discount"}, rows);
}

QList<QStringList> decodedRecords(const QString &base64)
{
    // The packed text is UTF-8, but Base64 itself is plain ASCII, so toLatin1() loses nothing.
    return recordsOf(QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1())));
}

// Two tourist-tax groups besides the tables and person types.
class TouristTax : public TouristTaxDatabaseTest {
protected:
    void SetUp() override
    {
        TouristTaxDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so it has to be
        // asked for here before tables are used that may not exist.
        if (IsSkipped() || HasFailure())
            return;
        insertRow(DBTables::TG, {{"N:ID", "5"}, {"NAME", "Ostseebad"}});
        insertRow(DBTables::TG, {{"N:ID", "6"}, {"NAME", "Binnenland"}});
    }

    // end is the midnight that begins the season's last day, and that day still counts: a season
    // ending at ThirtiethOfJune charges 30 June.
    void addSeason(int id, int group, qint64 start, qint64 end, const QString &prices)
    {
        insertRow(DBTables::TS, {{"N:ID", QString::number(id)},
                                 {"NAME", QStringLiteral("Saison %1").arg(id)},
                                 {"N:START_DATE", QString::number(start)},
                                 {"N:END_DATE", QString::number(end)},
                                 {"N:GROUP_ID", QString::number(group)},
                                 {"PERSON_PRICE", prices}});
    }

    // Seasons 11 and 12 of group 5 meet at the turn of June to July, inside the stay. Season 13
    // covers the same stay but belongs to group 6, so its 9,00 would show in the total if the
    // group were not respected.
    void addWorkedSeasons()
    {
        addSeason(11, 5, FirstOfJanuary, ThirtiethOfJune,
                  priceTable({{"Erwachsene", "3,25", "0"}, {"Kinder", "3,25", "50"}}));
        addSeason(12, 5, FirstOfJuly, ThirtyFirstOfAugust,
                  priceTable({{"Erwachsene", "3,50", "0"}, {"Kinder", "3,50", "50"}}));
        addSeason(13, 6, Arrival, Departure, priceTable({{"Erwachsene", "9,00", "0"}}));
    }

    // The worked booking, with the given columns in place of its own.
    void addBooking(const Columns &changes = {})
    {
        Columns columns = {
            {"N:ID", "1"},
            {"N:START_DATE", QString::number(Arrival)},
            {"N:END_DATE", QString::number(Departure)},
            {"N:CURE_CHARGE_ID", "5"},
            {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "2"}, {"Kleinkinder", "1"}})},
            {"CURE_CHARGE", "vorher"},
            {"CURE_CHARGE_VAL", "1,00"}};
        for (const auto &change : changes) {
            // A changed column first loses its default, so the insert names it once. Names are
            // compared as written: "END_DATE" would not replace "N:END_DATE". A name without a
            // default, such as "N:INVOICE_ID", is simply added.
            columns.removeIf([&change](const auto &column) { return column.first == change.first; });
            columns << change;
        }
        insertRow(DBTables::AS, columns);
    }

    QString stored(const QString &key)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        EXPECT_TRUE(mainSql->Select("a", dictionary.getFieldName(DBTables::AS, key), "WHERE assignment_id = 1"));
        return mainSql->getRecordCount() > 0 ? mainSql->getDataSet().field(0).asString() : QStringLiteral("<none>");
    }

    void setStored(const QString &key, const QString &value)
    {
        ASSERT_TRUE(mainSql->Update("a", DBAdapter::getInstance().getFieldName(DBTables::AS, key), value,
                                    "WHERE assignment_id = 1"));
    }
};

TEST_P(TouristTax, WorkedStayOverTwoSeasonsOfItsGroup)
{
    addWorkedSeasons();
    addBooking();

    TaxCalc(*mainSql, *globals, "1");

    // June has 4 days (27 to 30): 2 x 3,25 x 4 = 26,00 for the adults and 2 x 1,62 x 4 = 12,96 for
    // the children, together 38,96. July has 3 days (1 to 3): 21,00 + 10,50 = 31,50. Kleinkinder
    // are exempt, and the departure day is not charged.
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "70,46");
    QList<QStringList> rows = recordsOf(stored("CURE_CHARGE"));
    ASSERT_EQ(rows.size(), 2);
    std::sort(rows.begin(), rows.end()); // the database's order; compared by ID
    // Columns 0 to 3 are the season's ID, the start, the end and the days. The end is exclusive:
    // the June part stops at FirstOfJuly, where the next part starts.
    EXPECT_EQ(rows[0].mid(0, 4), QStringList({"11", QString::number(Arrival), QString::number(FirstOfJuly), "4"}));
    EXPECT_EQ(rows[0][5], "38,96");
    EXPECT_EQ(rows[1].mid(0, 4), QStringList({"12", QString::number(FirstOfJuly), QString::number(Departure), "3"}));
    EXPECT_EQ(rows[1][5], "31,50");

    TMiniDB seasonData;
    seasonData.WriteRawText(QString::fromUtf8(QByteArray::fromBase64(rows[0][4].toLatin1())));
    EXPECT_EQ(seasonData.GetFieldNamesText(),
              QStringList({"PERSON", "COUNT", "PRICE", "PERSON_PRICE", "PERSON_PRICE_FULL", "PERSON_PRICE_DIFF",
                           "PERSON_PRICE_DISCOUNT"}));
    // Half of 3,25 is 1,625, which is cut to 1,62 before it is multiplied; otherwise the
    // children's sum would be 13,00. The difference of 1,63 makes up the full price again.
    EXPECT_EQ(decodedRecords(rows[0][4]),
              QList<QStringList>({{"Erwachsene", "2", "3,25", "26,00", "3,25", "0,00", "0,00"},
                                  {"Kinder", "2", "1,62", "12,96", "3,25", "1,63", "50,00"}}));
    const QByteArray storedPrices =
        priceTable({{"Erwachsene", "3,25", "0"}, {"Kinder", "3,25", "50"}}).toUtf8().toBase64();
    EXPECT_EQ(rows[0][6].toLatin1(), storedPrices);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Reductions stored before the module held them to 0 to 100: none takes off more than the whole
// price, none adds to it.
TEST_P(TouristTax, AStoredReductionOutsideTheRateRuleIsHeldWithinIt)
{
    addSeason(13, 6, Arrival, Departure, priceTable({{"Erwachsene", "2,00", "150"}, {"Kinder", "2,00", "-50"}}));
    addBooking({{"N:CURE_CHARGE_ID", "6"}});

    TaxCalc(*mainSql, *globals, "1");

    // Seven days: the adults pay nothing, the children the full price, not half as much again.
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "28,00");
    const QList<QStringList> rows = recordsOf(stored("CURE_CHARGE"));
    ASSERT_EQ(rows.size(), 1);
    // 150 counts as 100 and -50 as 0, and the record shows the rate as held, not as stored in the
    // season.
    EXPECT_EQ(decodedRecords(rows[0][4]),
              QList<QStringList>({{"Erwachsene", "2", "0,00", "0,00", "2,00", "2,00", "100,00"},
                                  {"Kinder", "2", "2,00", "28,00", "2,00", "0,00", "0,00"}}));
}

TEST_P(TouristTax, InvoicedBookingKeepsItsTextsAndInvoiceZeroDoesNot)
{
    addWorkedSeasons();
    addBooking({{"N:INVOICE_ID", "17"}});

    TaxCalc(*mainSql, *globals, "1");
    EXPECT_EQ(stored("CURE_CHARGE"), "vorher");
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "1,00");

    // Invoice ID 0 counts as no invoice, so the same booking is now computed and its old texts are
    // replaced.
    setStored("INVOICE_ID", "0");
    TaxCalc(*mainSql, *globals, "1");
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "70,46");
}

TEST_P(TouristTax, NoGroupOrADeletedGroupEmptiesTheTax)
{
    addWorkedSeasons();
    addBooking({{"N:CURE_CHARGE_ID", "9"}});
    TaxCalc(*mainSql, *globals, "1");
    EXPECT_EQ(stored("CURE_CHARGE"), "");
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "");

    // Puts a value back, so that the empty text below comes from the second run and not from the
    // first.
    setStored("CURE_CHARGE_VAL", "1,00");
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET cure_charge_id = NULL"));
    TaxCalc(*mainSql, *globals, "1");
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "");
}

TEST_P(TouristTax, NoTouchingSeasonKeepsTheStoredTexts)
{
    // This season ends on 11 January, long before the stay. A missing group empties the texts, but
    // a group without a matching season leaves them as they are.
    addSeason(11, 5, FirstOfJanuary, FirstOfJanuary + 10 * Day, priceTable({{"Erwachsene", "3,25", "0"}}));
    addBooking();

    TaxCalc(*mainSql, *globals, "1");

    EXPECT_EQ(stored("CURE_CHARGE"), "vorher");
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "1,00");
}

TEST_P(TouristTax, ASeasonFromTheDepartureDayAddsNoRow)
{
    // Season 11 runs through 3 July, the last charged day, and season 12 starts on the day of
    // departure. Seven days for 2 adults at 1,00 give 14,00; Kinder has no entry in this table and
    // adds nothing.
    addSeason(11, 5, FirstOfJanuary, Departure - Day, priceTable({{"Erwachsene", "1,00", "0"}}));
    addSeason(12, 5, Departure, ThirtyFirstOfAugust, priceTable({{"Erwachsene", "5,00", "0"}}));
    addBooking();

    TaxCalc(*mainSql, *globals, "1");

    const QList<QStringList> rows = recordsOf(stored("CURE_CHARGE"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], "11");
    EXPECT_EQ(rows[0][3], "7");
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "14,00");
}

TEST_P(TouristTax, AStayEndingAtTenOClockCountsItsLastDay)
{
    addSeason(11, 5, FirstOfJanuary, ThirtyFirstOfAugust, priceTable({{"Erwachsene", "1,00", "0"}}));
    const qint64 tenth = FirstOfJuly + 9 * Day;
    // The stay runs from 10 July 00:00 to 15 July 10:00. Its last day has begun, so 10 to 15 July
    // make 6 days and the record ends at midnight of 16 July. A departure at 00:00 would not count
    // its day.
    addBooking(
        {{"N:START_DATE", QString::number(tenth)}, {"N:END_DATE", QString::number(tenth + 5 * Day + 10 * 3600)}});

    TaxCalc(*mainSql, *globals, "1");

    const QList<QStringList> rows = recordsOf(stored("CURE_CHARGE"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][3], "6");
    EXPECT_EQ(rows[0][2], QString::number(tenth + 6 * Day));
}

// An empty start date reads as 0, as the computation reads it: the select stays well formed and
// no statement error ends the program.
TEST_P(TouristTax, AnEmptyStartDateRunsAWellFormedSelect)
{
    addWorkedSeasons();
    addBooking();
    ASSERT_TRUE(mainSql->Execute("UPDATE a SET start_date = NULL"));

    TaxCalc(*mainSql, *globals, "1");

    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    EXPECT_FALSE(stored("CURE_CHARGE_VAL").isEmpty());
}

TEST_P(TouristTax, ABookingIdThatNamesNoRowWritesNothing)
{
    addWorkedSeasons();
    addBooking();
    statements.clear();
    QStringList updates;
    mainSql->OnUpdateComplete = [&updates](KxSQL *, const QString &text) { updates << text; };

    TaxCalc(*mainSql, *globals, "2");
    // Taken as part of the statement, the quotes in this ID would make the condition match each
    // row; taken as a value, it names none.
    TaxCalc(*mainSql, *globals, "1' OR '1'='1");

    EXPECT_TRUE(updates.isEmpty()) << updates.join("\n").toStdString();
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "1,00");
}

TEST_P(TouristTax, ARefusedReadOfTheSeasonsStopsTheTaxBeforeAZeroIsStored)
{
    addWorkedSeasons();
    addBooking();
    mainErrors.attachStoppingTo(*mainSql);
    const QString seasonsOfTheGroup =
        DBAdapter::getInstance().getFieldName(DBTables::TS, QStringLiteral("GROUP_ID")) + QStringLiteral(" = 5");

    // refused lives only inside the lambda and makes the SELECT with the group's condition fail
    // while TaxCalc runs. The stop comes back as a value, so the stored texts can still be
    // checked.
    const std::optional<KxSqlRefusal> refusal = stoppedByRefusal([&] {
        const SelectFailure refused(*mainSql, seasonsOfTheGroup);
        TaxCalc(*mainSql, *globals, "1");
    });

    ASSERT_TRUE(refusal);
    EXPECT_EQ(mainErrors.tags(), QStringList{"KXSQL: SELECT"});
    mainErrors.attachTo(*mainSql);
    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "1,00");
    EXPECT_EQ(stored("CURE_CHARGE"), "vorher");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(TouristTax);

// One season of seven days holding the whole stay, for the pricing of the persons.
class PersonPricing : public TouristTax {
protected:
    // The season covers 30 days from the arrival, so the default stay of 7 days lies wholly within
    // it. Returns the person rows of the first record, or an empty list if no record was stored.
    QList<QStringList> seasonRows(const QString &persons, const QString &prices, qint64 days = 7)
    {
        addSeason(11, 5, Arrival, Arrival + 30 * Day, prices);
        addBooking({{"N:END_DATE", QString::number(Arrival + days * Day)}, {"PERSONS", persons}});
        TaxCalc(*mainSql, *globals, "1");
        const QList<QStringList> rows = recordsOf(stored("CURE_CHARGE"));
        return rows.isEmpty() ? QList<QStringList>() : decodedRecords(rows[0][4]);
    }

    static QString persons(const QList<QStringList> &rows) { return miniTable({"NAME", "VALUE"}, rows); }
};

TEST_P(PersonPricing, ReductionsCountsAndPriceTables)
{
    struct Case {
        const char *what;
        QString persons;
        QString prices;
        QList<QStringList> rows;
        const char *total;
    };
    // The columns are person, count, reduced price, sum of the stay, full price, difference and
    // reduction. 2,00 less 25 percent is 1,50, and 3 persons x 7 days x 1,50 = 31,50. Half of 0,35
    // is cut to 0,17, and 7 x 0,17 = 1,19. With count 0 the difference is 0,00 even though the
    // price is reduced.
    const QList<Case> cases = {
        {"a quarter off",
         persons({{"Erwachsene", "3"}}),
         priceTable({{"Erwachsene", "2,00", "25"}}),
         {{"Erwachsene", "3", "1,50", "31,50", "2,00", "0,50", "25,00"}},
         "31,50"},
        {"single precision price",
         persons({{"Erwachsene", "1"}}),
         priceTable({{"Erwachsene", "0,35", "50"}}),
         {{"Erwachsene", "1", "0,17", "1,19", "0,35", "0,18", "50,00"}},
         "1,19"},
        {"reduction 100",
         persons({{"Erwachsene", "1"}}),
         priceTable({{"Erwachsene", "2,00", "100"}}),
         {{"Erwachsene", "1", "0,00", "0,00", "2,00", "2,00", "100,00"}},
         "0,00"},
        {"two-column table",
         persons({{"Erwachsene", "1"}}),
         miniTable({"Description", "Price"}, {{"Erwachsene", "2,00"}}),
         {{"Erwachsene", "1", "2,00", "14,00", "2,00", "0,00", "0,00"}},
         "14,00"},
        {"count 0",
         persons({{"Erwachsene", "0"}}),
         priceTable({{"Erwachsene", "2,00", "25"}}),
         {{"Erwachsene", "0", "1,50", "0,00", "2,00", "0,00", "25,00"}},
         "0,00"},
        {"type missing from the table",
         persons({{"Senioren", "2"}}),
         priceTable({{"Erwachsene", "2,00", "0"}}),
         {{"Senioren", "2", "0,00", "0,00", "0,00", "0,00", "0,00"}},
         "0,00"},
        {"Kinder given first",
         persons({{"Kinder", "1"}, {"Erwachsene", "1"}}),
         priceTable({{"Erwachsene", "1,00", "0"}, {"Kinder", "1,00", "0"}}),
         {{"Erwachsene", "1", "1,00", "7,00", "1,00", "0,00", "0,00"},
          {"Kinder", "1", "1,00", "7,00", "1,00", "0,00", "0,00"}},
         "14,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // seasonRows() inserts season 11 and booking 1 each time, so the rows of the previous case
        // have to go first.
        ASSERT_TRUE(mainSql->Execute("DELETE FROM a"));
        ASSERT_TRUE(mainSql->Execute("DELETE FROM ts"));
        EXPECT_EQ(seasonRows(c.persons, c.prices), c.rows);
        EXPECT_EQ(stored("CURE_CHARGE_VAL"), c.total);
    }
}

TEST_P(PersonPricing, AnEmptyPriceTableGivesAnEmptyStoredCopy)
{
    EXPECT_EQ(seasonRows(persons({{"Erwachsene", "1"}}), ""),
              QList<QStringList>({{"Erwachsene", "1", "0,00", "0,00", "0,00", "0,00", "0,00"}}));
    EXPECT_EQ(recordsOf(stored("CURE_CHARGE")).value(0).value(6), "");
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(PersonPricing, TestDatabase::SQLite);

} // namespace
