/*
 * Checks how season rows become the price-class value and how that becomes the rent. A row's price
 * is days times day price plus charge less discount; the rounded row prices add up to
 * PRICECLASS_VAL, and the stay's own charge and discount then lead to RENT_VAL. Some price-class
 * types skip the row sums and keep the stored value. The tests enter through reCalc, calcSeasonRow
 * or calcRentValue and read the results from the calculator's maps.
 */
#include "booking/BookingCalc.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>

namespace {

// PRICECLASS_VAL starts at "1,00", a value the rows cannot add up to, so a test sees whether it
// was recomputed. The third decimal in the day price brings out the rounding.
BookingMaps twelveSeasons(const char *type)
{
    BookingMaps booking;
    booking.values = textMap({{"NET", "19"}, {"PRICECLASS_TYPE", type}, {"PRICECLASS_VAL", "1,00"}});
    for (int row = 0; row < 12; ++row)
        booking.seasonRows[QString::number(row)] = textMap({{"DAYS", "1"}, {"DAY_PRICE", "33,333"}});
    return booking;
}

TEST(SeasonRows, AreKeyedByPositionAndSummedAsTwoDecimalPrices)
{
    RecordingBillingService billing;
    BookingCalc calc(twelveSeasons("0"), billing);
    calc.reCalc();
    // The map itself sorts its keys as text, so code that walks it directly meets row 10 before
    // row 2.
    EXPECT_EQ(keysOf(calc.maps().seasonRows),
              QStringList({"0", "1", "10", "11", "2", "3", "4", "5", "6", "7", "8", "9"}));
    expectTexts(calc.maps().seasonRows.at("11"), {{"DAY_PRICE", "33,333"}, {"SEASON_PRICE", "33,33"}});
    // Each row is rounded before summing: 12 x 33,33 = 399,96, where the unrounded prices would
    // come to 400,00.
    expectTexts(calc.maps().values, {{"PRICECLASS_VAL", "399,96"}, {"RENT_VAL", "399,96"}});
}

TEST(SeasonRows, FlatTypesKeepTheirRowsAndPriceClassValue)
{
    struct Case {
        const char *type;
        bool recomputed;
    };
    // An empty or non-numeric type is treated like "0" and recomputed, while "-1" keeps the stored
    // value like the flat types.
    for (const Case &c : {Case{"0", true}, Case{"2", true}, Case{"", true}, Case{"x", true}, Case{"1", false},
                          Case{"3", false}, Case{"5", false}, Case{"-1", false}}) {
        RecordingBillingService billing;
        BookingCalc calc(twelveSeasons(c.type), billing);
        calc.reCalc();
        EXPECT_EQ(calc.maps().values.at("PRICECLASS_VAL"), c.recomputed ? "399,96" : "1,00") << c.type;
        EXPECT_EQ(calc.maps().seasonRows.at("0").contains("SEASON_PRICE"), c.recomputed) << c.type;
        EXPECT_EQ(calc.maps().values.at("RENT_VAL"), c.recomputed ? "399,96" : "1,00") << c.type;
    }
}

TEST(SeasonRows, ARowPricesItsDaysChargeAndDiscount)
{
    struct Case {
        const char *days;
        const char *discount;
        const char *seasonPrice;
    };
    // 3 x 50 + 10 - 5 = 155,00. A discount above the price goes below zero instead of stopping
    // there, empty days count as none, and half days are priced in full: 2,5 x 50 + 10 - 5 =
    // 130,00.
    for (const Case &c :
         {Case{"3", "5", "155,00"}, Case{"3", "200", "-40,00"}, Case{"", "5", "5,00"}, Case{"2,5", "5", "130,00"}}) {
        RecordingBillingService billing;
        BookingMaps booking;
        booking.values = textMap({{"NET", "19"}});
        booking.seasonRows[QStringLiteral("0")] =
            textMap({{"DAYS", c.days}, {"DAY_PRICE", "50"}, {"ADDCHARGE", "10"}, {"DISCOUNT", c.discount}});
        BookingCalc calc(std::move(booking), billing);
        // The argument counts rows from one, while the map keys count from zero: 1 means the row
        // "0".
        calc.calcSeasonRow(1);
        expectTexts(calc.maps().seasonRows.at("0"),
                    {{"DAY_PRICE", "50"}, {"SEASON_PRICE", c.seasonPrice}, {"DAY_PRICE_NET", "42,02"}});
    }
}

TEST(RentValue, IsThePriceClassValueWithTheStaysChargeAndDiscount)
{
    RecordingBillingService billing;
    BookingCalc calc(withValues(textMap({{"NET", "19"}, {"PC_ADD_CHARGE", "1.250,00"}, {"PC_DISCOUNT", "2000"}})),
                     billing);
    // The point in "1.250,00" is read as a thousands separator: 0 + 1250 - 2000 = -750,00. The
    // call also carries the new rent on into GROSS_AMOUNT and AMOUNT.
    calc.calcRentValue();
    // No season rows: the price-class value is zero.
    expectTexts(calc.maps().values, {{"PRICECLASS_VAL", "0,00"},
                                     {"PRICECLASS_VAL_VAT", "0"},
                                     {"PC_ADD_CHARGE_NET", "1050,42"},
                                     {"RENT_VAL", "-750,00"},
                                     {"RENT_VAL_NET", "-630,25"},
                                     {"RENT_VAL_VAT", "-119,75"},
                                     {"GROSS_AMOUNT", "-750,00"},
                                     {"AMOUNT", "-750,00"}});
}

} // namespace
