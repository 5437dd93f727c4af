// Loading, packing and saving a stored booking on every engine: the worked booking's full cycle,
// older stored forms, and which side a save writes.

#include "booking/BookingCalc.h"
#include "booking/BookingColumns.h"

#include "BookingRecordTest.h"
#include "BookingTexts.h"
#include "support/MiniTables.h"

#include <gtest/gtest.h>

namespace {

// Midnights in UTC as epoch seconds. The stay is 604800 seconds, seven nights, and the first of
// July splits it into four and three.
constexpr qint64 Arrival = 1750982400; // 27.06.2025
constexpr qint64 FirstOfJuly = 1751328000;
constexpr qint64 Departure = 1751587200; // 04.07.2025

// The order is part of the stored form, since records are compared by position: SEASON_PRICE is
// index 7, and the net and tax columns follow it.
const QStringList SeasonFields = {"ID",
                                  "FROM",
                                  "TO",
                                  "DAYS",
                                  "DAY_PRICE",
                                  "ADDCHARGE",
                                  "DISCOUNT",
                                  "SEASON_PRICE",
                                  "DAY_PRICE_NET",
                                  "DAY_PRICE_VAT",
                                  "ADDCHARGE_NET",
                                  "ADDCHARGE_VAT",
                                  "DISCOUNT_NET",
                                  "DISCOUNT_VAT",
                                  "SEASON_PRICE_NET",
                                  "SEASON_PRICE_VAT"};
// Five columns as the new-booking dialog writes them. A save stores eight, adding the single price
// with its net and tax after the multiplication flag.
const QStringList NewBookingChargeFields = {"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"};
// MULTIPLICATION stands last, at index 11, so mid(0, 11) gives the older form without it.
const QStringList ServiceFields12 = {"COUNT",
                                     "DESCRIPTION",
                                     "DATE",
                                     "CHUNKS",
                                     "MWST",
                                     "SINGLE_PRICE",
                                     "FULL_PRICE",
                                     "SINGLE_PRICE_NET",
                                     "SINGLE_PRICE_VAT",
                                     "FULL_PRICE_NET",
                                     "FULL_PRICE_VAT",
                                     "MULTIPLICATION"};

// Takes the seven entered values; the calculated ones are padded with empty texts so that the
// record is as long as SeasonFields.
QStringList seasonRecord(const char *id, qint64 from, qint64 to, const char *days, const char *dayPrice,
                         const char *addCharge, const char *discount)
{
    QStringList record = {id, QString::number(from), QString::number(to), days, dayPrice, addCharge, discount};
    while (record.size() < SeasonFields.size())
        record << QString();
    return record;
}

// The calculator issue's worked booking as the new-booking dialog stores it, not invoiced.
AppDatabaseTest::Columns workedBooking()
{
    // The amounts are picked so that each rule leaves its own trace in the totals: one charge per
    // day and one charged once, a discount, two tax rates, a season change and an owner expense.
    return {
        {"N:START_DATE", QString::number(Arrival)},
        {"N:END_DATE", QString::number(Departure)},
        {"N:NET", "19"},
        {"N:PRICECLASS_TYPE", "0"},
        {"PC_ADD_CHARGE", "0,00"},
        {"PC_DISCOUNT", "20,00"},
        {"CLEANING", "45,00"},
        {"N:CLEANING_INCLUDED", "0"},
        {"N:CLEANING_OWNER", "1"},
        {"BROKERAGE", "18"},
        {"CURE_CHARGE_VAL", "70,46"},
        {"PRICECLASS_SAISONS",
         miniTable(SeasonFields, {seasonRecord("31", Arrival, FirstOfJuly, "4", "85,00", "0,00", "0,00"),
                                  seasonRecord("32", FirstOfJuly, Departure, "3", "95,50", "10,00", "5,00")})},
        {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}})},
        {"EXTRA_CHARGES", miniTable(NewBookingChargeFields, {{"Haustier", "8,00", "6,72", "1,28", "1"},
                                                             {"Kinderbett", "15", "12,61", "2,39", "0"}})},
        {"EXTRA_DISCOUNTS", miniTable(NewBookingChargeFields, {{"Stammgast", "30,00", "25,21", "4,79", "0"}})},
        // The owner's copy says once; the guest row's per-day flag counts.
        {"OW_EXTRA_CHARGES", miniTable(NewBookingChargeFields, {{"Haustier", "8,00", "6,72", "1,28", "0"}})},
        {"OW_EXTRA_DISCOUNTS", miniTable(NewBookingChargeFields, {{"Stammgast", "30,00", "25,21", "4,79", "0"}})},
        {"OW_EXTRA_CHARGES_ADD", miniTable({"NAME", "VALUE", "MULTIPLICATION"}, {{"Kinderbett", "15", "0"}})},
        {"OWNER_EXPENSES", miniTable({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT"}, {{"Reparatur", "35,70", "", ""}})},
        {"SERVICES", miniTable(ServiceFields12, {{"2", "Brötchen", "", "Stück", "7", "3,50", "", "", "", "", "", "1"},
                                                 {"2", "Fahrrad", "", "Tag", "19", "12,00", "", "", "", "", "", "0"}})},
    };
}

class BookingRecord : public BookingRecordTest {};

TEST_P(BookingRecord, WorkedBookingStoredLoadedRecalculatedSavedAndReadBack)
{
    addBooking(workedBooking());
    auto calc = loaded(*mainSql);
    // A service row's key is built from description, unit and single price, so the same service at
    // another price is a row of its own.
    EXPECT_EQ(calc->maps().serviceRows.at("Brötchen.Stück.3,50").at("MULTIPLICATION"), "1");
    calc->reCalc();
    ASSERT_EQ(calc->save(), BookingSaveResult::Saved);

    // The stored value is the total for the stay and the last three columns keep the single price:
    // Haustier is 8,00 × 7 nights = 56,00, while Kinderbett with flag 0 stays at 15.
    EXPECT_EQ(recordsOf(stored("EXTRA_CHARGES")),
              QList<QStringList>({{"Haustier", "56,00", "47,06", "8,94", "1", "8,00", "6,72", "1,28"},
                                  {"Kinderbett", "15", "12,61", "2,39", "0", "15", "12,61", "2,39"}}));
    EXPECT_EQ(recordsOf(stored("OW_EXTRA_CHARGES_ADD")), QList<QStringList>({{"Kinderbett", "0", "0", "15"}}));
    EXPECT_EQ(recordsOf(stored("OWNER_EXPENSES")), QList<QStringList>({{"Reparatur", "35,70", "30,00", "5,70"}}));
    // At 19 percent: rent 611,50, charges 56,00 and 15,00, discount −30,00, cleaning 45,00 and
    // Fahrrad 2 × 12,00 make 721,50. At 7 percent: Brötchen 2 × 3,50 × 7 = 49,00. The net 606,31
    // is a cent above 721,50 / 1,19 = 606,30, so it cannot be replaced by one division of the
    // total.
    EXPECT_EQ(recordsOf(stored("GROSS_TOTAL")),
              QList<QStringList>({{"19", "721,50", "606,31", "115,19"}, {"7", "49,00", "45,78", "3,22"}}));
    EXPECT_EQ(fieldsOf(stored("SERVICES")).size(), 15);
    // Rent is 340,00 + 291,50 − 20,00 = 611,50; gross is 721,50 + 49,00 = 770,50, and the tourist
    // tax of 70,46 brings it to 840,96. Brokerage is 18 percent of the rent, 110,07. The owner
    // gets 611,50 − 110,07 + 56,00 − 30,00 + 45,00 − 35,70 = 536,73, and with the additional
    // Kinderbett 551,73. The 56,00 shows that the guest row's per-day flag was used.
    for (const auto &[key, text] : {std::pair{"AMOUNT", "840,96"},
                                    {"GROSS_AMOUNT", "770,50"},
                                    {"RENT_VAL", "611,50"},
                                    {"BROKERAGE_VAL", "110,07"},
                                    {"OW_GROSS_AMOUNT", "536,73"},
                                    {"OW_AMOUNT", "551,73"}})
        EXPECT_EQ(stored(key), text) << key;
    const QList<QStringList> seasons = recordsOf(stored("PRICECLASS_SAISONS"));
    ASSERT_EQ(seasons.size(), 2);
    // The seven entered values come back unchanged, followed by the season price 4 × 85,00; the
    // net and tax columns are not compared here.
    EXPECT_EQ(seasons[0].mid(0, 8), seasonRecord("31", Arrival, FirstOfJuly, "4", "85,00", "0,00", "0,00").mid(0, 7)
                                        << "340,00");
    // 3 × 95,50 + 10,00 − 5,00: a season's surcharge and discount apply once, not per night.
    EXPECT_EQ(seasons[1][7], "291,50");

    // A second cycle on a fresh calculator changes no text.
    const QStringList first = storedRow();
    // The cycle must load the single price and not the stored total: taking Haustier's 56,00 as
    // the price per day would store 392,00 this time.
    auto again = loaded(*mainSql);
    again->reCalc();
    ASSERT_EQ(again->save(), BookingSaveResult::Saved);
    EXPECT_EQ(storedRow(), first);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(BookingRecord, TwelveSeasonRowsAreStoredInTheirOrderWithoutARowOfNoDays)
{
    QList<QStringList> records;
    // Thirteen rows go past ten, so an order by the text of a row number, with 10 before 2, would
    // show. Row 4 has no days.
    for (int season = 0; season < 13; ++season) {
        const QByteArray id = QByteArray::number(100 + season);
        records << seasonRecord(id.constData(), Arrival, Departure, season == 4 ? "0" : "1", "10,00", "", "");
    }
    addBooking({{"N:NET", "19"}, {"N:PRICECLASS_TYPE", "1"}, {"PRICECLASS_SAISONS", miniTable(SeasonFields, records)}});
    auto calc = loaded(*mainSql);
    // Loading keeps the row of no days; it is dropped only on the way to the store.
    ASSERT_EQ(calc->maps().seasonRows.size(), 13u);
    calc->reCalc();
    ASSERT_EQ(calc->save(), BookingSaveResult::Saved);

    // The whole records are compared: with price class type 1 the calculated columns stay empty,
    // where the worked booking of type 0 gets its season price filled in.
    records.removeAt(4);
    EXPECT_EQ(recordsOf(stored("PRICECLASS_SAISONS")), records);
}

TEST_P(BookingRecord, OlderStoredFormsLoadByPosition)
{
    addBooking({
        // The chart's booking fee: two values under KEY and VALUE.
        {"EXTRA_CHARGES", miniTable({"KEY", "VALUE"}, {{"Buchgebühr", "15,00"}})},
        {"EXTRA_DISCOUNTS", miniTable(NewBookingChargeFields, {{"Stammgast", "30,00", "25,21", "4,79", "1"}})},
        {"OW_EXTRA_CHARGES",
         miniTable({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION", "SVALUE", "SVALUE_NET", "SVALUE_VAT"},
                   {{"Hund", "70,00", "", "", "1", "10,00", "", ""}})},
        {"OW_EXTRA_CHARGES_ADD", miniTable({"NAME", "VALUE", "MULTIPLICATION"}, {{"Kinderbett", "15", "1"}})},
        {"OWNER_EXPENSES", miniTable({"NAME", "VALUE"}, {{"Reparatur", "35,70"}})},
        {"SERVICES", miniTable(ServiceFields12.mid(0, 11), {{"1", "Handtuch", "", "Stück", "19", "4,5"}})},
        {"PRICECLASS_SAISONS",
         miniTable(SeasonFields.mid(0, 7), {seasonRecord("1", Arrival, Departure, "7", "1", "", "")})},
        {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}, {"Kinder", "1"}})},
        {"N:CUSTOMER", "8"},
        {"GUEST_DATA", "gespeichert"},
        {"N:NET", "19"},
    });
    // The lists are checked before reCalc, so they show what loading alone made of each stored
    // form.
    auto calc = loaded(*mainSql);
    const RowMap &lists = calc->maps().lists;

    // With only two values the one amount serves both as single price and, in the SA_ list, as
    // total.
    EXPECT_EQ(lists.at("EXTRA_CHARGES"), textMap({{"Buchgebühr", "15,00"}}));
    EXPECT_EQ(lists.at("SA_EXTRA_CHARGES"), textMap({{"Buchgebühr", "15,00"}}));
    // The discounts' per-day flag reaches the owner's discount lists only.
    EXPECT_EQ(lists.at("EXTRA_DISCOUNTS"), textMap({{"Stammgast", "30,00"}, {"Stammgast_MUL", "1"}}));
    // No owner discounts were stored, so these lists hold the flag alone, without an amount.
    EXPECT_EQ(lists.at("OW_EXTRA_DISCOUNTS"), textMap({{"Stammgast_MUL", "1"}}));
    EXPECT_EQ(lists.at("OW_EXTRA_DISCOUNTS_ADD"), textMap({{"Stammgast_MUL", "1"}}));
    // In the eight-column form the single price comes from SVALUE, 10,00, and the total from
    // VALUE, 70,00.
    EXPECT_EQ(lists.at("OW_EXTRA_CHARGES"), textMap({{"Hund", "10,00"}}));
    EXPECT_EQ(lists.at("SA_OW_EXTRA_CHARGES"), textMap({{"Hund", "70,00"}}));
    EXPECT_EQ(lists.at("OW_EXTRA_CHARGES_ADD"), textMap({{"Kinderbett", "15"}}));
    EXPECT_EQ(lists.at("OWNER_EXPENSES"), textMap({{"Reparatur", "35,70"}}));
    EXPECT_EQ(lists.at("PERSONS"), textMap({{"Erwachsene", "2"}, {"Kinder", "1"}}));
    // The key carries the price with two decimals, "4,50", while the row keeps the text as stored,
    // "4,5". The net is 4,50 / 1,19 = 3,78, and the missing MULTIPLICATION column counts as 0.
    expectTexts(calc->maps().serviceRows.at("Handtuch.Stück.4,50"),
                {{"COUNT", "1"}, {"SINGLE_PRICE", "4,5"}, {"SINGLE_PRICE_NET", "3,78"}, {"MULTIPLICATION", "0"}});
    // A season table with only the first seven field names gives no rows at all, although its
    // record has seven days.
    EXPECT_TRUE(calc->maps().seasonRows.empty());
    // Guest 8 is gone: the stored copy is the booking's only record of the guest.
    EXPECT_EQ(calc->maps().values.at("GUEST_DATA"), "gespeichert");

    calc->reCalc();
    ASSERT_EQ(calc->save(), BookingSaveResult::Saved);
    // The owner's own flag 1 is not kept: with no guest row named Hund the flag becomes 0 and the
    // total falls from 70,00 to the single 10,00.
    EXPECT_EQ(recordsOf(stored("OW_EXTRA_CHARGES")),
              QList<QStringList>({{"Hund", "10,00", "8,40", "1,60", "0", "10,00", "8,40", "1,60"}}))
        << "an owner row without guest row counts once";
    // The save writes the full set of field names even when there is no record left.
    EXPECT_EQ(fieldsOf(stored("PRICECLASS_SAISONS")), SeasonFields);
    EXPECT_TRUE(recordsOf(stored("PRICECLASS_SAISONS")).isEmpty());
    EXPECT_EQ(recordsOf(stored("SERVICES")).value(0).value(11), "0");
    EXPECT_EQ(stored("GUEST_DATA"), "gespeichert");
}

TEST_P(BookingRecord, TheOpenSidesAreWritten)
{
    const QString oldBookingRow = miniTable({"NAME", "VALUE"}, {{"OLDBOOKING", "1"}});
    const QString oldBookingValue = miniTable({"NAME", "VALUE"}, {{"Hinweis", "war OLDBOOKING_2009"}});
    struct Case {
        const char *invoiceId; // "NULL" for NULL
        const char *ownerInvoiceId;
        QString user;
        int force;
        bool guestWritten;
        bool ownerWritten;
    };
    // Each side is open while its own invoice id is NULL or 0. The text OLDBOOKING anywhere in the
    // user field, even inside a longer value, opens both sides, and so does force 1. Force 2 does
    // not open an invoiced side.
    const Case cases[] = {
        {"NULL", "NULL", {}, 0, true, true},
        {"0", "0", {}, 0, true, true},
        {"17", "NULL", {}, 0, false, true},
        {"NULL", "5", {}, 0, true, false},
        {"17", "5", {}, 0, false, false},
        {"17", "5", oldBookingRow, 0, true, true},
        {"17", "5", oldBookingValue, 0, true, true},
        {"17", "5", {}, 1, true, true},
        {"17", "5", {}, 2, false, false},
    };
    int updates = 0;
    for (const Case &c : cases) {
        const std::string label = std::string(c.invoiceId) + "/" + c.ownerInvoiceId + " " + c.user.toStdString() +
                                  " force " + std::to_string(c.force);
        // The cases share booking 1, so each one starts by removing the row the last one left.
        ASSERT_TRUE(mainSql->Delete("a", "WHERE assignment_id = 1"));
        addBooking({{"N:INVOICE_ID", c.invoiceId},
                    {"N:OWNER_INVOICE_ID", c.ownerInvoiceId},
                    {"USER", c.user},
                    {"CLEANING", "45,00"},
                    {"BROKERAGE", "18"}});
        auto calc = loaded(*mainSql);
        // No reCalc follows: the save must take the values from the maps as they are, one from the
        // guest side and one from the owner side.
        calc->maps().values[QStringLiteral("CLEANING")] = QStringLiteral("50,00");
        calc->maps().values[QStringLiteral("BROKERAGE")] = QStringLiteral("20");
        // Set only now, so that the statements for preparing the row are not counted. It refers to
        // a local variable and must be removed again before the test ends.
        mainSql->OnUpdateComplete = [&updates](KxSQL *, const QString &) { ++updates; };
        updates = 0;
        EXPECT_EQ(calc->save(c.force), BookingSaveResult::Saved) << label;
        mainSql->OnUpdateComplete = nullptr;
        EXPECT_EQ(stored("CLEANING"), c.guestWritten ? "50,00" : "45,00") << label;
        EXPECT_EQ(stored("BROKERAGE"), c.ownerWritten ? "20" : "18") << label;
        // Both sides go out in a single update. With both closed there is none, and the save still
        // answers Saved.
        EXPECT_EQ(updates, c.guestWritten || c.ownerWritten ? 1 : 0) << label;
        // The lists are packed whether or not anything is written.
        EXPECT_EQ(fieldsOf(calc->maps().values.at("PERSONS")), QStringList({"NAME", "VALUE"})) << label;
    }
}

TEST_P(BookingRecord, SeparatorBytesAreDroppedFromPackedNamesAndValues)
{
    addBooking({{"N:NET", "19"}});
    auto calc = loaded(*mainSql);
    // A hex escape takes in all hex digits that follow it, so the letter after \x1E must not be
    // one of A to F; R ends it here.
    calc->maps().lists[QStringLiteral("EXTRA_CHARGES")][QStringLiteral("Bad\x1EReinigung")] = QStringLiteral("12,00");
    // Both name and value carry a separator. Left in, they would split the record at the wrong
    // place when it is read back.
    calc->maps().lists[QStringLiteral("PERSONS")][QStringLiteral("Kind\x1F")] = QStringLiteral("1\x1D");
    calc->reCalc();
    ASSERT_EQ(calc->save(), BookingSaveResult::Saved);

    auto again = loaded(*mainSql);
    const RowMap &lists = again->maps().lists;
    EXPECT_EQ(lists.at("PERSONS"), textMap({{"Kind", "1"}}));
    // The _MUL entry was not set above; it comes from the flag column that the save writes with 0.
    EXPECT_EQ(lists.at("EXTRA_CHARGES"), textMap({{"BadReinigung", "12,00"}, {"BadReinigung_MUL", "0"}}));
    EXPECT_EQ(recordsOf(stored("EXTRA_CHARGES")),
              QList<QStringList>({{"BadReinigung", "12,00", "10,08", "1,92", "0", "12,00", "10,08", "1,92"}}));
}

TEST_P(BookingRecord, ABookingIdThatNamesNoRowLoadsEmptyAndWritesNothing)
{
    addBooking({{"CLEANING", "45,00"}});
    // Built by hand because loaded() is tied to booking 1.
    BookingCalc calc(*mainSql, *globals, billing, QStringLiteral("2"));
    calc.load();
    EXPECT_TRUE(calc.maps().values.empty());
    calc.maps().values[QStringLiteral("CLEANING")] = QStringLiteral("1,00");
    // A value set on the empty maps must neither create row 2 nor reach row 1.
    EXPECT_EQ(calc.save(), BookingSaveResult::Deleted) << "not told as saved";
    EXPECT_EQ(stored("CLEANING"), "45,00");
}

TEST_P(BookingRecord, WhileStatementsAreCollectedTheLoadedRowDecidesTheSides)
{
    addBooking({{"N:INVOICE_ID", "17"}, {"CLEANING", "45,00"}, {"BROKERAGE", "18"}});
    auto calc = loaded(*mainSql);
    calc->maps().values[QStringLiteral("CLEANING")] = QStringLiteral("50,00");
    calc->maps().values[QStringLiteral("BROKERAGE")] = QStringLiteral("20");
    // From here the connection collects statements instead of sending them, so Saved means only
    // that the update was queued.
    mainSql->setUseExecuteDirectCache(true);
    EXPECT_EQ(calc->save(), BookingSaveResult::Saved);
    mainSql->setUseExecuteDirectCache(false);
    // Switching the mode off neither sends nor discards what was collected; the row still shows 18
    // below until the flush.
    const QStringList collected = mainSql->getExecuteDirectCache();
    ASSERT_EQ(collected.size(), 1);
    EXPECT_TRUE(collected[0].startsWith("UPDATE")) << collected[0].toStdString();
    EXPECT_TRUE(collected[0].contains("brokerage='20'"));
    // Invoice 17 was on the row when it was loaded, so the guest side stays out of the collected
    // update and only the owner side goes in.
    EXPECT_FALSE(collected[0].contains("cleaning='50,00'"));
    EXPECT_EQ(stored("BROKERAGE"), "18");
    ASSERT_TRUE(mainSql->FlushExecuteDirectCache());
    EXPECT_EQ(stored("BROKERAGE"), "20");
    EXPECT_EQ(stored("CLEANING"), "45,00");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingRecord);

} // namespace
