/*
 * Supplies one fully filled booking as in-memory maps, for tests that need known input without a
 * database. Single values, season rows, service rows, service totals and named lists each go into
 * their own map, with amounts kept as text with a decimal comma. Each call builds a new object, so
 * a test can alter its copy freely.
 */
#pragma once

#include "booking/BookingMaps.h"
#include "platform/CivilTime.h"

#include "BookingTexts.h"

// The date fields hold civil seconds as decimal text; this turns a calendar day into its midnight
// in that form.
inline QString civilText(int year, int month, int day)
{
    return QString::number(civilSecondsOf(QDate(year, month, day)));
}

// 27.06.–04.07.2025 at 19 %: two seasons, a per-day and a once service at their own rates,
// charges, a discount, cleaning, tourist tax and the owner's lists; invoiced as "17".
inline BookingMaps workedBooking()
{
    BookingMaps booking;
    booking.values = textMap({{"NET", "19"},
                              {"PRICECLASS_TYPE", "0"},
                              {"PC_ADD_CHARGE", "0,00"},
                              {"PC_DISCOUNT", "20,00"},
                              {"CLEANING", "45,00"},
                              {"CLEANING_INCLUDED", "0"},
                              {"CLEANING_OWNER", "1"},
                              {"BROKERAGE", "18"},
                              {"CURE_CHARGE_VAL", "70,46"},
                              {"INVOICE_ID", "17"}});
    booking.values[QStringLiteral("START_DATE")] = civilText(2025, 6, 27);
    booking.values[QStringLiteral("END_DATE")] = civilText(2025, 7, 4);
    // The season rows are keyed by their position as text. Their days must add up to the stay: 4 +
    // 3 = 7 days from 27.06. to 04.07.
    booking.seasonRows[QStringLiteral("0")] =
        textMap({{"DAYS", "4"}, {"DAY_PRICE", "85,00"}, {"ADDCHARGE", "0,00"}, {"DISCOUNT", "0,00"}});
    booking.seasonRows[QStringLiteral("1")] =
        textMap({{"DAYS", "3"}, {"DAY_PRICE", "95,50"}, {"ADDCHARGE", "10,00"}, {"DISCOUNT", "5,00"}});
    // The key joins description, count and single price with dots, so it has to be changed
    // together with the fields it repeats. The 1 in MULTIPLICATION marks the per-day service, the
    // 0 of the next row the one charged once.
    booking.serviceRows[local("Brötchen.2.3,50")] = textMap({{"COUNT", "2"},
                                                             {"DESCRIPTION", "Brötchen"},
                                                             {"MWST", "7"},
                                                             {"SINGLE_PRICE", "3,50"},
                                                             {"MULTIPLICATION", "1"}});
    booking.serviceRows[local("Fahrrad.2.12,00")] = textMap({{"COUNT", "2"},
                                                             {"DESCRIPTION", "Fahrrad"},
                                                             {"MWST", "19"},
                                                             {"SINGLE_PRICE", "12,00"},
                                                             {"MULTIPLICATION", "0"}});
    // A rate that none of the services has any longer.
    booking.serviceTotals[QStringLiteral("16")] = textMap({{"PERCENT", "16"}, {"VAL", "10,00"}});
    // A list maps a name straight to its amount. A per-day charge has a second entry, the name
    // with "_MUL" added; "Kinderbett" has none and is charged once.
    booking.lists[QStringLiteral("EXTRA_CHARGES")] =
        textMap({{"Haustier", "8,00"}, {"Haustier_MUL", "1"}, {"Kinderbett", "15"}});
    booking.lists[QStringLiteral("EXTRA_DISCOUNTS")] = textMap({{"Stammgast", "30,00"}});
    booking.lists[QStringLiteral("OW_EXTRA_CHARGES")] = textMap({{"Haustier", "8,00"}, {"Haustier_MUL", "1"}});
    booking.lists[QStringLiteral("OW_EXTRA_DISCOUNTS")] = textMap({{"Stammgast", "30,00"}});
    booking.lists[QStringLiteral("OWNER_EXPENSES")] = textMap({{"Reparatur", "35,70"}});
    // The two charges of EXTRA_CHARGES are divided between the owner's lists: "Haustier" stands in
    // OW_EXTRA_CHARGES and "Kinderbett" here.
    booking.lists[QStringLiteral("OW_EXTRA_CHARGES_ADD")] = textMap({{"Kinderbett", "15"}});
    booking.lists[QStringLiteral("PERSONS")] = textMap({{"Erwachsene", "2"}});
    return booking;
}
