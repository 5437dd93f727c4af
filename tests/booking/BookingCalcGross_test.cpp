/*
 * Checks how the gross amount is put together from rent, cleaning, extras, discounts and the
 * services' totals per VAT rate, and how the amount due follows from it. The calculator is built
 * directly from maps, without a database. calcGrossAmount() fills one row per rate and sums the
 * rows into the GROSS_AMOUNT values; calcAmount() then adds the tourist tax to that result, so it
 * has to run second.
 */
#include "booking/BookingCalc.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>

namespace {

// GROSS_AMOUNT starts at 1,00, a sum these inputs never give, so a test can tell whether it was
// overwritten. One service rate is written "19,00" and its amounts lack padding, which shows
// whether texts are compared and copied as they stand.
BookingMaps grossInputs(const char *rate)
{
    BookingMaps booking;
    booking.values = textMap({{"NET", rate},
                              {"RENT_VAL", "500,00"},
                              {"RENT_VAL_NET", "420,17"},
                              {"RENT_VAL_VAT", "79,83"},
                              {"CLEANING", "40,00"},
                              {"EXTRA_CHARGES_VAL", "20,00"},
                              {"EXTRA_DISCOUNTS_VAL", "10,00"},
                              {"GROSS_AMOUNT", "1,00"},
                              {"CURE_CHARGE_VAL", "12,00"}});
    booking.serviceTotals[QStringLiteral("7")] =
        textMap({{"PERCENT", "7"}, {"VAL", "10,70"}, {"NET", "10,00"}, {"VAT", "0,70"}});
    booking.serviceTotals[QStringLiteral("19,00")] =
        textMap({{"PERCENT", "19,00"}, {"VAL", "11,9"}, {"NET", "10"}, {"VAT", "1,9"}});
    return booking;
}

TEST(GrossAmount, RatesShareARowOnlyWhenTheirTextsAreIdentical)
{
    RecordingBillingService billing;
    BookingCalc calc(grossInputs("19"), billing);
    calc.calcGrossAmount();
    calc.calcAmount();

    // The keys are sorted as text, which puts "7" last.
    EXPECT_EQ(keysOf(calc.maps().grossTotals), QStringList({"19", "19,00", "7"}));
    // 500 rent, 40 cleaning and 20 extras less 10 discount give 550,00. The net is summed from
    // rounded parts: 420,17 + 33,61 + 16,81 - 8,40 = 462,19.
    expectTexts(calc.maps().grossTotals.at("19"),
                {{"PERCENT", "19"}, {"VAL", "550,00"}, {"NET", "462,19"}, {"VAT", "87,81"}});
    // The services' rows are copied as their texts stand.
    expectTexts(calc.maps().grossTotals.at("19,00"), {{"VAL", "11,9"}, {"NET", "10"}, {"VAT", "1,9"}});
    // 550,00 + 11,90 + 10,70 = 572,60, and the 12,00 of CURE_CHARGE_VAL on top make 584,60.
    expectTexts(calc.maps().values, {{"GROSS_AMOUNT", "572,60"},
                                     {"GROSS_AMOUNT_NET", "482,19"},
                                     {"GROSS_AMOUNT_VAT", "90,41"},
                                     {"AMOUNT", "584,60"}});
}

TEST(GrossAmount, WithoutARateOnlyTheServicesRowsAreLeft)
{
    RecordingBillingService billing;
    BookingCalc calc(grossInputs(""), billing);
    calc.calcGrossAmount();
    calc.calcAmount();

    EXPECT_EQ(keysOf(calc.maps().grossTotals), QStringList({"19,00", "7"}));
    EXPECT_FALSE(calc.maps().values.contains("CLEANING_NET"));
    EXPECT_FALSE(calc.maps().values.contains("EXTRA_CHARGES_VAL_NET"));
    EXPECT_FALSE(calc.maps().values.contains("GROSS_AMOUNT_NET"));
    // The amount due is built on the gross amount that was there.
    expectTexts(calc.maps().values, {{"GROSS_AMOUNT", "1,00"}, {"AMOUNT", "13,00"}});
}

TEST(GrossAmount, DiscountsLargerThanEverythingGiveANegativeAmount)
{
    RecordingBillingService billing;
    BookingMaps booking = grossInputs("19");
    booking.serviceTotals.clear();
    // Included cleaning is left out of the sum, so 500 + 20 - 600 gives -80,00 and not -40,00. Its
    // net part is still written.
    booking.values[QStringLiteral("CLEANING_INCLUDED")] = QStringLiteral("1");
    booking.values[QStringLiteral("EXTRA_DISCOUNTS_VAL")] = QStringLiteral("600,00");
    BookingCalc calc(std::move(booking), billing);
    calc.calcGrossAmount();
    expectTexts(calc.maps().values, {{"GROSS_AMOUNT", "-80,00"}, {"CLEANING_NET", "33,61"}});
}

} // namespace
