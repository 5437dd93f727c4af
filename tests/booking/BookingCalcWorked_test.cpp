// One booking worked through the whole recalculation, guest and owner side, on both separators.

#include "booking/BookingCalc.h"
#include "booking/PaymentTotals.h"
#include "platform/CivilTime.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"
#include "WorkedBooking.h"

#include <gtest/gtest.h>

namespace {

// Each test recalculates the same booking and checks the resulting texts, once with a comma and
// once with a point as the separator. Expected amounts are written with a comma throughout;
// expectTexts compares them with what the calculator left in its maps.
class WorkedBooking : public ::testing::TestWithParam<char> {
protected:
    // The separator has to be in place before workedBooking() builds the booking's texts, so this
    // relies on m_separator being declared ahead of m_calc.
    WorkedBooking() : m_separator(QChar::fromLatin1(GetParam())), m_calc(workedBooking(), m_billing) {}

    // A read-only view for the checks. A test that changes an input goes through m_calc.maps()
    // instead.
    const BookingMaps &maps() const { return m_calc.maps(); }
    const TextMap &values() const { return m_calc.maps().values; }

    // Keep this order: members are constructed from top to bottom and destroyed in reverse, so the
    // separator and the billing service outlive the calculator, which calls the service in
    // reCalc().
    WorkstationSeparator m_separator;
    RecordingBillingService m_billing;
    BookingCalc m_calc;
};

TEST_P(WorkedBooking, SeasonsGiveThePriceClassAndRentValue)
{
    m_calc.reCalc();
    // One day costs 340,00 / 4 = 85,00, whose net at 19 % is 71,43; the VAT is the remainder,
    // 13,57.
    expectTexts(maps().seasonRows.at("0"), {{"DAYS", "4"},
                                            {"SEASON_PRICE", "340,00"},
                                            {"DAY_PRICE_NET", "71,43"},
                                            {"DAY_PRICE_VAT", "13,57"},
                                            {"ADDCHARGE_NET", "0,00"},
                                            {"ADDCHARGE_VAT", "0"}});
    expectTexts(maps().seasonRows.at("1"), {{"DAY_PRICE", "95,50"}, {"SEASON_PRICE", "291,50"}});
    // PRICECLASS_VAL is the sum of both seasons, 340,00 + 291,50 = 631,50, and the discount of
    // 20,00 leaves a rent of 611,50. The rent's net is taken from that gross, 611,50 / 1,19 =
    // 513,87; subtracting the nets would give 530,67 - 16,81 = 513,86.
    expectTexts(values(), {{"PRICECLASS_VAL", "631,50"},
                           {"PRICECLASS_VAL_NET", "530,67"},
                           {"PRICECLASS_VAL_VAT", "100,83"},
                           {"RENT_VAL", "611,50"},
                           {"RENT_VAL_NET", "513,87"},
                           {"RENT_VAL_VAT", "97,63"},
                           {"PC_ADD_CHARGE", "0,00"},
                           {"PC_ADD_CHARGE_NET", "0,00"},
                           {"PC_ADD_CHARGE_VAT", "0"},
                           {"PC_DISCOUNT_NET", "16,81"},
                           {"PC_DISCOUNT_VAT", "3,19"}});
}

TEST_P(WorkedBooking, ServicesAreTotalledPerRateText)
{
    m_calc.reCalc();
    // The full net is the rounded net of one serving times seven, 7 x 6,54 = 45,78. Dividing the
    // full price instead would give 49,00 / 1,07 = 45,79, so the order of rounding and multiplying
    // shows in the cent.
    expectTexts(maps().serviceRows.at(local("Brötchen.2.3,50")), {{"SINGLE_PRICE_NET", "3,27"},
                                                                  {"SINGLE_PRICE_VAT", "0,23"},
                                                                  {"SV_FULL_PRICE", "7,00"},
                                                                  {"SV_FULL_PRICE_NET", "6,54"},
                                                                  {"SV_FULL_PRICE_VAT", "0,46"},
                                                                  {"FULL_PRICE", "49,00"},
                                                                  {"FULL_PRICE_NET", "45,78"},
                                                                  {"FULL_PRICE_VAT", "3,22"}});
    // This service is not multiplied by seven: its full price stays at 2 x 12,00 = 24,00.
    expectTexts(
        maps().serviceRows.at(local("Fahrrad.2.12,00")),
        {{"SV_FULL_PRICE", "24,00"}, {"FULL_PRICE", "24,00"}, {"FULL_PRICE_NET", "20,17"}, {"FULL_PRICE_VAT", "3,83"}});
    // The rates are keys of text, so "19" comes before "7".
    EXPECT_EQ(keysOf(maps().serviceTotals), QStringList({"19", "7"}));
    expectTexts(maps().serviceTotals.at("19"),
                {{"PERCENT", "19"}, {"VAL", "24,00"}, {"NET", "20,17"}, {"VAT", "3,83"}});
    expectTexts(maps().serviceTotals.at("7"), {{"PERCENT", "7"}, {"VAL", "49,00"}, {"NET", "45,78"}, {"VAT", "3,22"}});
    // The totals add up the rate rows, parts included: 20,17 + 45,78 = 65,95 net and 3,83 + 3,22 =
    // 7,05 VAT.
    expectTexts(values(), {{"SERVICES_VAL", "73,00"}, {"SERVICES_VAL_NET", "65,95"}, {"SERVICES_VAL_VAT", "7,05"}});
}

TEST_P(WorkedBooking, ChargesKeepTheirEnteredTextsAndTakeTheNetOfTheirTotal)
{
    // Called alone first, because reCalc() overwrites the net this step leaves. The rows give
    // 47,06 + 12,61 = 59,67.
    m_calc.calcListTotals(QStringLiteral("EXTRA_CHARGES"), 1);
    // The list step sums its rows' nets ...
    expectTexts(values(), {{"EXTRA_CHARGES_VAL", "71,00"}, {"EXTRA_CHARGES_VAL_NET", "59,67"}});

    // The net of the total is 71,00 / 1,19 = 59,66, one cent below the sum of the rows.
    m_calc.reCalc();
    // ... the gross step puts the net of the total in their place.
    expectTexts(values(), {{"EXTRA_CHARGES_VAL", "71,00"},
                           {"EXTRA_CHARGES_VAL_NET", "59,66"},
                           {"EXTRA_CHARGES_VAL_VAT", "11,34"},
                           {"EXTRA_DISCOUNTS_VAL", "30,00"},
                           {"EXTRA_DISCOUNTS_VAL_NET", "25,21"},
                           {"EXTRA_DISCOUNTS_VAL_VAT", "4,79"}});
    // The multiplied charge is 7 x 8,00 = 56,00 and its net is taken afterwards, 47,06; seven
    // times the single net of 6,72 would be 47,04. The entered "15" keeps its text without
    // decimals.
    expectTexts(maps().lists.at("SA_EXTRA_CHARGES"), {{"Haustier", "56,00"},
                                                      {"Haustier_NET", "47,06"},
                                                      {"Kinderbett", "15"},
                                                      {"Kinderbett_NET", "12,61"},
                                                      {"Kinderbett_VAT", "2,39"}});
    expectTexts(maps().lists.at("EXTRA_CHARGES"),
                {{"Haustier", "8,00"}, {"Haustier_NET", "6,72"}, {"Haustier_VAT", "1,28"}, {"Kinderbett", "15"}});
}

TEST_P(WorkedBooking, GrossAmountHasOneRowPerRateAndTheTouristTaxOnlyInTheAmount)
{
    m_calc.reCalc();
    expectTexts(values(), {{"CLEANING_NET", "37,82"}, {"CLEANING_VAT", "7,18"}});
    EXPECT_EQ(keysOf(maps().grossTotals), QStringList({"19", "7"}));
    // The row adds rent, bicycle, charges and cleaning and takes off the discounts: 611,50 + 24,00
    // + 71,00 + 45,00 - 30,00 = 721,50. Its net is the sum of the rounded nets, 606,31, where
    // 721,50 / 1,19 would give 606,30.
    expectTexts(maps().grossTotals.at("19"),
                {{"PERCENT", "19"}, {"VAL", "721,50"}, {"NET", "606,31"}, {"VAT", "115,19"}});
    expectTexts(maps().grossTotals.at("7"), {{"PERCENT", "7"}, {"VAL", "49,00"}, {"NET", "45,78"}, {"VAT", "3,22"}});
    // GROSS_AMOUNT is the sum of the two rate rows. The 70,46 that AMOUNT has on top belongs to
    // neither row and therefore has no net or VAT here.
    expectTexts(values(), {{"GROSS_AMOUNT", "770,50"},
                           {"GROSS_AMOUNT_NET", "652,09"},
                           {"GROSS_AMOUNT_VAT", "118,41"},
                           {"AMOUNT", "840,96"}});
}

TEST_P(WorkedBooking, TheInvoicedBookingRefreshesItsInvoiceOncePerRecalculation)
{
    m_calc.reCalc();
    EXPECT_EQ(m_billing.paymentUpdates, QStringList({"17"}));
    m_calc.reCalc();
    EXPECT_EQ(m_billing.paymentUpdates, QStringList({"17", "17"}));

    // Payments are subtracted from the recalculated amount: 840,96 - 550,00 = 290,96.
    const PaymentTotals totals = paymentTotals(values().at("AMOUNT"), {local("300,00"), local("250,00")});
    EXPECT_EQ(totals.paid, local("550,00"));
    EXPECT_EQ(totals.due, local("290,96"));
}

TEST_P(WorkedBooking, OwnerSideTakesBrokerageFromTheOwnerRentValue)
{
    m_calc.reCalc();
    // Brokerage is 18 % of 611,50, that is 110,07. The owner's gross is 611,50 - 110,07 + 56,00 -
    // 30,00 - 35,70 + 45,00 of cleaning = 536,73, and its net is taken from that total. The
    // untaxed 15,00 is added only in OW_AMOUNT.
    expectTexts(values(), {{"OW_RENTVAL", "611,50"},
                           {"OW_RENTVAL_NET", "513,87"},
                           {"OW_RENTVAL_VAT", "97,63"},
                           {"CLEANING_RENTVAL", "0,00"},
                           {"BROKERAGE_VAL", "110,07"},
                           {"BROKERAGE_VAL_NET", "92,50"},
                           {"BROKERAGE_VAL_VAT", "17,57"},
                           {"OW_EXTRA_CHARGES_VAL", "56,00"},
                           {"OW_EXTRA_CHARGES_VAL_NET", "47,06"},
                           {"OW_EXTRA_DISCOUNTS_VAL", "30,00"},
                           {"OWNER_EXPENSES_VAL", "35,70"},
                           {"OWNER_EXPENSES_VAL_NET", "30,00"},
                           {"OWNER_EXPENSES_VAL_VAT", "5,70"},
                           {"OW_EXTRA_CHARGES_ADD_VAL", "15,00"},
                           {"OW_EXTRA_DISCOUNTS_ADD_VAL", "0,00"},
                           {"OW_GROSS_AMOUNT", "536,73"},
                           {"OW_GROSS_AMOUNT_NET", "451,03"},
                           {"OW_GROSS_AMOUNT_VAT", "85,70"},
                           {"OW_AMOUNT", "551,73"}});
    // The untaxed list has no parts.
    EXPECT_FALSE(values().contains("OW_EXTRA_CHARGES_ADD_VAL_NET"));
    // The same charge does have a net in the guest's list.
    EXPECT_FALSE(maps().lists.at("OW_EXTRA_CHARGES_ADD").contains("Kinderbett_NET"));
}

TEST_P(WorkedBooking, IncludedCleaningLeavesTheGrossAmountAndTheOwnerRentValue)
{
    // The flag is an input, so it must be set before reCalc().
    m_calc.maps().values[QStringLiteral("CLEANING_INCLUDED")] = QStringLiteral("1");
    m_calc.reCalc();
    // Exactly the cleaning is gone from the row: 721,50 - 45,00 gross, 606,31 - 37,82 net and
    // 115,19 - 7,18 VAT.
    expectTexts(maps().grossTotals.at("19"), {{"VAL", "676,50"}, {"NET", "568,49"}, {"VAT", "108,01"}});
    // The cleaning keeps its own parts. Brokerage falls with the rent value, 18 % of 566,50 =
    // 101,97, while the owner's gross still adds the 45,00, giving 499,83.
    expectTexts(values(), {{"CLEANING_NET", "37,82"},
                           {"CLEANING_VAT", "7,18"},
                           {"GROSS_AMOUNT", "725,50"},
                           {"AMOUNT", "795,96"},
                           {"OW_RENTVAL", "566,50"},
                           {"CLEANING_RENTVAL", "45,00"},
                           {"BROKERAGE_VAL", "101,97"},
                           {"OW_GROSS_AMOUNT", "499,83"},
                           {"OW_AMOUNT", "514,83"}});
}

TEST_P(WorkedBooking, ASecondRecalculationChangesNoText)
{
    for (const char *included : {"0", "1"}) {
        m_calc.maps().values[QStringLiteral("CLEANING_INCLUDED")] = QString::fromLatin1(included);
        m_calc.reCalc();
        // This has to be a copy: maps() returns a reference, which the next reCalc() would change
        // along with the calculator, and the comparisons would then hold trivially.
        const BookingMaps first = maps();
        m_calc.reCalc();
        EXPECT_EQ(maps().values, first.values) << included;
        EXPECT_EQ(maps().seasonRows, first.seasonRows) << included;
        EXPECT_EQ(maps().lists, first.lists) << included;
        EXPECT_EQ(maps().serviceRows, first.serviceRows) << included;
        EXPECT_EQ(maps().serviceTotals, first.serviceTotals) << included;
        EXPECT_EQ(maps().grossTotals, first.grossTotals) << included;
    }
}

// The generator names the cases in words because a test name may not contain a comma or a point.
INSTANTIATE_TEST_SUITE_P(Separators, WorkedBooking, ::testing::Values(',', '.'),
                         [](const auto &info) { return info.param == ',' ? "Comma" : "Point"; });

} // namespace
