// A floor of a start of the program on SQLite, a plain process as the program's start is one: runs
// a script on the database file through SQLite's C API alone (StartUpFloorScript.h) and writes
// "read" with the rows it read, then ends; where the script fails, "failed" with SQLite's reason.
#include "StartUpFloorScript.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::printf("failed: StartUpFloor <database file> <script file>\n");
        return 1;
    }
    const StartUpFloorScript::Outcome outcome = StartUpFloorScript::run(argv[1], argv[2]);
    if (!outcome.failure.empty()) {
        std::printf("failed: %s\n", outcome.failure.c_str());
        return 1;
    }
    std::printf("read %zu\n", outcome.rows);
    std::fflush(stdout);
    return 0;
}
