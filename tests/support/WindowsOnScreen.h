#pragma once

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWidget>

// What the screen shows of a window: the contents the window last handed to the window system,
// a null picture before it handed any. A window shown but not yet painted shows nothing there,
// however its widgets would draw it.
inline QImage onScreen(QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the window whole: exactly as its widgets draw it.
inline bool shownWhole(QWidget &window)
{
    const QImage shown = onScreen(window);
    return !shown.isNull() && shown == window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The classes of the windows the application shows while the object lives, in order.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    ShownWindows(const ShownWindows &) = delete;
    ShownWindows &operator=(const ShownWindows &) = delete;

    QStringList classes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            classes << QString::fromLatin1(widget->metaObject()->className());
        return false;
    }
};
