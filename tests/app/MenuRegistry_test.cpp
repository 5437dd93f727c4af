/*
 * Checks that the registry finds frames and dialogs only under the key they were registered with
 * and gives null before that. It also checks that the online service counts as present only once
 * all three of its calls are filled in.
 */
#include "app/MenuRegistry.h"

#include "widgets/ModalDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuRegistry, FindsWhatWasRegisteredAndNothingElse)
{
    MenuRegistry registry;
    EXPECT_EQ(registry.frame(4), nullptr);
    EXPECT_EQ(registry.dialog(MenuRegistry::ReportForm), nullptr);
    EXPECT_FALSE(registry.personTypeDialog());
    EXPECT_FALSE(registry.documentRelease());

    int made = 0;
    registry.registerFrame(4, [&made](TSystemMainForm &) {
        ++made;
        return HostedFrame{};
    });
    registry.registerDialog(MenuRegistry::ReportForm,
                            [](QWidget *owner, int) { return std::make_unique<ModalDialog>(owner); });
    ASSERT_NE(registry.frame(4), nullptr);
    EXPECT_EQ(registry.frame(5), nullptr);
    EXPECT_NE(registry.dialog(MenuRegistry::ReportForm), nullptr);
    EXPECT_EQ(registry.dialog(MenuRegistry::GoToBooking), nullptr);
}

TEST(MenuRegistry, TheOnlineServiceCountsOnlyWithAllThreeCalls)
{
    MenuRegistry registry;
    registry.registerOrvanta({[](const QString &, const QString &) {}, [] {}, {}});
    EXPECT_FALSE(registry.hasOrvanta());
    // Registering again replaces the incomplete set, so the same registry now reports the service.
    registry.registerOrvanta({[](const QString &, const QString &) {}, [] {}, [] {}});
    EXPECT_TRUE(registry.hasOrvanta());
}

} // namespace
