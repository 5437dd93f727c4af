#pragma once

#include <QString>
#include <cstdint>
#include <map>

// One loaded booking of the visible range, as the chart's commands, hints and outlines read it.
// Dates are civil seconds of calendar midnights, 0 when the column is empty or "0".
struct sBookingDates_t {
    int64_t startDate = 0;
    int64_t endDate = 0;
    int type = -1; // 1 booking, 2 reservation, 3 allotment, 4 block, 5 cancellation
    int id = -1;
    int invoiceId = -1;
    int ownerInvoiceId = -1;
    int rentObjectId = -1;
    QString companyId;
    QString appName;
    QString typeText; // "die Buchung" …; set once the booking is entered into a cell
    QString information;
    QString guestData;
    QString description;
    QString amount;
    QString rentVal;
    QString freeDate;  // the release date as the workstation's short date text
    QString ownerData; // the owner snapshot, read for the hint

    bool operator==(const sBookingDates_t &) const = default;
};

// The loaded bookings by id.
using BookingDatesMap = std::map<int, sBookingDates_t>;
