#pragma once

#include "db/SearchIndexes.h"

#include <QList>
#include <QString>

class DBAdapter;

// What the user reads when the index step could not make everything: each index or addition that
// is missing, the database's reason, and what it means for the program's work.
namespace SearchIndexFailures {

// The message for the failures (at least one), in German.
QString message(const QList<SearchIndexes::Failure> &failures, const DBAdapter &dictionary);

} // namespace SearchIndexFailures
