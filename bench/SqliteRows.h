#pragma once

#include "TypedRows.h"

#include <sqlite3.h>
#include <string>

// Every value of the statement's rows into the rows, by its stored type, through SQLite's C API
// alone: what the floors on SQLite read. The rows are cleared first; a statement SQLite refuses
// leaves them empty and returns false.
inline bool readSqliteRows(sqlite3 *database, const std::string &statement, TypedRows &rows)
{
    rows.clear();
    sqlite3_stmt *query = nullptr;
    if (sqlite3_prepare_v2(database, statement.data(), static_cast<int>(statement.size()), &query, nullptr) !=
        SQLITE_OK)
        return false;
    rows.columns = sqlite3_column_count(query);
    for (int column = 0; column < rows.columns; ++column)
        rows.names.emplace_back(sqlite3_column_name(query, column));
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(query)) == SQLITE_ROW) {
        for (int column = 0; column < rows.columns; ++column) {
            switch (sqlite3_column_type(query, column)) {
            case SQLITE_INTEGER:
                rows.addInteger(sqlite3_column_int64(query, column));
                break;
            case SQLITE_FLOAT:
                rows.addReal(sqlite3_column_double(query, column));
                break;
            case SQLITE_NULL:
                rows.addNone();
                break;
            default:
                rows.addText(reinterpret_cast<const char *>(sqlite3_column_text(query, column)),
                             static_cast<size_t>(sqlite3_column_bytes(query, column)));
            }
        }
    }
    sqlite3_finalize(query);
    return stepped == SQLITE_DONE;
}
