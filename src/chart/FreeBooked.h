#pragma once

class IChartView;
class KxSQL;
class QWidget;

// The chart command "Freigabedatum ändern...": runs the release-date dialog for the booking and
// lets the chart reload its bookings at the next paint, also when the user cancelled.
void freeBooked(IChartView &chart, KxSQL &sql, int bookingId, QWidget *owner);
