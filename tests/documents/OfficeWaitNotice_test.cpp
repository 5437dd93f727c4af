#include "documents/OfficeWaitNotice.h"

#include "support/MessageMoments.h"

#include <gtest/gtest.h>

namespace {

// The notice of a wait for the office is gone when a message comes (the office's failure, the
// print's result), and is back with the next wait.
TEST(OfficeWaitNotice, GoneWhenAMessageComesAndBackWithTheNextWait)
{
    const auto noticeShown = [] {
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "OfficeWaitNotice" && window->isVisible())
                return true;
        }
        return false;
    };
    MessageMoments moments;
    DialogService::setInstance(&moments);
    OfficeWaitNotice::show("Das Dokument wird geöffnet …");
    ASSERT_TRUE(noticeShown());
    DialogService::instance().messageBox(MessageKind::Error, "Das Dokument konnte nicht gedruckt werden.",
                                         buttonBit(MessageButton::Ok));
    ASSERT_EQ(moments.moments.size(), 1);
    EXPECT_FALSE(moments.moments.front().shownWindows.contains("QLabel"))
        << moments.moments.front().shownWindows.join(u',').toStdString();
    OfficeWaitNotice::show("Das Dokument wird gedruckt …");
    EXPECT_TRUE(noticeShown());
    OfficeWaitNotice::show({});
    DialogService::setInstance(nullptr);
}

} // namespace
