#pragma once

// A left click as the user's, through the X server the process shows its windows on: the pointer
// moved over a point of a widget and its first button pressed and released there by the server's
// XTest extension. The server gives the press to whatever window lies under the pointer, as it
// gives the user's, and the process's event loop hands it on to the widget under it; so a click
// that reaches the widget has gone the whole way a user's goes, a window over the widget taking
// it instead. The start-up benchmark's program start and its plain window floor click alike
// through it.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// A window by what the user sees of it: its title, else its kind and name.
QString windowName(const QWidget &window);

class WindowSystemClick : public QObject {
public:
    // Empty once the widget clicked took the press and its release has been handled; else why
    // not, naming the window that took the press.
    using Answered = std::function<void(const QString &failure)>;

    WindowSystemClick(QWidget &target, Answered answered);

    // Clicks the target at a point of its own; answers once, when the release is handled there or
    // the press went elsewhere.
    void click(QPoint at);

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    void answer(const QString &failure);

    QWidget &m_target;
    Answered m_answered;
    bool m_sent = false;
    QPointer<QWidget> m_pressed;
    QTimer m_noAnswer;
};
