#pragma once

#include "main/BatchRun.h"

#include <QString>

class DBAdapter;
class IBatchRunView;
class IBookingRewrite;
class KxSQL;
class TAppGlobals;

// The recalculation of every booking and reservation for release 1.0.9.0: amounts, guest
// invoice and owner statement rewritten, and the marker "RECALC1090" added to the booking's user
// field, one transaction per booking, highest booking number first.
namespace Recalculation1090 {

// Runs it; stores CALCALL1090_DONE = "1" only when no booking was left (none counted, or a batch
// statement found none). True in that case.
bool recalcAll1090(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary, IBookingRewrite &rewrite,
                   TAppGlobals &globals);

// The run's settings on the connection.
BatchRunSettings runSettings(KxSQL &sql, const DBAdapter &dictionary, IBookingRewrite &rewrite);

// The user field with the marker row appended; a text that holds no row becomes a new table of
// NAME and VALUE with the marker alone.
QString withMarker(const QString &userText);

} // namespace Recalculation1090
