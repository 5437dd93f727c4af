#include "widgets/ImmediateNotice.h"

#include "WidgetPictures.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Awaited = QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben.");

QLabel *noticeOf(QWidget &window)
{
    return window.findChild<QLabel *>(QLatin1String(ImmediateNotice::ObjectName));
}

// While the window's thread waits, the notice stands over the front window, whole and readable,
// without the event loop having run; it goes once the event loop runs again.
TEST(ImmediateNotice, StandsOverTheFrontWindowWhileTheThreadWaitsAndGoesAfterwards)
{
    QWidget window;
    window.resize(500, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ImmediateNotice::show(Awaited);
    QLabel *notice = noticeOf(window);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), Awaited);
    EXPECT_TRUE(window.rect().contains(notice->geometry())) << "cut off by the window";
    EXPECT_EQ(notice->geometry().center(), window.rect().center());
    keepPicture(pictureOf(window), QStringLiteral("ImmediateNotice"));

    // A second wait of the same command shows the one notice again.
    ImmediateNotice::show(Awaited);
    EXPECT_EQ(window.findChildren<QLabel *>().size(), 1);

    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(noticeOf(window), nullptr);
}

} // namespace
