#include "documents/OfficeWaitNotice.h"

#include "platform/WorkWindows.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

QPointer<QLabel> &noticeWindow()
{
    static QPointer<QLabel> window;
    return window;
}

QLabel *makeWindow()
{
    auto *window = new QLabel;
    window->setObjectName(QStringLiteral("OfficeWaitNotice"));
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFrameStyle(QFrame::Box | QFrame::Plain);
    window->setMargin(12);
    // Kept on top, it would hide a message about the very document awaited.
    WorkWindows::enlist(*window);
    return window;
}

} // namespace

void OfficeWaitNotice::show(const QString &awaited)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QPointer<QLabel> &window = noticeWindow();
    if (awaited.isEmpty()) {
        if (window)
            window->close();
        return;
    }
    if (!window)
        window = makeWindow();
    window->setText(awaited);
    window->adjustSize();
    if (const QWidget *front = QApplication::activeWindow())
        window->move(front->geometry().center() - window->rect().center());
    window->show();
}
