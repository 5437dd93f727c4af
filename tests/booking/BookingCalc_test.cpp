/*
 * Checks the edges of the recalculation and the payment sums with small bookings built in place.
 * Each calculator gets a recording billing service, so a test can see both the texts reCalc()
 * leaves in the maps and the invoices it asks to have refreshed. The payment totals are a plain
 * function of an amount and a list of payments and need neither.
 */
#include "booking/BookingCalc.h"
#include "booking/PaymentTotals.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"

#include <gtest/gtest.h>

namespace {

TEST(ReCalc, RefreshesOnlyANamedInvoice)
{
    // Both an empty id and "0" mean that the booking has no invoice.
    for (const char *invoiceId : {"", "0"}) {
        RecordingBillingService billing;
        BookingCalc calc(withValues(textMap({{"INVOICE_ID", invoiceId}})), billing);
        calc.reCalc();
        EXPECT_TRUE(billing.paymentUpdates.isEmpty()) << invoiceId;
    }
    RecordingBillingService billing;
    BookingCalc calc(withValues(textMap({{"INVOICE_ID", "4711"}})), billing);
    calc.reCalc();
    EXPECT_EQ(billing.paymentUpdates, QStringList({"4711"}));
}

TEST(ReCalc, AnEmptyBookingGetsZeroAmounts)
{
    RecordingBillingService billing;
    BookingCalc calc(BookingMaps{}, billing);
    calc.reCalc();
    // Zero has two spellings here: RENT_VAL_NET is "0" but OW_RENTVAL_NET is "0,00". The
    // comparison is by text, so the difference counts.
    expectTexts(calc.maps().values, {{"INVOICE_ID", ""},
                                     {"PRICECLASS_VAL", "0,00"},
                                     {"RENT_VAL", "0,00"},
                                     {"RENT_VAL_NET", "0"},
                                     {"RENT_VAL_VAT", "0"},
                                     {"SERVICES_VAL", "0,00"},
                                     {"EXTRA_CHARGES_VAL", "0,00"},
                                     {"OW_EXTRA_DISCOUNTS_ADD_VAL", "0,00"},
                                     {"AMOUNT", "0,00"},
                                     {"OW_RENTVAL", "0,00"},
                                     {"OW_RENTVAL_NET", "0,00"},
                                     {"BROKERAGE_VAL", "0,00"},
                                     {"OW_GROSS_AMOUNT", "0,00"},
                                     {"OW_AMOUNT", "0,00"}});
    // Without a rate the booking has no gross row; the gross amount stays as it was.
    EXPECT_TRUE(calc.maps().grossTotals.empty());
    EXPECT_FALSE(calc.maps().values.contains("GROSS_AMOUNT_NET"));
    EXPECT_TRUE(billing.paymentUpdates.isEmpty());
}

TEST(PaymentTotals, GiveWhatIsPaidAndWhatIsStillDue)
{
    struct Case {
        const char *amount;
        QStringList payments;
        const char *paid;
        const char *due;
    };
    // An overpaid booking gives a negative due, 150,00 - 180,00 = -30,00. The last case needs more
    // than single precision: from 262144 on, neighbouring float values lie 1/32 apart, so the
    // cents would be lost.
    for (const Case &c : {Case{"840,96", {"300,00", "250,00"}, "550,00", "290,96"},
                          Case{"150,00", {"100,00", "80,00"}, "180,00", "-30,00"}, Case{"", {}, "0,00", "0,00"},
                          Case{"300000,01", {"262144,01", "0,01"}, "262144,02", "37855,99"}}) {
        const PaymentTotals totals = paymentTotals(QString::fromLatin1(c.amount), c.payments);
        EXPECT_EQ(totals.paid, QString::fromLatin1(c.paid)) << c.amount;
        EXPECT_EQ(totals.due, QString::fromLatin1(c.due)) << c.amount;
    }
}

} // namespace
