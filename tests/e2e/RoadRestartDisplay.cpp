/*
 * Finds a process's windows on the X server and sends them the messages a window manager or a
 * keyboard would. Title, process id and dialog type are all read through Property, which owns the
 * buffer Xlib hands out. windowsOf gives an empty list without a connection; the other calls need
 * an open one, so isOpen comes first.
 */
#include "RoadRestartDisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// A property's items; freed with the object.
class Property {
public:
    // Reads up to 1024 units of 32 bits, so a longer value is cut at 4096 bytes. A property that
    // is missing or of another type still counts as Success, but with no items.
    Property(Display *display, ::Window window, Atom name, Atom type)
    {
        int format = 0;
        unsigned long after = 0;
        if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &m_type, &format, &m_count, &after,
                               &m_data) != Success)
            m_data = nullptr;
    }
    ~Property()
    {
        if (m_data)
            XFree(m_data);
    }
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;

    // Zero after a failed read, which keeps loops over item() away from a null pointer.
    unsigned long count() const { return m_data ? m_count : 0; }
    const unsigned char *data() const { return m_data; }
    // Format 32 items arrive as longs.
    long item(unsigned long index) const { return reinterpret_cast<const long *>(m_data)[index]; }

private:
    Atom m_type = None;
    unsigned long m_count = 0;
    unsigned char *m_data = nullptr;
};

} // namespace

RoadRestartDisplay::RoadRestartDisplay() : m_display(XOpenDisplay(nullptr)) {}

RoadRestartDisplay::~RoadRestartDisplay()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long RoadRestartDisplay::atom(const char *name) const
{
    // False creates a name the server does not know yet, so asking for a property no window has
    // simply reads as empty.
    return XInternAtom(m_display, name, False);
}

QString RoadRestartDisplay::title(unsigned long window) const
{
    const Property name(m_display, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    return QString::fromUtf8(reinterpret_cast<const char *>(name.data()), static_cast<qsizetype>(name.count()));
}

long RoadRestartDisplay::cardinal(unsigned long window, const char *property) const
{
    const Property value(m_display, window, atom(property), XA_CARDINAL);
    // -1 marks a missing value; no process id equals it, so windowsOf skips windows that do not
    // name their process.
    return value.count() > 0 ? value.item(0) : -1;
}

bool RoadRestartDisplay::isDialog(unsigned long window) const
{
    const Property types(m_display, window, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM);
    const auto dialog = static_cast<long>(atom("_NET_WM_WINDOW_TYPE_DIALOG"));
    // A window may list several types in order of preference; a dialog at any place counts.
    for (unsigned long i = 0; i < types.count(); ++i) {
        if (types.item(i) == dialog)
            return true;
    }
    return false;
}

QList<RoadRestartDisplay::Window> RoadRestartDisplay::windowsOf(qint64 processId) const
{
    QList<Window> shown;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    if (!m_display || !XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return shown;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable ||
            cardinal(children[i], "_NET_WM_PID") != processId)
            continue;
        // The position is relative to the parent, here the root window, so the rectangle is in
        // screen coordinates.
        shown << Window{children[i], title(children[i]),
                        QRect(attributes.x, attributes.y, attributes.width, attributes.height), isDialog(children[i])};
    }
    if (children)
        XFree(children);
    return shown;
}

void RoadRestartDisplay::close(const Window &window) const
{
    // A request, not a kill: the program may still ask its user or refuse.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(m_display, window.id, False, NoEventMask, &event);
    XFlush(m_display);
}

void RoadRestartDisplay::pressReturn(const Window &window) const
{
    XSetInputFocus(m_display, window.id, RevertToParent, CurrentTime);
    XEvent event{};
    event.xkey.display = m_display;
    event.xkey.window = window.id;
    event.xkey.root = DefaultRootWindow(m_display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    // Keycodes depend on the keyboard mapping, so Return's is looked up.
    event.xkey.keycode = XKeysymToKeycode(m_display, XK_Return);
    for (const int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        XSendEvent(m_display, window.id, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    // Xlib buffers requests; flushing sends both keys now.
    XFlush(m_display);
}
