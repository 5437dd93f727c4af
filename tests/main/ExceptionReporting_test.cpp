#include "main/BrelvoApplication.h"

#include "db/KxSqlError.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include <gtest/gtest.h>

namespace {

class ExceptionReporting : public ::testing::Test {
protected:
    void SetUp() override { DialogService::setInstance(&dialogs); }
    void TearDown() override
    {
        ModalRunner::setEndRequested(false);
        DialogService::setInstance(nullptr);
    }

    RecordingDialogService dialogs;
};

TEST_F(ExceptionReporting, AnExceptionIsShownAsInformationAndTheEventCountsAsNotHandled)
{
    const bool handled = deliverShowingExceptions([]() -> bool { throw KxSqlError("Ungültiger Wert: »12,3x«"); });

    EXPECT_FALSE(handled);
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &shown = dialogs.requests().first();
    EXPECT_EQ(shown.type, DialogRequest::Type::SimpleDiag);
    EXPECT_EQ(shown.comment, "Fehler");
    EXPECT_EQ(shown.text, "Ungültiger Wert: »12,3x«");
}

TEST_F(ExceptionReporting, AnEventWithoutExceptionShowsNothingAndKeepsItsResult)
{
    EXPECT_TRUE(deliverShowingExceptions([] { return true; }));
    EXPECT_FALSE(deliverShowingExceptions([] { return false; }));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(ExceptionReporting, AThrownNonStandardValueIsCaughtToo)
{
    EXPECT_FALSE(deliverShowingExceptions([]() -> bool { throw 42; }));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().comment, "Fehler");
}

} // namespace
