#pragma once

#include <QString>

// Ends an office the program left running for the user's documents once the user has closed the
// last of them. The watch is a program of its own, as it outlives the program that started it.
class OfficeWatch {
public:
    // Starts the watch for the office listening at the connection ("pipe,name=…"), detached.
    // Without the watch's program the office stays until the user ends it.
    static void start(const QString &connection);
    // The watch itself: waits until no document is open in the office any more, then ends the
    // office. Returns once no office listens at the connection any more.
    static void run(const QString &connection);

    // The watch's program: the one next to the program's executable, or the one a test names; an
    // empty text restores the default.
    static QString program();
    static void setProgram(const QString &program);
};
