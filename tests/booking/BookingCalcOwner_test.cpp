/*
 * Checks the owner's side of a booking: the rent credited to the owner, the brokerage taken from
 * it and the amount finally due. Every calculator starts on a hand-made text map, runs the steps
 * under test and is judged by the texts left in its values. The steps pass results on through that
 * map: calcOwnerRentValue writes OW_RENTVAL, calcBrokerage reads it and writes BROKERAGE_VAL, and
 * calcOwnerAmount reads both. Seeding those keys lets a step run alone, while the last test runs
 * all three in that order.
 */
#include "booking/BookingCalc.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>

namespace {

// Amounts are decimal-comma texts and the form of a zero matters: a zero net is expected as "0,00"
// here, a zero tax as "0".
struct BrokerageCase {
    const char *percent;
    const char *ownerRent;
    const char *brokerage;
    const char *net;
    const char *vat;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside
// BrokerageCase. A failing case then prints like "18 % of 611,50" instead of raw bytes.
void PrintTo(const BrokerageCase &c, std::ostream *out)
{
    *out << c.percent << " % of " << c.ownerRent;
}

class Brokerage : public ::testing::TestWithParam<BrokerageCase> {};

TEST_P(Brokerage, IsRoundedToHundredthsHalfToEven)
{
    RecordingBillingService billing;
    BookingCalc calc(
        withValues(textMap({{"NET", "19"}, {"BROKERAGE", GetParam().percent}, {"OW_RENTVAL", GetParam().ownerRent}})),
        billing);
    calc.calcBrokerage();
    expectTexts(calc.maps().values, {{"BROKERAGE_VAL", GetParam().brokerage},
                                     {"BROKERAGE_VAL_NET", GetParam().net},
                                     {"BROKERAGE_VAL_VAT", GetParam().vat}});
}

// The net is taken from the brokerage already rounded: 0,12 / 1,19 gives 0,10, where the unrounded
// 0,125 would give 0,11. The tax is the remainder, 0,02. An empty percentage counts as zero, and a
// negative rent gives a negative brokerage.
INSTANTIATE_TEST_SUITE_P(Table, Brokerage,
                         ::testing::Values(BrokerageCase{"50", "0,25", "0,12", "0,10",
                                                         "0,02"}, // 0,125: the half goes to the even cent
                                           BrokerageCase{"10", "0,05", "0,00", "0,00", "0"},        // 0,005
                                           BrokerageCase{"15", "333,33", "50,00", "42,02", "7,98"}, // 49,9995
                                           BrokerageCase{"18", "611,50", "110,07", "92,50", "17,57"},
                                           BrokerageCase{"", "950,00", "0,00", "0,00", "0"},
                                           BrokerageCase{"20", "-100,00", "-20,00", "-16,81", "-3,19"}));

// With cleaning the gross is 950 - 190 + 50 + 20 - 10 - 30 = 790,00. The two ADD sums enter only
// afterwards: 790 + 5 - 2 = 793,00.
TEST(OwnerAmount, CleaningGoesToTheOwnerOnlyForExactlyOne)
{
    struct Case {
        const char *cleaningOwner;
        const char *gross;
        const char *amount;
    };
    // The flag is compared as text, so " 1" with its leading blank counts as not set.
    for (const Case &c :
         {Case{"1", "790,00", "793,00"}, Case{"0", "740,00", "743,00"}, Case{" 1", "740,00", "743,00"}}) {
        RecordingBillingService billing;
        BookingCalc calc(withValues(textMap({{"NET", "19"},
                                             {"OW_RENTVAL", "950"},
                                             {"BROKERAGE_VAL", "190,00"},
                                             {"CLEANING", "50,00"},
                                             {"CLEANING_OWNER", c.cleaningOwner},
                                             {"OW_EXTRA_CHARGES_VAL", "20,00"},
                                             {"OW_EXTRA_DISCOUNTS_VAL", "10,00"},
                                             {"OWNER_EXPENSES_VAL", "30,00"},
                                             {"OW_EXTRA_CHARGES_ADD_VAL", "5,00"},
                                             {"OW_EXTRA_DISCOUNTS_ADD_VAL", "2,00"}})),
                         billing);
        calc.calcOwnerAmount();
        expectTexts(calc.maps().values,
                    {{"OW_GROSS_AMOUNT", c.gross}, {"OW_AMOUNT", c.amount}, {"OW_RENTVAL", "950,00"}});
        EXPECT_FALSE(calc.maps().values.contains("OW_AMOUNT_NET"));
    }
}

TEST(OwnerRentValue, IncludedCleaningIsReadAsANumberAndKeepsItsText)
{
    struct Case {
        const char *included;
        const char *ownerRent;
        const char *cleaningRent;
    };
    // Unlike CLEANING_OWNER, "01" counts as set here. The cleaning then leaves the rent, 1000 - 50
    // = 950,00, and CLEANING_RENTVAL takes over "50" unformatted; otherwise it is the formatted
    // "0,00".
    for (const Case &c : {Case{"1", "950,00", "50"}, Case{"01", "950,00", "50"}, Case{"0", "1000,00", "0,00"},
                          Case{"", "1000,00", "0,00"}}) {
        RecordingBillingService billing;
        BookingCalc calc(
            withValues(textMap(
                {{"NET", "19"}, {"RENT_VAL", "1000,00"}, {"CLEANING", "50"}, {"CLEANING_INCLUDED", c.included}})),
            billing);
        calc.calcOwnerRentValue();
        expectTexts(calc.maps().values, {{"OW_RENTVAL", c.ownerRent}, {"CLEANING_RENTVAL", c.cleaningRent}});
    }
}

TEST(OwnerRentValue, AtRateZeroTheNetIsWrittenAsAnAmount)
{
    RecordingBillingService billing;
    BookingCalc calc(withValues(textMap({{"NET", "0"}, {"RENT_VAL", "1000,00"}, {"BROKERAGE", "20"}})), billing);
    // The order matters: 20 % of the 1000,00 written here is the brokerage of 200,00, which leaves
    // the gross of 800,00.
    calc.calcOwnerRentValue();
    calc.calcBrokerage();
    calc.calcOwnerAmount();
    expectTexts(calc.maps().values, {{"OW_RENTVAL_NET", "0,00"},
                                     {"OW_RENTVAL_VAT", "0"},
                                     {"BROKERAGE_VAL_NET", "0"},
                                     {"BROKERAGE_VAL_VAT", "0"},
                                     {"OW_GROSS_AMOUNT", "800,00"},
                                     {"OW_GROSS_AMOUNT_NET", "0"},
                                     {"OWNER_EXPENSES_VAL_NET", "0"}});
}

} // namespace
