#pragma once

#include <QList>
#include <QRect>
#include <QString>

using Display = struct _XDisplay;

// The program's windows on the X display the test runs on, as a window manager sees them, and
// the few things a person does to them: the close box and the Return key.
class RoadRestartDisplay {
public:
    struct Window {
        unsigned long id = 0;
        QString title;
        QRect geometry;
        bool dialog = false;
    };

    RoadRestartDisplay();
    ~RoadRestartDisplay();
    RoadRestartDisplay(const RoadRestartDisplay &) = delete;
    RoadRestartDisplay &operator=(const RoadRestartDisplay &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // The shown top-level windows of the process.
    QList<Window> windowsOf(qint64 processId) const;
    // The close box of the window's title bar, as a window manager passes it on.
    void close(const Window &window) const;
    // Return pressed and released in the window.
    void pressReturn(const Window &window) const;

private:
    unsigned long atom(const char *name) const;
    QString title(unsigned long window) const;
    long cardinal(unsigned long window, const char *property) const;
    bool isDialog(unsigned long window) const;

    Display *m_display = nullptr;
};
