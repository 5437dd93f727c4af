/*
 * Checks how a gross amount is split into net and VAT, on texts and on plain numbers.
 * getNetAmount() and getNetValue() use the booking's own rate, calcNetAmount() takes the rate as
 * an argument, and calcVatAmount() works from the gross and a net already found, so the net always
 * comes first. The table runs under both decimal separators.
 */
#include "app/Conversions.h"
#include "platform/NumberFormat.h"
#include "booking/BookingCalc.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>

namespace {

// One row of the table, with amounts written with a comma; local() adapts them to the separator
// under test. The rates are passed on unchanged, so they are whole numbers here.
struct NetVatCase {
    const char *rate;
    const char *gross;
    const char *net;
    const char *vat;
    double netValue; // getNetValue of 119
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of NetVatCase. It
// names the failing row by its rate and gross.
void PrintTo(const NetVatCase &c, std::ostream *out)
{
    *out << "rate \"" << c.rate << "\", gross \"" << c.gross << '"';
}

class NetAndVat : public ::testing::TestWithParam<NetVatCase> {};

TEST_P(NetAndVat, SplitAtTheBookingsRateOnBothSeparators)
{
    for (const QChar separator : {u',', u'.'}) {
        // Set before any text of this turn is read or written, because parsing and formatting both
        // depend on it.
        const WorkstationSeparator workstation(separator);
        RecordingBillingService billing;
        BookingMaps booking;
        booking.values[QStringLiteral("NET")] = QString::fromUtf8(GetParam().rate);
        BookingCalc calc(std::move(booking), billing);

        const QString gross = local(GetParam().gross);
        const QString net = calc.getNetAmount(gross);
        EXPECT_EQ(net, local(GetParam().net)) << char(separator.toLatin1());
        EXPECT_EQ(BookingCalc::calcVatAmount(gross, net), local(GetParam().vat)) << char(separator.toLatin1());
        // The split at a given rate has to agree with the split at the booking's rate.
        EXPECT_EQ(BookingCalc::calcNetAmount(gross, QString::fromUtf8(GetParam().rate)), net)
            << char(separator.toLatin1());
        EXPECT_NEAR(calc.getNetValue(119), GetParam().netValue, 1e-9) << char(separator.toLatin1());
    }
}

// At 7 %, 10 / 1,07 = 9,35 and the rest is 0,65. Without a usable rate both parts are "0", so the
// VAT is not the whole gross. A rate of -100 would make the divisor 1 + rate / 100 zero.
INSTANTIATE_TEST_SUITE_P(
    Table, NetAndVat,
    ::testing::Values(NetVatCase{"19", "119", "100,00", "19,00", 100},
                      NetVatCase{"7", "10", "9,35", "0,65", 111.214953271028},
                      NetVatCase{"19", "-50", "-42,02", "-7,98", 100},
                      NetVatCase{"", "119", "0", "0", 0}, // no rate: nothing is split
                      NetVatCase{"0", "119", "0", "0", 0},
                      NetVatCase{"19", "", "0,00", "0", 100}, // no amount at a rate: a net of zero, no VAT
                      NetVatCase{"19", "0", "0,00", "0", 100},
                      NetVatCase{"-100", "119", "0", "0", 0} // as at rate 0, never a division by zero
                      ));

TEST(NetAndVat, AGivenRateIgnoresTheBookingsRate)
{
    RecordingBillingService billing;
    BookingMaps booking;
    booking.values[QStringLiteral("NET")] = QStringLiteral("19");
    BookingCalc calc(std::move(booking), billing);
    // At the booking's 19 % the same amount would give 89,92.
    EXPECT_EQ(calc.calcNetAmount(QStringLiteral("107"), QStringLiteral("7")), QStringLiteral("100,00"));
}

TEST(NetAndVat, NetPlusVatGivesTheGrossBack)
{
    for (const char *gross : {"10,00", "0,01", "999,99", "-12,34", "4711,11"}) {
        const QString net = BookingCalc::calcNetAmount(QString::fromLatin1(gross), QStringLiteral("7"));
        const QString vat = BookingCalc::calcVatAmount(QString::fromLatin1(gross), net);
        // VAT is the difference to the rounded net, so no cent is lost: 10,00 splits into 9,35 and
        // 0,65.
        const double sum = SafeStrToFloat(net, 0) + SafeStrToFloat(vat, 0);
        EXPECT_EQ(NumberFormat::twoDecimals(sum), QString::fromLatin1(gross)) << gross;
    }
}

TEST(NetAndVat, ReadingTheRateLeavesItPresent)
{
    RecordingBillingService billing;
    BookingCalc calc(BookingMaps{}, billing);
    // Even a booking without any values gives 0 here, and the lookup adds the NET entry checked
    // below.
    EXPECT_EQ(calc.getNetValue(119), 0);
    EXPECT_TRUE(calc.maps().values.contains("NET"));
}

} // namespace
