#pragma once

#include "db/DBTable.h"

#include <functional>

class KxSQL;

// The rule for every update or delete that a user's edit of a record runs: it must write the
// record's rows. A row count short of the rows the edit names means a record was deleted at another
// workstation: the user is told so, as a save of that record says it, and the caller answers its
// save as failed, so its dialog stays open. A refused statement was told by the component.
// Statements only collected by the direct-execute cache, or not run at all (DoInsert off), count
// as written: their rows are not known here.
// Row counts are rows matched on every engine (MariaDB connections are opened to count found rows),
// so an update that writes the values already there still counts its row.

// What the rule's update came to. ChangedElsewhere only for an update whose condition also holds
// what the edit loaded: its row is still there, but another workstation changed it.
enum class RecordWrite { Written, Refused, DeletedElsewhere, ChangedElsewhere };

// Runs the update and tells a record deleted elsewhere; true only when written.
bool updateRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update);

// The same, for a caller that tells a refusal itself: a record deleted elsewhere has been told
// already and must not be told again as a failed save.
RecordWrite writeRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update);

// The rule's answer without telling it, for an update inside a transaction: no message waits on an
// open transaction, so the caller ends it and then tells the answer with tellRecordWrite. rows is
// the number of rows the update names (the ticked payments of a list, say).
RecordWrite checkRecordWrite(KxSQL &sql, const std::function<bool()> &update, int rows = 1);

// The same for an update whose condition holds the loaded values besides the row's id: a row not
// written is looked for by its id, so that a change elsewhere is told apart from a deletion.
RecordWrite checkLoadedRecordWrite(KxSQL &sql, DBTable table, qlonglong id, const std::function<bool()> &update);

// For a read of the loaded row that found it no longer as loaded: DeletedElsewhere when its id
// is gone, else ChangedElsewhere. Untold.
RecordWrite loadedRecordMissing(KxSQL &sql, DBTable table, qlonglong id);

// Tells a record deleted elsewhere (once, whatever the rows); the other answers are the caller's.
void tellRecordWrite(DBTable table, RecordWrite write);
