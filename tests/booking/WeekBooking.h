#pragma once

#include "EditBookingTest.h"
#include "app/AppDatabaseTest.h"
#include "support/MiniTables.h"

// Booking 1 for 27.06.–04.07.2025 at 19 % of owner 4: one season at 80,00 a day with add-on and
// discount, two adults, the charges "Haustier" (per day, the owner's) and "Kinderbett" (once, the
// owner's untaxed), the discount "Stammgast", cleaning, brokerage and the owner's expense
// "Reparatur".
inline AppDatabaseTest::Columns weekBooking()
{
    constexpr qint64 Arrival = 1750982400;   // 27.06.2025
    constexpr qint64 Departure = 1751587200; // 04.07.2025, seven days later
    const QStringList SeasonFields = {"ID", "FROM", "TO", "DAYS", "DAY_PRICE", "ADDCHARGE", "DISCOUNT", "SEASON_PRICE"};
    const QStringList ChargeFields = {"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"};
    return {
        {"N:START_DATE", QString::number(Arrival)},
        {"N:END_DATE", QString::number(Departure)},
        {"N:NET", "19"},
        {"N:PRICECLASS_TYPE", "0"},
        {"N:OWNER", "4"},
        {"CLEANING", "45,00"},
        {"BROKERAGE", "18"},
        {"PRICECLASS_SAISONS", miniTable(SeasonFields, {{"31", QString::number(Arrival), QString::number(Departure),
                                                         "7", "80,00", "10,00", "5,00", ""}})},
        {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}})},
        {"EXTRA_CHARGES",
         miniTable(ChargeFields, {{"Haustier", "8,00", "", "", "1"}, {"Kinderbett", "15,00", "", "", "0"}})},
        {"OW_EXTRA_CHARGES", miniTable(ChargeFields, {{"Haustier", "8,00", "", "", "1"}})},
        {"OW_EXTRA_CHARGES_ADD", miniTable({"NAME", "VALUE", "MULTIPLICATION"}, {{"Kinderbett", "15,00", "0"}})},
        {"EXTRA_DISCOUNTS", miniTable(ChargeFields, {{"Stammgast", "30,00", "", "", "0"}})},
        {"OWNER_EXPENSES", miniTable({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT"}, {{"Reparatur", "35,70", "", ""}})},
    };
}

// The edit-booking dialog's tests on the week booking, stored before each test.
class EditWeekBookingTest : public EditBookingTest {
protected:
    void SetUp() override
    {
        EditBookingTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        addBooking(weekBooking());
    }
};
