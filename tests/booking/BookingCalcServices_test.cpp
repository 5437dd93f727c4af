/*
 * Checks how service rows are priced and gathered into totals. calcServices works out each row's
 * price from count and single price, multiplies it by the days of the stay if the row is flagged,
 * and adds it to the serviceTotals row of its tax rate and to SERVICES_VAL. The inputs are placed
 * in the maps beforehand, and the results are read from the same maps afterwards.
 */
#include "booking/BookingCalc.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>

namespace {

TEST(Services, NoServicesWriteTheCommaTextOnEverySeparator)
{
    for (const QChar separator : {u',', u'.'}) {
        const WorkstationSeparator workstation(separator);
        RecordingBillingService billing;
        BookingMaps booking;
        // A total left from an earlier calculation, with no service row behind it, must be gone
        // after the call.
        booking.serviceTotals[QStringLiteral("19")] = textMap({{"VAL", "5,00"}});
        BookingCalc calc(std::move(booking), billing);
        calc.calcServices();
        EXPECT_TRUE(calc.maps().serviceTotals.empty());
        // The zero keeps its comma even on a workstation that uses the point, so code that reads
        // these keys must accept both forms.
        for (const char *key : {"SERVICES_VAL", "SERVICES_VAL_NET", "SERVICES_VAL_VAT"})
            EXPECT_EQ(calc.maps().values.at(key), QStringLiteral("0,00")) << key << ' ' << char(separator.toLatin1());
    }
}

TEST(Services, AnEmptyRowStillMakesTheRowOfItsRate)
{
    const WorkstationSeparator workstation(u'.');
    RecordingBillingService billing;
    BookingMaps booking;
    // The row has no fields at all. Calculating adds the missing inputs as empty texts and the
    // prices as zeros, and the empty rate becomes the key of its total.
    booking.serviceRows[QStringLiteral("leer")] = {};
    BookingCalc calc(std::move(booking), billing);
    calc.calcServices();

    expectTexts(calc.maps().serviceRows.at("leer"), {{"MWST", ""},
                                                     {"COUNT", ""},
                                                     {"MULTIPLICATION", ""},
                                                     {"SINGLE_PRICE_NET", "0"},
                                                     {"SV_FULL_PRICE", "0,00"},
                                                     {"FULL_PRICE", "0,00"}});
    EXPECT_EQ(keysOf(calc.maps().serviceTotals), QStringList({""}));
    expectTexts(calc.maps().values, {{"SERVICES_VAL", "0,00"}});
    // The stored text itself is compared here: with a row present the sum is formatted with the
    // workstation's point, unlike the comma text written when there are no services.
    EXPECT_EQ(calc.maps().values.at("SERVICES_VAL"), QStringLiteral("0.00"));
    // No per-day row: the stay's dates are not read.
    EXPECT_FALSE(calc.maps().values.contains("START_DATE"));
}

// Totals are keyed by the rate as typed, so "7" and "7,0" stay apart although they are equal as
// numbers. Changing the key to a number would merge them.
TEST(Services, RateTextsAreTheirOwnRowsInByteOrder)
{
    RecordingBillingService billing;
    BookingMaps booking;
    booking.serviceRows[QStringLiteral("a")] = textMap({{"COUNT", "1"}, {"SINGLE_PRICE", "10"}, {"MWST", "7"}});
    booking.serviceRows[QStringLiteral("b")] = textMap({{"COUNT", "1"}, {"SINGLE_PRICE", "10"}, {"MWST", "7,0"}});
    booking.serviceRows[QStringLiteral("c")] = textMap({{"COUNT", "1,5"}, {"SINGLE_PRICE", "10"}, {"MWST", "16"}});
    booking.serviceRows[QStringLiteral("d")] = textMap({{"COUNT", "2"}, {"SINGLE_PRICE", "10"}, {"MWST", "19"}});
    // Together with the row before it this makes 20,00 + 0,01 = 20,01 at 19 %, which splits into
    // 16,82 net and 3,19 tax.
    booking.serviceRows[QStringLiteral("e")] = textMap({{"COUNT", "1"}, {"SINGLE_PRICE", "0,01"}, {"MWST", "19"}});
    BookingCalc calc(std::move(booking), billing);
    calc.calcServices();

    EXPECT_EQ(keysOf(calc.maps().serviceTotals), QStringList({"16", "19", "7", "7,0"}));
    expectTexts(calc.maps().serviceTotals.at("16"), {{"VAL", "15,00"}, {"NET", "12,93"}, {"VAT", "2,07"}});
    expectTexts(calc.maps().serviceTotals.at("19"),
                {{"PERCENT", "19"}, {"VAL", "20,01"}, {"NET", "16,82"}, {"VAT", "3,19"}});
    expectTexts(calc.maps().values, {{"SERVICES_VAL", "55,01"}});
}

// The net is rounded before the days are applied: 10,00 / 1,07 gives 9,35, and 7 x 9,35 = 65,45.
// Splitting the full 70,00 would give 65,42 instead.
TEST(Services, PerDayPricesMultiplyTheDaysParts)
{
    struct Case {
        const char *flag;
        int64_t seconds;
        const char *fullPrice;
        const char *fullNet;
    };
    // Only whole spans of 86400 seconds count: 7 days and 23 hours are still 7 days, and one
    // second short of a day is none, which makes the price zero. The flag has to be "1"; "Ja"
    // leaves the price at a single charge.
    for (const Case &c : {Case{"1", 7 * 86400, "70,00", "65,45"}, Case{"1", 7 * 86400 + 23 * 3600, "70,00", "65,45"},
                          Case{"1", 86399, "0,00", "0,00"}, Case{"0", 7 * 86400, "10,00", "9,35"},
                          Case{"Ja", 7 * 86400, "10,00", "9,35"}, Case{"", 7 * 86400, "10,00", "9,35"}}) {
        RecordingBillingService billing;
        BookingMaps booking;
        // The start lies at 13:46:40 UTC, not at midnight, so the 23 extra hours cross a date
        // boundary. Counting calendar dates in UTC would give 8 days there, not 7.
        booking.values = textMap({{"START_DATE", "1000000"}});
        booking.values[QStringLiteral("END_DATE")] = QString::number(1000000 + c.seconds);
        booking.serviceRows[QStringLiteral("Rad")] =
            textMap({{"COUNT", "2"}, {"SINGLE_PRICE", "5"}, {"MWST", "7"}, {"MULTIPLICATION", c.flag}});
        BookingCalc calc(std::move(booking), billing);
        calc.calcServices();
        expectTexts(calc.maps().serviceRows.at("Rad"),
                    {{"SV_FULL_PRICE", "10,00"}, {"FULL_PRICE", c.fullPrice}, {"FULL_PRICE_NET", c.fullNet}});
    }
}

} // namespace
