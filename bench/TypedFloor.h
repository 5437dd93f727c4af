#pragma once

#include "ProgramSqliteSettings.h"

#include <QString>
#include <cstdint>
#include <sqlite3.h>
#include <string>
#include <variant>
#include <vector>

// One value as a C program keeps it: none, a whole number, a real or the engine's UTF-8 text.
using TypedValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// The floor of reading statements: SQLite's C API on a read-only connection of its own to the
// database file, in the same process, every value kept by its stored type without Qt types (whole
// numbers and reals as they are, texts as the UTF-8 bytes the engine holds), with the program's
// session settings. What no reader can spare of the engine's own work.
class TypedFloorConnection {
public:
    explicit TypedFloorConnection(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_database, SQLITE_OPEN_READONLY, nullptr);
        ProgramSqliteSettings::applyTo(m_database);
    }
    TypedFloorConnection(const TypedFloorConnection &) = delete;
    TypedFloorConnection &operator=(const TypedFloorConnection &) = delete;
    ~TypedFloorConnection() { sqlite3_close(m_database); }

    // Every value of the statement's rows, row after row, kept until the next statement in
    // memory the connection reuses, as a reader that fills one buffer again and again.
    const std::vector<TypedValue> &rows(const std::string &statement)
    {
        m_values.clear();
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(m_database, statement.data(), static_cast<int>(statement.size()), &query, nullptr) !=
            SQLITE_OK)
            return m_values;
        const int columns = sqlite3_column_count(query);
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column)
                m_values.push_back(valueOf(query, column));
        }
        sqlite3_finalize(query);
        return m_values;
    }

private:
    static TypedValue valueOf(sqlite3_stmt *query, int column)
    {
        switch (sqlite3_column_type(query, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(query, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(query, column);
        case SQLITE_NULL:
            return std::monostate();
        default:
            return std::string(reinterpret_cast<const char *>(sqlite3_column_text(query, column)),
                               static_cast<size_t>(sqlite3_column_bytes(query, column)));
        }
    }

    sqlite3 *m_database = nullptr;
    std::vector<TypedValue> m_values;
};
