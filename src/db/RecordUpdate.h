#pragma once

#include "db/DBTable.h"

#include <functional>

class KxSQL;

// The rule for every update that a user's edit of one record runs: it must write the record's row.
// Runs the update on the component and gives whether it ran and wrote a row. A row count of 0
// means the record was deleted at another workstation (or changed there so that the update's
// condition no longer holds): the user is told so, as a save of that record says it, and the
// caller answers its save as failed, so its dialog stays open. A refused update was told by the
// component. Statements only collected by the direct-execute cache count as written: their rows
// are known at the flush.
// Row counts are rows matched on every engine (MariaDB connections are opened to count found rows),
// so an update that writes the values already there still counts its row.
bool updateRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update);

// What the rule's update came to, for a caller that tells a refusal itself: a record deleted
// elsewhere has been told already and must not be told again as a failed save.
enum class RecordWrite { Written, Refused, DeletedElsewhere };
RecordWrite writeRecord(KxSQL &sql, DBTable table, const std::function<bool()> &update);
