#pragma once

#include "ProgramSqliteSettings.h"
#include "SqliteRows.h"
#include "TypedRows.h"

#include <QString>
#include <sqlite3.h>
#include <string>

// A floor that reads a statement's rows by the engine's own C client.
class FloorReader {
public:
    virtual ~FloorReader() = default;

    // Every value of the statement's rows, kept until the next statement in memory the reader
    // reuses, as a reader that fills one buffer again and again.
    virtual const TypedRows &rows(const std::string &statement) = 0;

    // The rows sorted by the named column, as a list sorted by that column shows them.
    const TypedRows &sortedRows(const std::string &statement, const std::string &sortColumn)
    {
        rows(statement);
        m_rows.sortBy(sortColumn);
        return m_rows;
    }

protected:
    TypedRows m_rows;
};

// The floor of reading statements on SQLite: SQLite's C API on a read-only connection of its own
// to the database file, in the same process, every value kept by its stored type without Qt types
// and without a heap block per value, with the program's session settings. What no reader can
// spare of the engine's own work.
class TypedFloorConnection : public FloorReader {
public:
    explicit TypedFloorConnection(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_database, SQLITE_OPEN_READONLY, nullptr);
        ProgramSqliteSettings::applyTo(m_database);
    }
    TypedFloorConnection(const TypedFloorConnection &) = delete;
    TypedFloorConnection &operator=(const TypedFloorConnection &) = delete;
    ~TypedFloorConnection() override { sqlite3_close(m_database); }

    const TypedRows &rows(const std::string &statement) override
    {
        readSqliteRows(m_database, statement, m_rows);
        return m_rows;
    }

private:
    sqlite3 *m_database = nullptr;
};
