#pragma once

#include <QString>
#include <functional>

// The program's long work on a shared database as the other workstations meet it: a widening of
// the columns at the first start after an upgrade holds every write to its table for as long as
// it copies the table. While it runs, the workstation doing it keeps a mark in the coordination
// tables that goes with its session (a workstation that died holds no one); a write of another
// workstation that waits meanwhile learns of it there, waits under the long work's limit and says
// what it waits for.
namespace SharedLongWork {

// Writes (true) or removes (false) this workstation's mark; tells whether another workstation's
// long work is marked. Installed by the program's coordination; without them nothing is marked
// and nothing found.
using Mark = std::function<void(bool running)>;
using Probe = std::function<bool()>;
void install(Mark mark, Probe probe);

// While one lives, this workstation's mark stands in the database: written at once in the window's
// thread, from another thread once the window's thread gets to it. A mark that cannot be written
// leaves the others' writes to their usual wait.
class Running {
public:
    Running();
    ~Running();
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};

// Whether another workstation's long work is marked; false when none, or when the mark cannot be
// read.
// Asked in the window's thread only.
bool anotherWorkstations();

// The statement that reads the other workstations' marks, a row for each, for a reader on a
// connection of its own: a database file's connection that waits for the file cannot ask on
// itself, and it may wait in any thread. Set by the program's coordination once it has its
// session; empty reads nothing. Any thread.
void setMarksQuery(QString query);
QString marksQuery();

// The notice of a write that waits for another workstation's long work.
QString text();

} // namespace SharedLongWork
