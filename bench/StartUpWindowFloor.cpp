// The floor of a later start of the program on SQLite with its window: a plain process of Qt
// Widgets that runs the floor's script on the database file through SQLite's C API
// (StartUpFloorScript.h: the program's settings, then the chart's reads), then shows a plain main
// window at the size the program shows its own, on the display QT_QPA_PLATFORM names. Once the
// window is painted it is clicked as the start-up benchmark's program start clicks its chart
// (StartUpToChart): from its first paint, each millisecond the event loop is free, a press and a
// release sent to it in its middle; when the window took the click it writes "clicked" and ends.
// A script or a click that fails writes "failed" with the reason.
#include "StartUpFloorScript.h"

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

void sendMouse(QWidget &widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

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
        if (event->type() == QEvent::Paint && !m_tick.isActive())
            m_tick.start();
        return false;
    }

private:
    void step()
    {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return;
        m_tick.stop();
        const QPoint at = m_area.rect().center();
        sendMouse(m_area, QEvent::MouseButtonPress, at);
        sendMouse(m_area, QEvent::MouseButtonRelease, at);
        if (m_area.pressedAt != at) {
            std::printf("failed: the window did not take the click\n");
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
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::printf("failed: StartUpWindowFloor <database file> <script file>\n");
        return 1;
    }
    const StartUpFloorScript::Outcome outcome = StartUpFloorScript::run(argv[1], argv[2]);
    if (!outcome.failure.empty()) {
        std::printf("failed: %s\n", outcome.failure.c_str());
        return 1;
    }
    std::printf("read %zu\n", outcome.rows);
    QMainWindow window;
    auto *area = new ClickedArea;
    window.setCentralWidget(area);
    ClickWhenPainted clicking(*area);
    window.resize(1000, 640);
    window.show();
    return QApplication::exec();
}
