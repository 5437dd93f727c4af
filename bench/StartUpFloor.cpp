// The floor of a start of the program on SQLite, a plain process as the program's start is one:
// opens the database file through SQLite's C API, runs the statements of a script and writes
// "read" with the rows it read, then ends. The script file holds records each ended by a NUL, a
// letter and a statement: S a setting the program gives its connection, M a statement after which
// the file's pages are put into the floor's mapping of it (as the index step's build does before
// its first index), I an index built as the index step builds it, R a read whose every value is
// kept by its stored type. An index or a read SQLite refuses writes "failed" with SQLite's reason
// and ends the floor; a setting it refuses is left, as the program leaves it.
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

namespace {

std::vector<std::string> recordsOf(const char *fileName)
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
void populateMappings(const char *fileName)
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

int failed(sqlite3 *database, const std::string &statement)
{
    std::printf("failed: %s (%s)\n", sqlite3_errmsg(database), statement.c_str());
    sqlite3_close(database);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::printf("failed: StartUpFloor <database file> <script file>\n");
        return 1;
    }
    const std::vector<std::string> records = recordsOf(argv[2]);
    sqlite3 *database = nullptr;
    if (sqlite3_open_v2(argv[1], &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return failed(database, "open");
    TypedRows rows;
    size_t read = 0;
    for (const std::string &record : records) {
        const char kind = record[0];
        const std::string statement = record.substr(1);
        if (kind == 'R') {
            if (!readSqliteRows(database, statement, rows))
                return failed(database, statement);
            read += rows.rowCount();
            continue;
        }
        const bool ran = sqlite3_exec(database, statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (kind == 'I' && !ran)
            return failed(database, statement);
        if (kind == 'M')
            populateMappings(argv[1]);
    }
    sqlite3_close(database);
    std::printf("read %zu\n", read);
    std::fflush(stdout);
    return 0;
}
