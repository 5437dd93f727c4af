// The floor of a later start of the program on SQLite with its window: a plain process of Qt
// Widgets that runs the floor's script on the database file through SQLite's C API
// (StartUpFloorScript.h: the program's settings, then the chart's reads), then shows a plain main
// window at the size the program shows its own, on the display QT_QPA_PLATFORM names. Once the
// window is painted it is clicked as the start-up benchmark's program start clicks its chart
// (StartUpToChart): from its first paint, each millisecond the event loop is free, once no window
// takes the input before it, in its middle through the X server (WindowSystemClick.h); when the
// window took the press and handled the release it writes "clicked" and ends. A script or a click
// that fails writes "failed" with the reason, a press that went to another window naming it.
#include "StartUpFloorScript.h"
#include "WindowSystemClick.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

// The window's content, which keeps where it was last pressed.
class ClickedArea : public QWidget {
public:
    std::optional<QPoint> pressedAt;

protected:
    void mousePressEvent(QMouseEvent *event) override { pressedAt = event->position().toPoint(); }
};

// From the area's first paint on, each millisecond the event loop is free: once no window takes
// the input before it, clicks its middle.
class ClickWhenPainted : public QObject {
public:
    explicit ClickWhenPainted(ClickedArea &area) : m_area(area)
    {
        area.installEventFilter(this);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, this, &ClickWhenPainted::step);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_tick.isActive() && !m_clickSent)
            m_tick.start();
        return false;
    }

private:
    void step()
    {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return;
        m_tick.stop();
        m_clickSent = true;
        m_click.click(m_area.rect().center());
    }

    void clickAnswered(const QString &failure)
    {
        if (!failure.isEmpty() || m_area.pressedAt != m_area.rect().center()) {
            std::printf("failed: the window did not take the click%s\n",
                        qUtf8Printable(failure.isEmpty() ? QString() : QStringLiteral(": ") + failure));
            std::fflush(stdout);
            QCoreApplication::exit(1);
            return;
        }
        std::printf("clicked\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    ClickedArea &m_area;
    QTimer m_tick;
    WindowSystemClick m_click{m_area, [this](const QString &failure) { clickAnswered(failure); }};
    bool m_clickSent = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (!StartUpFloorScript::runFromArguments("StartUpWindowFloor", argc, argv))
        return 1;
    QMainWindow window;
    auto *area = new ClickedArea;
    window.setCentralWidget(area);
    ClickWhenPainted clicking(*area);
    window.resize(1000, 640);
    window.show();
    return QApplication::exec();
}
