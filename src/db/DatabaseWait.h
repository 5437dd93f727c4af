#pragma once

#include <QString>
#include <chrono>
#include <functional>

// A statement that waits for another workstation's hold on the database: how long it waits, and
// what the user is told meanwhile. A wait in the window's thread that outlasts the notice delay is
// shown through the installed notice, so that a window that takes no clicks for a while is not
// taken for a hung program, and a click made meanwhile is no surprise when it runs.
namespace DatabaseWait {

using Notice = std::function<void(const QString &awaited)>;

// A wait this long in the window's thread is shown.
constexpr std::chrono::milliseconds NoticeDelay{1000};
// What a step the program takes by itself waits at most; it tries again at its next turn.
constexpr std::chrono::milliseconds ShortLimit{100};

// The text of the notice while the file is held: another workstation's write, or the program's
// own work beside the window's thread.
QString busyText();

// While one lives, the program's own work writes the database beside the window's thread (the
// index build): what waits for the file, or for a table whose index is built, then is told as that
// work's, never as another workstation's.
class OwnWorkBeside {
public:
    OwnWorkBeside();
    ~OwnWorkBeside();
    OwnWorkBeside(const OwnWorkBeside &) = delete;
    OwnWorkBeside &operator=(const OwnWorkBeside &) = delete;
};
bool ownWorkBeside();

// The text of the notice while the connection to a server is made again.
QString reconnectText();

// Installed by the program; without one nothing is shown.
void setNotice(Notice notice);
// Shows the notice once per wait, in the window's thread only.
void tell(const QString &awaited);

// The longest wait of a statement on this thread: the whole wait, or the short one while a
// ShortWait lives.
std::chrono::milliseconds limit(std::chrono::milliseconds whole);

// While it lives, statements on this thread wait no longer than ShortLimit: a background step
// (the poll, the keep-alive) never holds the window for another workstation's write.
class ShortWait {
public:
    ShortWait();
    ~ShortWait();
    ShortWait(const ShortWait &) = delete;
    ShortWait &operator=(const ShortWait &) = delete;
};

} // namespace DatabaseWait
