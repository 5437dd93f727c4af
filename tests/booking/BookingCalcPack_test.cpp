// Packing the maps into list texts, on a calculator made on given maps.

#include "booking/BookingCalc.h"

#include "BookingTexts.h"
#include "RecordingBillingService.h"
#include "support/MiniTables.h"

#include <gtest/gtest.h>

namespace {

// Each call packs all lists again from the maps, so a test may ask for several lists in turn on
// the same calculator.
QList<QStringList> packed(BookingCalc &calc, const char *listKey)
{
    calc.packLists();
    return recordsOf(calc.maps().values.at(QString::fromLatin1(listKey)));
}

// Twelve rows are needed to tell position from text order: as text keys "10" and "11" sort before
// "2", and with ten rows or fewer both orders would agree.
TEST(PackLists, SeasonRowsGoByPositionAndRowsWithoutDaysAreDropped)
{
    BookingMaps booking;
    for (int position = 0; position < 12; ++position)
        booking.seasonRows[QString::number(position)] =
            textMap({{"ID", QStringLiteral("S%1").arg(position).toUtf8().constData()}, {"DAYS", "1"}});
    // This row sits at the last position and has zero days, so its ID must not turn up among the
    // packed records.
    booking.seasonRows[QStringLiteral("12")] = textMap({{"ID", "leer"}, {"DAYS", "0"}});
    RecordingBillingService billing;
    BookingCalc calc(std::move(booking), billing);

    QStringList ids;
    for (const QStringList &record : packed(calc, "PRICECLASS_SAISONS")) {
        // The full set of 16 fields is packed although the rows hold just ID and DAYS.
        EXPECT_EQ(record.size(), 16);
        ids << record.value(0);
    }
    EXPECT_EQ(ids, QStringList({"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "S11"}));
}

// A list without rows still carries its header, so a reader finds the column names; SERVICES is
// the exception and becomes an entirely empty text.
TEST(PackLists, EmptyMapsGiveHeadersAndNoServicesTheEmptyText)
{
    RecordingBillingService billing;
    BookingCalc calc(BookingMaps{}, billing);
    calc.packLists();
    const TextMap &values = calc.maps().values;
    EXPECT_EQ(fieldsOf(values.at("PRICECLASS_SAISONS")).size(), 16);
    EXPECT_EQ(fieldsOf(values.at("EXTRA_CHARGES")),
              QStringList(
                  {"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION", "SVALUE", "SVALUE_NET", "SVALUE_VAT"}));
    // The ADD list has no net and tax columns, which is why it is half as wide as EXTRA_CHARGES
    // above.
    EXPECT_EQ(fieldsOf(values.at("OW_EXTRA_DISCOUNTS_ADD")),
              QStringList({"NAME", "VALUE", "MULTIPLICATION", "SVALUE"}));
    EXPECT_EQ(fieldsOf(values.at("OWNER_EXPENSES")), QStringList({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT"}));
    EXPECT_EQ(fieldsOf(values.at("GROSS_TOTAL")), QStringList({"PERCENT", "VAL", "NET", "VAT"}));
    EXPECT_TRUE(recordsOf(values.at("PERSONS")).isEmpty());
    EXPECT_EQ(values.at("SERVICES"), "");
}

TEST(PackLists, ListRowsWithTheirCompanions)
{
    // 604800 seconds are 7 days of 86400, the factor for per-day rows: Kinderbett at 15 a day
    // comes to 105,00.
    BookingMaps booking = withValues(textMap({{"NET", "0"}, {"START_DATE", "0"}, {"END_DATE", "604800"}}));
    // The entry with the empty name is dropped when packed, while Kinder stays although its value
    // is empty.
    booking.lists[QStringLiteral("PERSONS")] = textMap({{"", "3"}, {"Kinder", ""}, {"Erwachsene", "2"}});
    // A key ending in "_MUL" is a companion of the row named before the suffix: it sets the
    // MULTIPLICATION field of Kinderbett and makes no record of its own.
    booking.lists[QStringLiteral("OW_EXTRA_CHARGES_ADD")] =
        textMap({{"Kinderbett", "15"}, {"Kinderbett_MUL", "1"}, {"Bettwäsche", "8"}, {"Föhn_NET", "2"}});
    // X_MUL has no row X to belong to, so it yields no record. The two spellings of Rabatt differ
    // in case and remain separate rows.
    booking.lists[QStringLiteral("OW_EXTRA_DISCOUNTS")] = textMap({{"rabatt", "5"}, {"Rabatt", "4"}, {"X_MUL", "1"}});
    booking.lists[QStringLiteral("OWNER_EXPENSES")] = textMap({{"Reparatur", "35,70"}});
    // A service with a count of 0 is left out of the records, yet its presence is enough for
    // SERVICES to get a header.
    booking.serviceRows[QStringLiteral("Korb.Stück.1,00")] = textMap({{"COUNT", "0"}, {"NAME", "Korb"}});
    booking.grossTotals[QStringLiteral("7")] = textMap({{"PERCENT", "7"}, {"VAL", "1,00"}});
    booking.grossTotals[QStringLiteral("19")] = textMap({{"PERCENT", "19"}, {"VAL", "2,00"}});
    booking.grossTotals[QStringLiteral("0")] = textMap({{"PERCENT", "0"}, {"VAL", "3,00"}});
    // Without a VAL this row is not packed, so the rate 16 is absent from the expected
    // GROSS_TOTAL.
    booking.grossTotals[QStringLiteral("16")] = textMap({{"PERCENT", "16"}});
    RecordingBillingService billing;
    BookingCalc calc(std::move(booking), billing);

    EXPECT_EQ(packed(calc, "PERSONS"), QList<QStringList>({{"Erwachsene", "2"}, {"Kinder", ""}}));
    // A per-day row of an untaxed owner list carries its stay amount; "_NET" names a row there.
    EXPECT_EQ(packed(calc, "OW_EXTRA_CHARGES_ADD"),
              QList<QStringList>(
                  {{"Bettwäsche", "0", "0", "8"}, {"Föhn_NET", "0", "0", "2"}, {"Kinderbett", "105,00", "1", "15"}}));
    // Capital letters first; a stay amount that is missing packs empty.
    EXPECT_EQ(packed(calc, "OW_EXTRA_DISCOUNTS"),
              QList<QStringList>({{"Rabatt", "", "", "", "0", "4", "", ""}, {"rabatt", "", "", "", "0", "5", "", ""}}));
    // At a rate of 0 nothing is split.
    EXPECT_EQ(packed(calc, "OWNER_EXPENSES"), QList<QStringList>({{"Reparatur", "35,70", "0", "0"}}));
    // Rates are ordered as text, not as numbers, so "19" comes before "7". NET and VAT were not
    // given and pack empty instead of being computed.
    EXPECT_EQ(packed(calc, "GROSS_TOTAL"),
              QList<QStringList>({{"0", "3,00", "", ""}, {"19", "2,00", "", ""}, {"7", "1,00", "", ""}}));
    // The header with its 15 fields is there although no record follows, in contrast to the empty
    // text for a booking without service rows.
    EXPECT_EQ(fieldsOf(calc.maps().values.at("SERVICES")).size(), 15);
    EXPECT_TRUE(packed(calc, "SERVICES").isEmpty());
}

} // namespace
