/*
 * Checks the pricing of a stay on plain maps, without a window or database. A test builds a Stay
 * from booking fields, a price class and season rows, adjusts it where needed and calls price(),
 * which puts the results into the same fields the inputs came from. Totals are read back as texts
 * with two decimals, and season values from the records in PRICECLASS_SAISONS. A record has 16
 * values: id, start, end and day count, then twelve amounts.
 */
#include "pricing/PriceCalculation.h"

#include "platform/FormatSettings.h"
#include "pricing/PricingExamples.h"

#include <gtest/gtest.h>

using namespace PricingExamples;

namespace {

// Times here are whole seconds, so dates can be shifted by multiples of this.
constexpr qint64 Day = 86400;
const qint64 Year2025[] = {FirstHalf2025, EndOf2025};

// A workstation's decimal separator for the time of a test.
class SeparatorScope {
public:
    explicit SeparatorScope(QChar separator) : m_saved(FormatSettings::current())
    {
        FormatSettings settings = m_saved;
        settings.decimalSeparator = separator;
        FormatSettings::setCurrent(settings);
    }
    // The setting is shared by the whole program; restoring it here also covers a test that an
    // ASSERT leaves early.
    ~SeparatorScope() { FormatSettings::setCurrent(m_saved); }

private:
    FormatSettings m_saved;
};

struct Stay {
    FieldMap fields;
    FieldMap priceClass;
    std::vector<SeasonRow> rows;

    bool price()
    {
        PriceCalculation calculation(fields, priceClass, personTypes());
        // operator[] adds a missing key as an empty entry, so both dates should be set beforehand.
        // The test that expects unchanged fields relies on this.
        return calculation.calcPrices(fields["START_DATE"], fields["END_DATE"], rows);
    }
    // Gives gross, net and VAT in that order.
    QStringList totals(const QString &key) { return {fields[key], fields[key + "_NET"], fields[key + "_VAT"]}; }
};

SeasonRow season(qint64 id, qint64 start, qint64 end, const FieldMap &details)
{
    // Filled by position, so the order of SeasonRow's fields matters.
    SeasonRow row{QString::number(start), QString::number(end), QString::number(id), details};
    // Replaces any ID the caller put into the details, so both places agree.
    row.details["ID"] = row.detailId;
    return row;
}

// A stay of the given days from the arrival of the example, in one season of the whole year.
Stay dayPriceStay(double days, const QString &dayPrice, const QString &rate = "19")
{
    Stay stay;
    // NET holds the VAT rate in per cent, not an amount. Seven days put END_DATE 604800 seconds
    // after the arrival.
    stay.fields = {{"START_DATE", QString::number(Arrival)},
                   {"END_DATE", QString::number(Arrival + qint64(days * Day))},
                   {"NET", rate}};
    stay.priceClass = {{"PRICECLASS_TYPE", "0"}};
    stay.rows = {season(21, Year2025[0], Year2025[1], {{"DEFAULT_PRICE", dayPrice}})};
    return stay;
}

Stay example(QChar separator = u',')
{
    return {exampleBooking(), examplePriceClass(separator), seasonRows(exampleSeasons(), exampleDetails(separator))};
}

} // namespace

TEST(PriceCalculation, Example1PricesTheStaySeasonBySeason)
{
    Stay stay = example();
    ASSERT_TRUE(stay.price());
    EXPECT_EQ(records(stay.fields["PRICECLASS_SAISONS"]), exampleRecords());
    for (const auto &[key, value] : exampleTotals())
        EXPECT_EQ(stay.fields[key], value) << key.toStdString();
}

TEST(PriceCalculation, Example1WithAPointAsSeparator)
{
    // Must be in force before price(), which both reads and writes amounts with it.
    SeparatorScope point(u'.');
    Stay stay = example(u'.');
    ASSERT_TRUE(stay.price());
    // At 19 per cent 591.75 / 1.19 gives 497.27 net, which leaves 94.48 VAT.
    EXPECT_EQ(stay.totals("RENT_VAL"), QStringList({"591.75", "497.27", "94.48"}));
    EXPECT_EQ(records(stay.fields["PRICECLASS_SAISONS"]).value(0).value(4), "80.00");
}

TEST(PriceCalculation, AmountsWithAPointReadUnderACommaLoseTheirSeparator)
{
    // No SeparatorScope here, so the comma stays in force: the point in "80.00" is dropped and the
    // digits read as 8000.
    Stay stay = example(u'.');
    ASSERT_TRUE(stay.price());
    EXPECT_EQ(records(stay.fields["PRICECLASS_SAISONS"]).value(0).value(4), "8000,00");
}

TEST(PriceCalculation, HalfCentsRoundAwayFromZeroAtEveryRate)
{
    struct Case {
        QString rate;
        QStringList priceClassValue;
        QStringList discount;
        QStringList rent;
    };
    // Each figure is rounded from the exact value, not from rounded ones. At 19 per cent the
    // discount is 2.675, shown as 2,68, and the rent 24.075, shown as 24,08. Its VAT is 3.844 and
    // so 3,84, where 24,08 less 20,23 would give 3,85. A rate of 0 leaves net and VAT at 0,00, and
    // so does -100, where the divisor 1 + rate / 100 would be zero.
    const Case cases[] = {
        {"7", {"26,75", "25,00", "1,75"}, {"2,68", "2,50", "0,18"}, {"24,08", "22,50", "1,58"}},
        {"19", {"26,75", "22,48", "4,27"}, {"2,68", "2,25", "0,43"}, {"24,08", "20,23", "3,84"}},
        {"0", {"26,75", "0,00", "0,00"}, {"2,68", "0,00", "0,00"}, {"24,08", "0,00", "0,00"}},
        {"-100", {"26,75", "0,00", "0,00"}, {"2,68", "0,00", "0,00"}, {"24,08", "0,00", "0,00"}},
    };
    for (const Case &c : cases) {
        Stay stay = dayPriceStay(1, "26,75", c.rate);
        stay.priceClass["DISCOUNT_STAY_VAL"] = keyValues({{"0", "10"}});
        stay.priceClass["DISCOUNT_STAY_CALC"] = "3";
        ASSERT_TRUE(stay.price());
        EXPECT_EQ(stay.totals("PRICECLASS_VAL"), c.priceClassValue) << c.rate.toStdString();
        EXPECT_EQ(stay.totals("PC_DISCOUNT"), c.discount) << c.rate.toStdString();
        EXPECT_EQ(stay.totals("RENT_VAL"), c.rent) << c.rate.toStdString();
    }
}

TEST(PriceCalculation, FlatPriceClassesPriceTheWholeStay)
{
    struct Case {
        const char *what;
        FieldMap priceClass;
        QString priceClassValue;
        QString rent;
    };
    // Seven days reach the entry for 7, hence 400 instead of 450. Per person the sum is 1 x 50 + 2
    // x 200 + 1 x 100 = 550. Of the add-charges on a flat price, the amount of kind 2 raises the
    // rent to 525, while the per cent of kind 3 leaves it at 500.
    const Case cases[] = {
        {"flat", {{"PRICECLASS_TYPE", "1"}, {"DEFAULT_FLAT_PRICE", "500"}}, "500,00", "500,00"},
        {"time-based",
         {{"PRICECLASS_TYPE", "1"},
          {"DEFAULT_FLAT_PRICE", "500"},
          {"FLATPRICE_TIMEBASED", "1"},
          {"FLATPRICE_DAY_VAL", keyValues({{"1", "450"}, {"7", "400"}})}},
         "400,00",
         "400,00"},
        {"per person",
         {{"PRICECLASS_TYPE", "3"},
          {"FLATPRICE_PERSON_VAL", keyValues({{"Baby", "50"}, {"Erwachsene", "200"}, {"Kinder", "100"}})}},
         "550,00",
         "550,00"},
        {"per-cent add-charge on the stay",
         {{"PRICECLASS_TYPE", "1"},
          {"DEFAULT_FLAT_PRICE", "500"},
          {"ADDCHARGE_STAY_VAL", keyValues({{"30", "10"}})},
          {"ADDCHARGE_STAY_CALC", "3"}},
         "500,00",
         "500,00"},
        {"amount add-charge on the stay",
         {{"PRICECLASS_TYPE", "1"},
          {"DEFAULT_FLAT_PRICE", "500"},
          {"ADDCHARGE_STAY_VAL", keyValues({{"30", "25"}})},
          {"ADDCHARGE_STAY_CALC", "2"}},
         "500,00",
         "525,00"},
    };
    for (const Case &c : cases) {
        Stay stay = dayPriceStay(7, "80");
        stay.fields["PERSONS"] = persons({{"Baby", "1"}, {"Erwachsene", "2"}, {"Kinder", "1"}});
        stay.priceClass = c.priceClass;
        ASSERT_TRUE(stay.price());
        EXPECT_EQ(stay.fields["PRICECLASS_VAL"], c.priceClassValue) << c.what;
        EXPECT_EQ(stay.fields["RENT_VAL"], c.rent) << c.what;
        const QStringList record = records(stay.fields["PRICECLASS_SAISONS"]).value(0);
        ASSERT_EQ(record.size(), 16) << c.what;
        EXPECT_EQ(record.mid(0, 4),
                  QStringList({"21", QString::number(Arrival), QString::number(Arrival + 7 * Day), "7"}));
        // A flat price belongs to the stay as a whole, so the season's record keeps its dates and
        // days but no amounts.
        EXPECT_EQ(record.mid(4), QStringList(12, "0,00")) << c.what;
    }
}

TEST(PriceCalculation, PerPersonDayPricesCountIgnoredTypes)
{
    Stay stay = dayPriceStay(1, "80");
    stay.priceClass = {{"PRICECLASS_TYPE", "2"}};
    stay.rows = {season(21, Year2025[0], Year2025[1],
                        {{"DEFAULT_PERSON_VAL", keyValues({{"Baby", "5"}, {"Erwachsene", "30"}, {"Kinder", "15"}})}})};
    // The order differs from the price list on purpose of the match by name: 2 x 30 + 1 x 15 + 1 x
    // 5 = 80. Matching by position would give 55.
    stay.fields["PERSONS"] = persons({{"Erwachsene", "2"}, {"Kinder", "1"}, {"Baby", "1"}});
    ASSERT_TRUE(stay.price());
    EXPECT_EQ(records(stay.fields["PRICECLASS_SAISONS"]).value(0).value(4), "80,00");
    EXPECT_EQ(stay.fields["PRICECLASS_TYPE"], "2");
}

TEST(PriceCalculation, OtherTypesPriceNothing)
{
    // An empty or unreadable type is written back as "0" but is not priced like a real "0", which
    // would charge the 80 a day.
    const std::pair<QString, QString> cases[] = {{"4", "4"}, {"", "0"}, {"x", "0"}};
    for (const auto &[type, written] : cases) {
        Stay stay = dayPriceStay(3, "80");
        stay.priceClass["PRICECLASS_TYPE"] = type;
        ASSERT_TRUE(stay.price());
        EXPECT_EQ(records(stay.fields["PRICECLASS_SAISONS"]).value(0).mid(4), QStringList(12, "0,00"));
        for (const char *key : {"PRICECLASS_VAL", "RENT_VAL", "PC_DISCOUNT", "PC_ADDCHARGE"})
            EXPECT_EQ(stay.totals(key), QStringList(3, "0,00")) << key;
        EXPECT_EQ(stay.fields["PRICECLASS_TYPE"], written);
    }
}

TEST(PriceCalculation, SeasonLevelRulesCountPerDay)
{
    Stay stay = dayPriceStay(3, "80");
    // The CALC kinds seen in these tests: 0 is an amount per day, 1 a per cent per day, 2 an
    // amount for the stay and 3 a per cent of the stay.
    stay.priceClass["ADDCHARGE_STAY_VAL"] = keyValues({{"7", "10"}});
    stay.priceClass["ADDCHARGE_STAY_CALC"] = "1";
    stay.priceClass["DISCOUNT_STAY_VAL"] = keyValues({{"1", "10"}});
    stay.priceClass["DISCOUNT_STAY_CALC"] = "3";
    ASSERT_TRUE(stay.price());
    const QStringList record = records(stay.fields["PRICECLASS_SAISONS"]).value(0);
    EXPECT_EQ(record.value(5), "24,00") << "8 a day for 3 days";
    EXPECT_EQ(record.value(6), "0,00") << "a kind-3 rule adds nothing to the season";
    // Taken after the add-charge: 3 x 80 + 24 = 264, and 10 per cent of that is 26,40.
    EXPECT_EQ(stay.fields["PC_DISCOUNT"], "26,40");
}

TEST(PriceCalculation, DayCountsOfSeasonPortions)
{
    // A season starting on the day of departure is selected but gets no day.
    Stay touching = dayPriceStay(7, "80");
    touching.rows.push_back(season(22, Arrival + 7 * Day, EndOf2025, {{"DEFAULT_PRICE", "500"}}));
    ASSERT_TRUE(touching.price());
    EXPECT_EQ(records(touching.fields["PRICECLASS_SAISONS"]).size(), 1);
    EXPECT_EQ(touching.fields["PRICECLASS_VAL"], "560,00");

    // 15:00 on day A to 10:00 on day A + 3.
    Stay partDays = dayPriceStay(0, "80");
    partDays.fields["START_DATE"] = QString::number(Arrival + 15 * 3600);
    partDays.fields["END_DATE"] = QString::number(Arrival + 3 * Day + 10 * 3600);
    ASSERT_TRUE(partDays.price());
    // The stay lasts 67 hours, which counts as 3 days. The recorded end is the start plus 3 full
    // days, so 15:00 and not the departure at 10:00.
    const QStringList record = records(partDays.fields["PRICECLASS_SAISONS"]).value(0);
    EXPECT_EQ(record.value(3), "3");
    EXPECT_EQ(record.value(2), QString::number(Arrival + 3 * Day + 15 * 3600));

    // A special season inside a normal one counts its days in both.
    Stay nested = dayPriceStay(7, "80");
    // The season ends one second short of two full days and still counts as 2.
    nested.rows.push_back(season(23, Arrival + 2 * Day, Arrival + 4 * Day - 1, {{"DEFAULT_PRICE", "100"}}));
    ASSERT_TRUE(nested.price());
    const QList<QStringList> both = records(nested.fields["PRICECLASS_SAISONS"]);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].value(3), "7");
    // The portion starts one second after the season does, and its end is again that start plus
    // the counted days.
    EXPECT_EQ(both[1].mid(0, 4),
              QStringList({"23", QString::number(Arrival + 2 * Day + 1), QString::number(Arrival + 4 * Day + 1), "2"}));
    // The nested days are charged twice: 7 x 80 + 2 x 100 = 760.
    EXPECT_EQ(nested.fields["PRICECLASS_VAL"], "760,00");
}

TEST(PriceCalculation, SeasonPriceNeverBelowZeroWhileTheRentMayBe)
{
    Stay stay = dayPriceStay(2, "80");
    stay.priceClass["DISCOUNT_STAY_VAL"] = keyValues({{"0", "100"}});
    stay.priceClass["DISCOUNT_STAY_CALC"] = "0";
    ASSERT_TRUE(stay.price());
    const QStringList record = records(stay.fields["PRICECLASS_SAISONS"]).value(0);
    // Kind 0 takes 100 for each of the 2 days. The record keeps the full 200 although only 160 was
    // there to reduce, and the season price stops at 0.
    EXPECT_EQ(record.value(6), "200,00");
    EXPECT_EQ(record.value(7), "0,00");
    EXPECT_EQ(record.value(14), "0,00");
    EXPECT_EQ(stay.fields["PRICECLASS_VAL"], "0,00");

    Stay negative = dayPriceStay(2, "80");
    negative.priceClass["DISCOUNT_STAY_VAL"] = keyValues({{"0", "200"}});
    negative.priceClass["DISCOUNT_STAY_CALC"] = "2";
    ASSERT_TRUE(negative.price());
    // The stay's discount comes off after the seasons and has no such floor: 160 - 200 = -40, and
    // -40 / 1.19 = -33,61.
    EXPECT_EQ(negative.totals("RENT_VAL"), QStringList({"-40,00", "-33,61", "-6,39"}));
}

TEST(PriceCalculation, WithoutSeasonRowsNothingIsWritten)
{
    Stay stay = dayPriceStay(2, "80");
    stay.rows.clear();
    // An earlier result must survive, which shows that the fields are not cleared before the rows
    // are checked.
    stay.fields["RENT_VAL"] = "12,00";
    const FieldMap before = stay.fields;
    EXPECT_FALSE(stay.price());
    EXPECT_EQ(stay.fields, before);
}

TEST(PriceCalculation, TheKeysReadEnterTheFields)
{
    Stay stay = dayPriceStay(2, "80");
    // PERSONS and ASSIGNMENT_DATE are never set by dayPriceStay, so with NET removed all three
    // keys are absent before pricing.
    stay.fields.erase("NET");
    ASSERT_TRUE(stay.price());
    for (const char *key : {"NET", "PERSONS", "ASSIGNMENT_DATE"}) {
        // count and at do not insert; operator[] would create the key itself and make the check
        // pass.
        ASSERT_TRUE(stay.fields.count(key)) << key;
        EXPECT_EQ(stay.fields.at(key), "");
    }
    for (const QString &key : PriceKeys::resultKeys())
        EXPECT_TRUE(stay.fields.count(key)) << key.toStdString();
    // The result key is PC_ADDCHARGE; this other spelling must not appear beside it.
    EXPECT_FALSE(stay.fields.count("PC_ADD_CHARGE"));
}
