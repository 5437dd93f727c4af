#pragma once

#include <QList>
#include <QPointer>
#include <memory>

class QWidget;

// Windows that stand for work going on (a wait or a progress window) step aside whenever the
// program asks or tells the user something: kept on top, they would hide the message, and with
// it the end of the wait. Once the user has answered, those whose work goes on come back. A window
// shown modally is an answer itself and stays. A wait notice never covers a message: while one is
// open, the window it came over is where the notice goes.
namespace WorkWindows {

// Makes the window one that steps aside.
void enlist(QWidget &window);

// While a message is open: the window it was asked over (the front window, work windows aside,
// when the first of the open messages was asked), where a wait beneath it is shown; null while
// none is open, or when it was asked over no window.
QWidget *underMessages();
bool messageOpen();

// While one lives, every enlisted window shown without being modal is hidden; at its end those
// its work neither closed nor deleted meanwhile are shown again. Only in the window thread;
// elsewhere it does nothing.
class Aside {
public:
    Aside();
    ~Aside();
    Aside(const Aside &) = delete;
    Aside &operator=(const Aside &) = delete;

private:
    class CloseWatch;

    QList<QPointer<QWidget>> m_hidden;
    std::unique_ptr<CloseWatch> m_closeWatch;
    bool m_counted = false;
};

} // namespace WorkWindows
