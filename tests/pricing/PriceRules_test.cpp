/*
 * Checks the price arithmetic on field maps alone, without a database. Each case fills the booking
 * fields or the class fields of a fresh fixture, sets the stay days where they matter, and
 * compares a single amount. Threshold tables pick one row by days, while person tables are matched
 * to the party by type name. The season and stay totals are checked as well, since the calculation
 * kind decides at which level an amount counts.
 */
#include "pricing/PriceRules.h"

#include "pricing/PricingExamples.h"

#include <gtest/gtest.h>

using namespace PricingExamples;

namespace {

// Person types as the class's tables list them: in byte order.
QString perType(const QString &baby, const QString &adults, const QString &children)
{
    return keyValues({{"Baby", baby}, {"Erwachsene", adults}, {"Kinder", children}});
}

QString party(const QString &babies, const QString &adults, const QString &children)
{
    return persons({{"Baby", babies}, {"Erwachsene", adults}, {"Kinder", children}});
}

// rules is declared last because members are initialised in order and it takes the two maps. The
// tests fill the maps after construction and rules sees the new values, so a copied fixture would
// have rules still looking at the original's maps.
struct RulesFixture {
    FieldMap fields;
    FieldMap priceClass;
    PriceRules rules{fields, priceClass, personTypes()};
};

} // namespace

TEST(PriceRules, NetAndVatSplitAtTheBookingsRate)
{
    struct Case {
        QString rate;
        double gross;
        double net;
        double vat;
    };
    // At 19 percent, 119 / 1.19 gives net 100 and leaves 19 as VAT. A rate of 0, an empty rate and
    // -100, which would make the divisor zero, give net 0. VAT is then 0 too, not the whole gross
    // of 119.
    const Case cases[] = {
        {"19", 119, 100, 19}, {"0", 119, 0, 0}, {"", 119, 0, 0}, {"-100", 119, 0, 0}, {"19", 0, 0, 0}};
    for (const Case &c : cases) {
        RulesFixture f;
        f.fields["NET"] = c.rate;
        const double net = f.rules.getNetValue(c.gross);
        EXPECT_NEAR(net, c.net, 1e-9) << c.rate.toStdString();
        EXPECT_NEAR(PriceRules::getVatValue(c.gross, net), c.vat, 1e-9) << c.rate.toStdString();
    }
}

TEST(PriceRules, ThresholdsTakeTheNearestQualifyingRow)
{
    struct Case {
        const char *what;
        QString table;
        int daysKind;
        int comparison;
        double days;
        double expected;
    };
    const QString stayDiscount = keyValues({{"7", "5"}, {"14", "10"}});
    const QString stayCharge = keyValues({{"7", "10"}, {"14", "5"}});
    const QString lastMinute = keyValues({{"3", "15"}, {"14", "5"}});
    const QString early = keyValues({{"30", "10"}});
    const QString equalKeys = keyValues({{"7", "5"}, {"7", "8"}});
    // The largest key wins among those below the days, the smallest among those above: 14 days
    // with KeyBelow sees only key 7 and gives 5, while 15 days reaches key 14 and gives 10. No
    // qualifying key gives 0. With two equal keys the strict comparisons keep the first row (5)
    // and the inclusive ones take the last (8). A comparison outside the four kinds gives 0.
    const Case cases[] = {
        {"< 7", stayDiscount, 0, PriceRules::KeyBelow, 7, 0},
        {"< 8", stayDiscount, 0, PriceRules::KeyBelow, 8, 5},
        {"< 14", stayDiscount, 0, PriceRules::KeyBelow, 14, 5},
        {"< 15", stayDiscount, 0, PriceRules::KeyBelow, 15, 10},
        {"> 5", stayCharge, 0, PriceRules::KeyAbove, 5, 10},
        {"> 7", stayCharge, 0, PriceRules::KeyAbove, 7, 5},
        {"> 13.5", stayCharge, 0, PriceRules::KeyAbove, 13.5, 5},
        {"> 14", stayCharge, 0, PriceRules::KeyAbove, 14, 0},
        {">= 2.5", lastMinute, 1, PriceRules::KeyAtOrAbove, 2.5, 15},
        {">= 3", lastMinute, 1, PriceRules::KeyAtOrAbove, 3, 15},
        {">= 3.5", lastMinute, 1, PriceRules::KeyAtOrAbove, 3.5, 5},
        {">= 20", lastMinute, 1, PriceRules::KeyAtOrAbove, 20, 0},
        {"early 29.5", early, 1, PriceRules::KeyAtOrBelow, 29.5, 0},
        {"early 30", early, 1, PriceRules::KeyAtOrBelow, 30, 10},
        {"equal <=", equalKeys, 0, PriceRules::KeyAtOrBelow, 7, 8},
        {"equal >=", equalKeys, 0, PriceRules::KeyAtOrAbove, 7, 8},
        {"equal <", equalKeys, 0, PriceRules::KeyBelow, 8, 5},
        {"equal >", equalKeys, 0, PriceRules::KeyAbove, 6, 5},
        {"no comparison", stayDiscount, 0, 4, 8, 0},
    };
    for (const Case &c : cases) {
        RulesFixture f;
        // The other days must not be the ones compared.
        if (c.daysKind == 0)
            f.rules.setStayDays(c.days, -1000);
        else
            f.rules.setStayDays(-1000, c.days);
        EXPECT_EQ(f.rules.getThresholdValue(c.table, c.daysKind, c.comparison), c.expected) << c.what;
    }
}

TEST(PriceRules, TimeBasedDayPriceFallsBackToTheBasePrice)
{
    // The largest key not above the stay sets the price, and a stay below the first key falls back
    // to 90. Days are not rounded: 6.79 stays in the row for 1 day at 80, where rounding to 7
    // would give 70.
    const std::pair<double, double> cases[] = {{0.5, 90}, {3, 80}, {6.79, 80}, {7, 70}};
    for (const auto &[days, expected] : cases) {
        RulesFixture f;
        f.priceClass["PRICECLASS_TYPE"] = "0";
        f.rules.setStayDays(days, 0);
        const FieldMap details = {{"DEFAULT_PRICE", "90"},
                                  {"DEFAULT_TIMEBASED", "1"},
                                  {"DEFAULT_DAY_VAL", keyValues({{"1", "80"}, {"7", "70"}})}};
        EXPECT_EQ(f.rules.getDayPrice(details), expected) << days;
    }
}

TEST(PriceRules, OccupancyPerPersonType)
{
    struct Case {
        QString persons;
        double expected;
    };
    // Babies are neither counted nor priced, and the count must exceed 4. Two adults and three
    // children are 5 persons: 2 × 10 + 3 × 5 = 35. One baby, two adults and two children count as
    // 4 and give 0. With three adults the result is 3 × 10 + 2 × 5 = 40, without the baby's 3. The
    // last party has 6 persons but two rows against the table's three, which gives 0.
    const Case cases[] = {{party("0", "2", "3"), 35},
                          {party("1", "2", "2"), 0},
                          {party("1", "3", "2"), 40},
                          {persons({{"Erwachsene", "4"}, {"Kinder", "2"}}), 0}};
    for (const Case &c : cases) {
        RulesFixture f;
        f.priceClass = {{"ADDCHARGE_OCCUP_FROM", "4"}, {"ADDCHARGE_OCCUP_VAL", perType("3", "10", "5")}};
        f.fields["PERSONS"] = c.persons;
        EXPECT_EQ(f.rules.getOccupancyValue(1, "ADDCHARGE_OCCUP"), c.expected);
        EXPECT_EQ(f.rules.getSeasonAddCharge(80), c.expected) << "kind 0 counts on the season";
    }
}

TEST(PriceRules, OccupancyPerPersonTypePairsRowsByName)
{
    RulesFixture f;
    f.priceClass = {{"ADDCHARGE_OCCUP_FROM", "4"}, {"ADDCHARGE_OCCUP_VAL", perType("3", "10", "5")}};
    // Listed in the agency's order, not in the table's.
    f.fields["PERSONS"] = persons({{"Erwachsene", "2"}, {"Kinder", "3"}, {"Baby", "0"}});
    // Multiplying row by row would give 2 × 3 + 3 × 10 + 0 × 5 = 36.
    EXPECT_EQ(f.rules.getOccupancyValue(1, "ADDCHARGE_OCCUP"), 35);
    // A person type the table lacks counts but is priced at 0.
    f.fields["PERSONS"] = persons({{"Erwachsene", "2"}, {"Senioren", "3"}, {"Baby", "0"}});
    // The three Senioren lift the count to 5, above the threshold of 4. If they were left out, the
    // two adults would stay below it and the result would be 0 instead of 20.
    EXPECT_EQ(f.rules.getOccupancyValue(1, "ADDCHARGE_OCCUP"), 20);
}

TEST(PriceRules, OccupancyBeyondTheThreshold)
{
    struct Case {
        int addCharge;
        QString persons;
        double expected;
    };
    // Here each person away from the threshold costs or saves 10. Six persons are 2 above 4, which
    // gives 20; two persons are 2 below, which gives a discount of 20. Babies are left out again,
    // so one adult with a baby is 3 below and gets 30. The discount comes back as a positive
    // amount, and a party on the wrong side of the threshold gives 0.
    const Case cases[] = {{1, party("0", "4", "2"), 20},
                          {1, party("2", "4", "0"), 0},
                          {0, party("0", "2", "0"), 20},
                          {0, party("1", "1", "0"), 30},
                          {0, party("0", "5", "0"), 0}};
    for (const Case &c : cases) {
        RulesFixture f;
        f.priceClass = {{"ADDCHARGE_OCCUP_USE_FROM", "1"},  {"ADDCHARGE_OCCUP_FROM", "4"},
                        {"ADDCHARGE_OCCUP_FROM_VAL", "10"}, {"DISCOUNT_OCCUP_USE_FROM", "1"},
                        {"DISCOUNT_OCCUP_FROM", "4"},       {"DISCOUNT_OCCUP_FROM_VAL", "10"}};
        f.fields["PERSONS"] = c.persons;
        const QString prefix = c.addCharge ? "ADDCHARGE_OCCUP" : "DISCOUNT_OCCUP";
        EXPECT_EQ(f.rules.getOccupancyFromValue(c.addCharge, prefix), c.expected);
        EXPECT_EQ(c.addCharge ? f.rules.getSeasonAddCharge(80) : f.rules.getSeasonDiscount(80), c.expected);
    }
}

TEST(PriceRules, PerPersonPricesPairRowsByName)
{
    struct Case {
        const char *what;
        QString persons;
        double expected;
    };
    // Babies are priced here, unlike in the occupancy amounts: 1 × 5 + 2 × 30 + 1 × 15 = 80. An
    // unknown type adds 0, which leaves 60 + 5 = 65. Differing row counts give 0 altogether rather
    // than the 75 that the two matching rows would come to.
    const Case cases[] = {
        {"table order", party("1", "2", "1"), 80},
        // By position this party would be priced 2 × 5 + 1 × 30 + 1 × 15 = 55.
        {"agency order", persons({{"Erwachsene", "2"}, {"Kinder", "1"}, {"Baby", "1"}}), 80},
        {"unknown type", persons({{"Erwachsene", "2"}, {"Senioren", "1"}, {"Baby", "1"}}), 65},
        {"row counts differ", persons({{"Erwachsene", "2"}, {"Kinder", "1"}}), 0},
        {"no persons", "", 0},
    };
    for (const Case &c : cases) {
        RulesFixture f;
        f.priceClass = {{"PRICECLASS_TYPE", "2"}};
        f.fields["PERSONS"] = c.persons;
        EXPECT_EQ(f.rules.getDayPrice({{"DEFAULT_PERSON_VAL", perType("5", "30", "15")}}), c.expected) << c.what;
    }
}

TEST(PriceRules, FlatPrices)
{
    struct Case {
        const char *what;
        FieldMap priceClass;
        double days;
        double expected;
    };
    // Types 1 and 3 yield a flat price. The 7-day stay reaches key 7 and takes 400 in place of
    // 500. Per person the sum is 1 × 50 + 2 × 200 + 1 × 100 = 550. Type 0 gives 0 even though a
    // flat price is filled in.
    const Case cases[] = {
        {"flat", {{"PRICECLASS_TYPE", "1"}, {"DEFAULT_FLAT_PRICE", "500"}}, 7, 500},
        {"time-based",
         {{"PRICECLASS_TYPE", "1"},
          {"DEFAULT_FLAT_PRICE", "500"},
          {"FLATPRICE_TIMEBASED", "1"},
          {"FLATPRICE_DAY_VAL", keyValues({{"1", "450"}, {"7", "400"}})}},
         7,
         400},
        {"per person", {{"PRICECLASS_TYPE", "3"}, {"FLATPRICE_PERSON_VAL", perType("50", "200", "100")}}, 7, 550},
        {"day price class", {{"PRICECLASS_TYPE", "0"}, {"DEFAULT_FLAT_PRICE", "500"}}, 7, 0},
    };
    for (const Case &c : cases) {
        RulesFixture f;
        f.priceClass = c.priceClass;
        f.fields["PERSONS"] = party("1", "2", "1");
        f.rules.setStayDays(c.days, 0);
        EXPECT_EQ(f.rules.getFlatPrice(), c.expected) << c.what;
    }
}

TEST(PriceRules, CalculationKindsTakeEffectAtTheirLevelOnly)
{
    struct Case {
        QString kind;
        double season;
        double stay;
    };
    // Stay shorter than 7 days: the add-charge value is 10.
    const Case cases[] = {{"0", 10, 0}, {"1", 8, 0}, {"2", 0, 10}, {"3", 0, 50}, {"5", 0, 0}, {"", 10, 0}};
    for (const Case &c : cases) {
        RulesFixture f;
        f.priceClass = {{"ADDCHARGE_STAY_VAL", keyValues({{"7", "10"}})}, {"ADDCHARGE_STAY_CALC", c.kind}};
        f.rules.setStayDays(3, 0);
        EXPECT_DOUBLE_EQ(f.rules.getSeasonAddCharge(80), c.season) << c.kind.toStdString();
        EXPECT_DOUBLE_EQ(f.rules.getStayAddCharge(500), c.stay) << c.kind.toStdString();
    }
    // The percentage kinds give 0 when one operand is 0.
    EXPECT_EQ(PriceRules::applySeasonCalc(1, 80, 0), 0);
    EXPECT_EQ(PriceRules::applyStayCalc(3, 80, 0), 0);
}
