#pragma once

// The script of a floor of the program's start on SQLite, run through SQLite's C API alone, for
// the floor processes (StartUpFloor, StartUpWindowFloor). The script file holds records each ended
// by a NUL, a letter and a statement: S a setting the program gives its connection, M a statement
// after which the file's pages are put into the floor's mapping of it (as the index step's build
// does before its first index), I an index built as the index step builds it, R a read whose every
// value is kept by its stored type. An index or a read SQLite refuses ends the script with
// SQLite's reason; a setting it refuses is left, as the program leaves it.
#include "SqliteRows.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <vector>

namespace StartUpFloorScript {

inline std::vector<std::string> recordsOf(const char *fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> records;
    size_t start = 0;
    for (size_t end = script.find('\0'); end != std::string::npos; end = script.find('\0', start)) {
        if (end > start)
            records.push_back(script.substr(start, end - start));
        start = end + 1;
    }
    return records;
}

// The pages of the file in the ranges the process maps it at, read in at once.
inline void populateMappings(const char *fileName)
{
    char path[PATH_MAX];
    if (!realpath(fileName, path))
        return;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, mapped;
        fields >> range >> permissions >> offset >> device >> inode >> std::ws;
        std::getline(fields, mapped);
        if (mapped != path)
            continue;
        const size_t dash = range.find('-');
        const unsigned long start = std::stoul(range.substr(0, dash), nullptr, 16);
        const unsigned long end = std::stoul(range.substr(dash + 1), nullptr, 16);
        madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_READ);
    }
}

// What a script did: the rows its reads read, or why it failed.
struct Outcome {
    size_t rows = 0;
    std::string failure;
};

// The script's records run on the database file.
inline Outcome run(const char *databaseFile, const char *scriptFile)
{
    Outcome outcome;
    const std::vector<std::string> records = recordsOf(scriptFile);
    sqlite3 *database = nullptr;
    const auto failed = [&](const std::string &statement) {
        outcome.failure = std::string(sqlite3_errmsg(database)) + " (" + statement + ")";
        sqlite3_close(database);
        return outcome;
    };
    if (sqlite3_open_v2(databaseFile, &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return failed("open");
    TypedRows rows;
    for (const std::string &record : records) {
        const char kind = record[0];
        const std::string statement = record.substr(1);
        if (kind == 'R') {
            if (!readSqliteRows(database, statement, rows))
                return failed(statement);
            outcome.rows += rows.rowCount();
            continue;
        }
        const bool ran = sqlite3_exec(database, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (kind == 'I' && !ran)
            return failed(statement);
        if (kind == 'M')
            populateMappings(databaseFile);
    }
    sqlite3_close(database);
    return outcome;
}

// A floor process's script, from its arguments <database file> <script file>: writes "read" with
// the rows read, or "failed" with the reason; whether it ran.
inline bool runFromArguments(const char *program, int argc, char **argv)
{
    if (argc != 3) {
        std::printf("failed: %s <database file> <script file>\n", program);
        return false;
    }
    const Outcome outcome = run(argv[1], argv[2]);
    if (!outcome.failure.empty()) {
        std::printf("failed: %s\n", outcome.failure.c_str());
        return false;
    }
    std::printf("read %zu\n", outcome.rows);
    return true;
}

} // namespace StartUpFloorScript
