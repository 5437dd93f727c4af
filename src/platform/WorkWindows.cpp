/*
 * Hides work windows for the lifetime of an Aside and brings them back afterwards. A dynamic
 * property marks such windows, and a counter shared by all Aside objects tells the first message
 * from nested ones. The counter and the remembered window have no lock, which is why the
 * constructor leaves at once outside the window thread.
 */
#include "platform/WorkWindows.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

namespace {

constexpr char WorkWindowProperty[] = "brelvoWorkWindow";

bool inWindowThread()
{
    // The cast fails for an application without widgets, where there are no windows to handle.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool isWorkWindow(const QWidget &window)
{
    return window.property(WorkWindowProperty).toBool();
}

// The window the user sees in front: a work window stands for its owner's work.
QWidget *frontWindow()
{
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    // Climbs from a work window to its owner's window, through several if they are stacked, and
    // ends at null when one has no owner.
    while (front && isWorkWindow(*front))
        front = front->parentWidget() ? front->parentWidget()->window() : nullptr;
    return front;
}

// Window thread only.
int openMessages = 0;
// A QPointer, as the window may be deleted while the message is open.
QPointer<QWidget> windowUnderMessages;

} // namespace

namespace WorkWindows {

// Notes the hidden windows their work closes while they stand aside.
class Aside::CloseWatch : public QObject {
public:
    bool closed(const QWidget *window) const { return m_closed.contains(window); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            m_closed << watched;
        // Watches without consuming, so the window still handles its close.
        return false;
    }

private:
    // Compared by address and never dereferenced, so a deleted window does no harm here.
    QList<const QObject *> m_closed;
};

void enlist(QWidget &window)
{
    window.setProperty(WorkWindowProperty, true);
}

QWidget *underMessages()
{
    return windowUnderMessages;
}

bool messageOpen()
{
    return openMessages > 0;
}

Aside::Aside() : m_closeWatch(std::make_unique<CloseWatch>())
{
    if (!inWindowThread())
        return;
    m_counted = true;
    // Must run before the hiding below, which can change the active window.
    if (openMessages++ == 0)
        windowUnderMessages = frontWindow();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // A nested Aside finds these windows already invisible and does not list them, so they
        // stay hidden until the outer one ends.
        if (isWorkWindow(*window) && window->isVisible() && !window->isModal()) {
            window->hide();
            window->installEventFilter(m_closeWatch.get());
            m_hidden << window;
        }
    }
}

Aside::~Aside()
{
    // An Aside made outside the window thread was not counted and must not lower the count.
    if (m_counted && --openMessages == 0)
        windowUnderMessages = nullptr;
    for (const QPointer<QWidget> &window : std::as_const(m_hidden)) {
        if (!window)
            continue;
        window->removeEventFilter(m_closeWatch.get());
        if (!m_closeWatch->closed(window))
            window->show();
    }
}

} // namespace WorkWindows
