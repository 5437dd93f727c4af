/*
 * Sends a synthetic left click through the X server and reports through a callback whether it
 * arrived at the target widget. click() puts an event filter on the whole application and starts a
 * timeout before it queues the pointer events. From then on either the filter, which watches
 * presses and releases, or the timer settles the outcome. Both end in answer(), which takes the
 * filter and the timer down before it calls back.
 */
#include "WindowSystemClick.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>

// Last: Xlib's macros (None, Bool, KeyPress …) would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// For the press and the release: long enough for an event loop that is busy a while, as a start's
// may be.
constexpr int AnswerWaitMs = 10000;

Display *xDisplay()
{
    // The interface is null where Qt runs on another platform plugin than X11; click() turns that
    // into a failure text.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

QString widgetName(const QWidget &widget)
{
    // An empty object name would leave a trailing blank, which trimmed() removes for child
    // widgets.
    const QString name = QString::fromLatin1(widget.metaObject()->className()) + u' ' + widget.objectName();
    return widget.isWindow() ? windowName(widget)
                             : name.trimmed() + QStringLiteral(" in ") + windowName(*widget.window());
}

// The top-level window under the pointer as the X server sees it: one of the process's by its
// name, another program's by its id and the name it gives it.
QString windowUnderPointer(Display *display)
{
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    // Fails when the pointer is on another screen than the root window asked about; child is the
    // root's direct child under the pointer, 0 if there is none.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &buttons))
        return QStringLiteral("a window of another screen");
    if (child == 0)
        return QStringLiteral("the screen's background");
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        // winId() would create a native window for a widget that has none yet, so the attribute is
        // tested first.
        if (window->testAttribute(Qt::WA_WState_Created) && window->winId() == child)
            return windowName(*window);
    }
    char *fetched = nullptr;
    QString name = QStringLiteral("the window 0x%1 of another program").arg(child, 0, 16);
    // Xlib allocates the name, so it has to be given back with XFree.
    if (XFetchName(display, child, &fetched) && fetched) {
        name += QStringLiteral(" \"%1\"").arg(QString::fromLocal8Bit(fetched));
        XFree(fetched);
    }
    return name;
}

} // namespace

QString windowName(const QWidget &window)
{
    if (!window.windowTitle().isEmpty())
        return window.windowTitle();
    return QString::fromLatin1(window.metaObject()->className()) + u' ' + window.objectName();
}

WindowSystemClick::WindowSystemClick(QWidget &target, Answered answered)
    : m_target(target), m_answered(std::move(answered))
{
    m_noAnswer.setSingleShot(true);
    m_noAnswer.setInterval(AnswerWaitMs);
    QObject::connect(&m_noAnswer, &QTimer::timeout, this, [this] {
        const QString within = QStringLiteral(" within %1 s").arg(AnswerWaitMs / 1000);
        // A press on another widget has been answered already, so a recorded one here means that
        // the target is still waiting for its release.
        if (m_pressed)
            return answer(QStringLiteral("the release did not reach it") + within);
        answer(QStringLiteral("the press did not reach the program") + within + QStringLiteral(", it went to ") +
               windowUnderPointer(xDisplay()));
    });
}

void WindowSystemClick::click(QPoint at)
{
    Display *display = xDisplay();
    if (!display)
        return answer(QStringLiteral("no X server to click through (QT_QPA_PLATFORM=xcb under Xvfb)"));
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        return answer(QStringLiteral("the X server has no XTest extension to click through"));
    // Qt maps in device-independent pixels while the server counts physical ones: at a ratio of 2
    // the point (100, 50) is sent as (200, 100).
    const QPointF onScreen = QPointF(m_target.mapToGlobal(at)) * m_target.devicePixelRatioF();
    qApp->installEventFilter(this);
    m_sent = true;
    m_noAnswer.start();
    XTestFakeMotionEvent(display, DefaultScreen(display), qRound(onScreen.x()), qRound(onScreen.y()), CurrentTime);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    // Xlib buffers requests; without the flush the click could stay in the process while the timer
    // runs.
    XFlush(display);
}

bool WindowSystemClick::eventFilter(QObject *receiver, QEvent *event)
{
    // An application filter also sees events sent to objects that are no widgets, such as the
    // native window a click reaches first.
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (!m_sent || !widget)
        return false;
    // A press that a widget ignores is passed on to its parent and comes by here again; only the
    // first receiver counts, as the widget really hit.
    if (event->type() == QEvent::MouseButtonPress && !m_pressed) {
        m_pressed = widget;
        if (widget != &m_target)
            answer(QStringLiteral("the press went to ") + widgetName(*widget));
        return false;
    }
    // The call goes through QObject because QWidget declares event() protected; it still
    // dispatches to the target's own override. Returning true then keeps Qt from delivering the
    // same release a second time.
    if (event->type() == QEvent::MouseButtonRelease && widget == &m_target && m_pressed == &m_target) {
        // The target's own handling first, so that the answer follows it.
        static_cast<QObject &>(m_target).event(event);
        answer({});
        return true;
    }
    return false;
}

void WindowSystemClick::answer(const QString &failure)
{
    // The state is cleared before the callback, so no later event or timeout answers again. When
    // click() fails early the filter was not installed, and removing it does nothing.
    m_sent = false;
    m_noAnswer.stop();
    qApp->removeEventFilter(this);
    m_answered(failure);
}
