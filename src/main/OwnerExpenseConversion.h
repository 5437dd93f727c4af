#pragma once

#include "main/BatchRun.h"

class DBAdapter;
class IBatchRunView;
class KxSQL;

// The owner-expense conversion of the upgrade to database version 1.0.5: every booking that
// still holds its owner expenses as a single amount (gross, net and VAT texts) gets them as a
// list of one row "Auslagen" as well; the single-amount columns stay as they are and no amount is
// recalculated. A batch run: a cancelled or failed run leaves the remaining bookings for the next.
//
// Returns true when every booking has been converted; only then may the upgrade count as done.
bool convertOwnerExpenses(KxSQL &sql, IBatchRunView &view);
bool convertOwnerExpenses(KxSQL &sql, IBatchRunView &view, const DBAdapter &dictionary);

// The conversion as a batch run on the connection.
BatchRunSettings ownerExpenseRunSettings(KxSQL &sql, const DBAdapter &dictionary);
