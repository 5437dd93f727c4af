#pragma once

#include "db/DBAdapter.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"

// The index of the bookings of other VAT rates as an earlier version built it, by their numbers,
// its values held in a column of its own where the engine keeps one: what a database not yet
// upgraded holds.
inline IndexedExpression formerOtherRateIndex(const DBAdapter &dictionary)
{
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    return {dictionary.getTableName(DBTables::AS) + QStringLiteral("_other_rate_id"),
            dictionary.getTableName(DBTables::AS),
            QStringLiteral("CASE WHEN (%1 < 19 OR %1 > 19) AND %2 >= %3 THEN %4 END")
                .arg(column("NET"), column("START_DATE"))
                .arg(SearchIndexes::NineteenPercentFrom)
                .arg(column("ID")),
            {column("NET"), column("START_DATE"), column("ID")},
            &dictionary.getTableFields(DBTables::AS).at(QStringLiteral("ID")),
            column("ID")};
}
