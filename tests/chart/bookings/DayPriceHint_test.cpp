/*
 * Checks the hint text that showBookingHint gives for the price of a single day in the booking
 * chart. The fixture stores price classes and four rental objects, loads them into a painted chart
 * and counts the selects that finish afterwards. A test points at a cell by pixel, the chart asks
 * the faked price dialogs, and the test compares the recorded question, the text given to the host
 * and the number of selects. The faked answers have to be set before the hint is asked for.
 */
#include "ChartFakes.h"
#include "db/Minidb.h"
#include "support/MainConnectionTest.h"

#include <gtest/gtest.h>

namespace {

// May 2026 with 20-pixel cells: column c is c + 1 May at x = 150 + 20 c; row r at y = 80 + 20 r.
constexpr int Width = 770;
constexpr int Height = 160;

int64_t may(int day)
{
    return civilAt(2026, 5, day);
}

int xOf(int day)
{
    // Adding 10 hits the middle of the 20-pixel cell: 3 May is column 2, which spans x 190 to 209,
    // and gives 200.
    return 150 + 20 * (day - 1) + 10;
}

QString num(int64_t value)
{
    return QString::number(value);
}

// An object's price classes as the rental-object editor writes them: Name, Aktiv, Standard, ID.
QString priceClasses(const std::vector<QStringList> &records)
{
    TMiniDB table;
    table.CreateDBText(
        {QStringLiteral("Name"), QStringLiteral("Aktiv"), QStringLiteral("Standard"), QStringLiteral("ID")});
    for (const QStringList &record : records)
        table.NewRecordText(record);
    return table.RawText();
}

QString seasons(const QString &dayPrice)
{
    TMiniDB table;
    table.CreateDBText({QStringLiteral("ID"), QStringLiteral("DAY_PRICE")});
    table.NewRecordText({QStringLiteral("1"), dayPrice});
    return table.RawText();
}

class DayPriceHintTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or fatal failure in the base ends just the base's own function, so it has to be
        // asked for here before the tables are touched.
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::RO, DBTables::PA, DBTables::PC})
            createTable(table);
        insertRow(DBTables::PC,
                  {{QStringLiteral("N:ID"), "5"}, {QStringLiteral("NAME"), QStringLiteral("Haupt'saison")}});
        insertRow(DBTables::PC, {{QStringLiteral("N:ID"), "6"}, {QStringLiteral("NAME"), QStringLiteral("Neben")}});
        // The standard class is second in the list, so taking the first record would price with 6
        // instead of 5.
        addObject(1, QStringLiteral("Haus A"),
                  priceClasses({{"Neben", "1", "0", "6"}, {"Haupt'saison", "1", "1", "5"}}));
        // Here the class name is itself a number, which is taken as the id without a select;
        // Unbekannt below is a name that PC does not hold and ends as -1.
        addObject(2, QStringLiteral("Haus B"), priceClasses({{"7", "1", "1", "7"}}));
        addObject(3, QStringLiteral("O'Brien Hütte"), priceClasses({{"Neben", "1", "0", "6"}}));
        addObject(4, QStringLiteral("Haus C"), priceClasses({{"Unbekannt", "1", "1", "9"}}));
        // Counts selects on the main connection; load() sets the count back to 0, so that a test
        // sees what its hints cost and not the loading.
        mainSql->OnSelectComplete = [this](KxSQL *, const QString &) { ++statements; };
    }

    void addObject(int id, const QString &name, const QString &classes)
    {
        insertRow(DBTables::RO, {{QStringLiteral("N:ID"), num(id)},
                                 {QStringLiteral("NAME"), name},
                                 {QStringLiteral("PRICECLASSES"), classes}});
    }

    std::unique_ptr<ChartBench> load()
    {
        auto chart =
            std::make_unique<ChartBench>(FakeApps({{QStringLiteral("Haus A"), QStringLiteral("Haus B"),
                                                    QStringLiteral("O'Brien Hütte"), QStringLiteral("Haus C")}}),
                                         1, may(1));
        chart->model.setDialogFactory(&dialogs);
        chart->model.setDatabase(mainSql.get(), &DBAdapter::getInstance());
        chart->paint(Width, Height);
        statements = 0;
        return chart;
    }

    FakeDialogs dialogs;
    int statements = 0;
};

TEST_P(DayPriceHintTest, TheStandardPriceClassOfTheRowPricesTheDay)
{
    const auto chart = load();
    struct Case {
        const char *what;
        int row;
        QString priceClass;
        int statements;
    };
    // priceClass is the id the price engine is asked with, -1 when there is none. A name costs one
    // select to turn into its id, also when no class has it.
    const std::vector<Case> cases{
        {"a standard class named with an apostrophe", 0, "5", 1},
        {"a standard class by its id", 1, "7", 0},
        {"no standard class", 2, "-1", 0},
        {"a standard name of no price class", 3, "-1", 1},
    };
    dialogs.priceResults = {{QStringLiteral("PRICECLASS_TYPE"), QStringLiteral("0")},
                            {QStringLiteral("PRICECLASS_SAISONS"), QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.priceInputs.clear();
        statements = 0;
        // y 90 is the middle of row 0 and each row adds 20, so row 2 is asked at 130.
        chart->model.showBookingHint(xOf(3), 90 + 20 * c.row, true);
        ASSERT_EQ(dialogs.priceInputs.size(), 1u);
        const std::map<QString, QString> expected{{QStringLiteral("START_DATE"), num(may(3))},
                                                  {QStringLiteral("END_DATE"), num(may(4))},
                                                  {QStringLiteral("PRICECLASS"), c.priceClass},
                                                  {QStringLiteral("PERSONS"), QString()}};
        EXPECT_EQ(dialogs.priceInputs[0], expected);
        EXPECT_EQ(statements, c.statements);
        EXPECT_EQ(chart->host.hintText, QStringLiteral("TagesPreis ->(N/A)"));
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(DayPriceHintTest, ThePriceClassTypeNamesThePrice)
{
    const auto chart = load();
    const std::vector<std::pair<const char *, QString>> cases{
        {"0", "TagesPreis ->(45,00)"},
        {"1", "Pauschalpreis ->(45,00)"},
        {"2", "Tagespreis pro Person->(45,00)"},
        {"3", "Pauschalpreis pro Person->(45,00)"},
        {"", ""},
        {"4", ""},
    };
    // A hint can stay while the same y is asked, so each type gets a y of its own, 86 to 91, all
    // within row 0 (80 to 99).
    int y = 85;
    for (const auto &[type, text] : cases) {
        SCOPED_TRACE(type);
        dialogs.priceResults = {{QStringLiteral("PRICECLASS_TYPE"), QString::fromLatin1(type)},
                                {QStringLiteral("PRICECLASS_SAISONS"), seasons(QStringLiteral("45,00"))}};
        // The leftover text shows that an unknown type clears the hint rather than leaving it
        // alone.
        chart->host.hintText = QStringLiteral("vorher");
        chart->model.showBookingHint(xOf(3), ++y, true);
        EXPECT_EQ(chart->host.hintText, text);
    }
}

// The day-price hint stays while free cells at its y are asked, goes at another y, and a booking
// whose id equals that y still gets its own hint.
TEST_P(DayPriceHintTest, ADayPriceHintStaysAtItsHeightOnly)
{
    // Object 3 is row 2, which spans y 120 to 139, so the booking's id 123 is also a height inside
    // its own row.
    insertRow(DBTables::AS, {{QStringLiteral("N:ID"), "123"},
                             {QStringLiteral("N:RENTOBJECT"), "3"},
                             {QStringLiteral("N:START_DATE"), num(may(10))},
                             {QStringLiteral("N:END_DATE"), num(may(15))},
                             {QStringLiteral("TYPE"), "1"},
                             {QStringLiteral("INFORMATION"), QStringLiteral("Hund")}});
    const auto chart = load();
    chart->settings.bookingHintItems.set(QStringLiteral("Information"), true);
    dialogs.priceResults = {{QStringLiteral("PRICECLASS_TYPE"), QStringLiteral("0")},
                            {QStringLiteral("PRICECLASS_SAISONS"), seasons(QStringLiteral("45,00"))}};
    const QString price = QStringLiteral("TagesPreis ->(45,00)");
    chart->model.showBookingHint(xOf(3), 123, true);
    EXPECT_EQ(chart->host.hintText, price);
    // 20 May is outside the booking of 10 to 15 May; false asks for a hint without pricing the
    // day.
    chart->model.showBookingHint(xOf(20), 123, false);
    EXPECT_EQ(chart->host.hintText, price) << "a free cell at the same y";
    chart->model.showBookingHint(xOf(12), 123, false);
    EXPECT_EQ(chart->host.hintText, QStringLiteral("Information: Hund\r\n")) << "booking 123 at y 123";
    chart->model.showBookingHint(xOf(3), 123, true);
    chart->model.showBookingHint(xOf(3), 124, false);
    EXPECT_EQ(chart->host.hintText, QString()) << "a free cell at another y";
    // The two calls with true priced the day; the three with false did not.
    EXPECT_EQ(dialogs.priceInputs.size(), 2u);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(DayPriceHintTest, WithoutPriceEngineTheDayPriceIsEmpty)
{
    const auto chart = load();
    // Haus A names its class and would cost one select; without a price engine the chart does not
    // even look it up.
    chart->model.setDialogFactory(nullptr);
    chart->host.hintText = QStringLiteral("vorher");
    chart->model.showBookingHint(xOf(3), 90, true);
    EXPECT_EQ(chart->host.hintText, QString());
    EXPECT_EQ(statements, 0);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(DayPriceHintTest);

} // namespace
