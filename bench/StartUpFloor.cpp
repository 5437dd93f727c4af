// A floor of a start of the program on SQLite, a plain process as the program's start is one: runs
// a script on the database file through SQLite's C API alone (StartUpFloorScript.h) and writes
// "read" with the rows it read, then ends; where the script fails, "failed" with SQLite's reason.
#include "StartUpFloorScript.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (!StartUpFloorScript::runFromArguments("StartUpFloor", argc, argv))
        return 1;
    std::fflush(stdout);
    return 0;
}
