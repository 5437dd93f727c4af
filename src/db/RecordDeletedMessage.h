#pragma once

#include "db/DBTable.h"

#include <QString>

// "Die Buchung wurde an einem anderen Arbeitsplatz gelöscht …": what a save of a record says when
// its row is gone, naming the record's kind by its table ("Der Datensatz" for a table without a
// kind of its own).
QString recordDeletedText(DBTable table);

// Shows that text as a warning, counted as a failure told by the command under way.
void tellRecordDeleted(DBTable table);
