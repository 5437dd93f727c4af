#include "widgets/ImmediateNotice.h"

#include "platform/WorkWindows.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

QWidget *frontWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized())
            return window;
    }
    return nullptr;
}

QLabel *noticeOn(QWidget &window)
{
    // A child of the window, not a window of its own: a new window would be shown only by the
    // event loop, which the wait holds.
    auto *notice = window.findChild<QLabel *>(QLatin1String(ImmediateNotice::ObjectName), Qt::FindDirectChildrenOnly);
    if (notice)
        return notice;
    notice = new QLabel(&window);
    notice->setObjectName(QLatin1String(ImmediateNotice::ObjectName));
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice->setMargin(12);
    notice->setAlignment(Qt::AlignCenter);
    notice->setAutoFillBackground(true);
    notice->setPalette(QApplication::palette(notice));
    return notice;
}

// A message in front is painted before anything else and never covered, whatever waits beneath
// it: the notice goes on the window the message came over.
QWidget *noticeWindow()
{
    if (!WorkWindows::messageOpen())
        return frontWindow();
    if (QWidget *message = QApplication::activeModalWidget())
        message->repaint();
    return WorkWindows::underMessages();
}

} // namespace

void ImmediateNotice::show(const QString &text)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QWidget *window = noticeWindow();
    if (!window)
        return;
    QPointer<QLabel> notice = noticeOn(*window);
    notice->setText(text);
    notice->adjustSize();
    notice->move(window->rect().center() - notice->rect().center());
    notice->show();
    notice->raise();
    notice->repaint();
    // The wait is over once the event loop runs again.
    QTimer::singleShot(0, notice, [notice] {
        if (notice)
            notice->deleteLater();
    });
}

void ImmediateNotice::hide()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const auto notices = window->findChildren<QLabel *>(QLatin1String(ObjectName), Qt::FindDirectChildrenOnly);
        for (QLabel *notice : notices)
            delete notice;
    }
}
