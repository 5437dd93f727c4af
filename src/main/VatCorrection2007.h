#pragma once

#include "main/BatchRun.h"

#include <QString>

class DBAdapter;
class IBatchRunView;
class IBookingRewrite;
class KxSQL;

// The VAT correction of the bookings and reservations arriving from 01.01.2007 on a day the
// agency's VAT table gives 19 % for (every such day where it keeps none): rate 19 %,
// service rows at 16 % moved to 19 %, every amount recalculated and written whatever the
// booking's invoice state, its guest invoice and owner statement rewritten. One transaction per
// booking, so a booking is corrected whole or stays selected.
namespace VatCorrection2007 {

// 01.01.2007 00:00 in civil seconds.
inline constexpr qint64 FirstDay = 1167609600;

// True when no booking was left to correct.
bool recalcNet19(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary, IBookingRewrite &rewrite);

// The run's settings on the connection.
BatchRunSettings runSettings(KxSQL &sql, const DBAdapter &dictionary, IBookingRewrite &rewrite);

// The services list in the current 15-field layout with the 16 % rows at 19 % and the rows of
// marked descriptions left out; a text without a row stays as it is.
QString servicesAt19(const QString &services);

} // namespace VatCorrection2007
