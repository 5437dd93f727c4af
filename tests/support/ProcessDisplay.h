#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The display of the test process, and so of the office and the programs it starts, for as long
// as the object lives; the variables as they were come back at its end. Without a name there is
// none, as on a machine without a screen, and the office runs headless.
class ProcessDisplay {
public:
    explicit ProcessDisplay(const QString &display = {})
        : m_display(valueOf("DISPLAY")), m_waylandDisplay(valueOf("WAYLAND_DISPLAY"))
    {
        qunsetenv("WAYLAND_DISPLAY");
        if (display.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display.toUtf8());
    }
    ~ProcessDisplay()
    {
        restore("DISPLAY", m_display);
        restore("WAYLAND_DISPLAY", m_waylandDisplay);
    }
    ProcessDisplay(const ProcessDisplay &) = delete;
    ProcessDisplay &operator=(const ProcessDisplay &) = delete;

private:
    static std::optional<QByteArray> valueOf(const char *name)
    {
        if (!qEnvironmentVariableIsSet(name))
            return std::nullopt;
        return qgetenv(name);
    }
    static void restore(const char *name, const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    std::optional<QByteArray> m_display;
    std::optional<QByteArray> m_waylandDisplay;
};
