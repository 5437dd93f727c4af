#pragma once

#include <QDate>
#include <cstdint>

// The period of an owner-statement search, both bounds inclusive, in civil seconds: the first
// day at 00:00 and the last second of the last day, so bookings and invoices dated on the last
// day at any time of day belong to it.
struct SettlementPeriod {
    int64_t start = 0;
    int64_t end = 0;

    // From the first to the last day.
    static SettlementPeriod ofDays(const QDate &first, const QDate &last);
    // Quarter 0 to 3 ("Q1" to "Q4") of the year.
    static SettlementPeriod ofQuarter(int year, int quarter);
    // Month 0 to 11 ("Jan" to "Dez") of the year; February ends on the 29th in a leap year.
    static SettlementPeriod ofMonth(int year, int month);
};
