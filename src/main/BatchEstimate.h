#pragma once

#include <QString>
#include <cstdint>

// How a batch run projects its end from the batch just done: the share of the batch's duration
// that the remaining bookings take (remaining × seconds div 10), or the whole seconds per booking
// times the remaining bookings (remaining × (seconds div 10)), which the owner-expense
// conversion uses.
enum class EstimateRule { DurationShare, SecondsPerBooking };

// What the progress window's header shows after a batch.
struct BatchEstimate {
    int64_t end = 0; // civil seconds
    QString caption;
    QString comment;
};

// The estimate after a batch that began at batchStart and ended at now (civil seconds). A batch
// counts as 10 bookings whatever number of rows it had.
BatchEstimate estimateBatch(int64_t runStart, int64_t batchStart, int64_t now, int remaining, EstimateRule rule);

// "Start: " and the run's start time, which the header shows until the first estimate.
QString startCaption(int64_t runStart);

// Civil seconds as "dd.MM. hh:mm", hours and minutes joined by the workstation's time separator.
QString formatRunTime(int64_t civilSeconds);
