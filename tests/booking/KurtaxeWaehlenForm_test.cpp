/*
 * Drives the dialog that assigns a tourist tax group to a booking, on each database engine. A test
 * opens it through shown(), which sets the booking and the selected row, then clicks or types and
 * compares the window, its modal result and the group read back from the table. The messages go to
 * a recording service that SetUp installs and TearDown removes, so no real message box halts the
 * run.
 */
#include "TouristTaxFixture.h"

#include "booking/KurtaxeWaehlenForm.h"
#include "platform/DialogService.h"
#include "widgets/WidgetPictures.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Holds two groups and one booking, and replaces the global dialog service for the length of a
// test.
class TaxChooser : public TouristTaxTest {
protected:
    void SetUp() override
    {
        TouristTaxTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        DialogService::setInstance(&dialogs);
        // Group 6 goes in before 5, so the list shown later as 5, 6 cannot simply be in the order
        // of insertion.
        addGroup(6, "Harz");
        addGroup(5, "Ostsee");
        // Booking 1 starts with group 9, which is not among the two offered. A stored 9 therefore
        // proves that nothing was assigned.
        insertRow(DBTables::AS,
                  {{"N:ID", "1"}, {"N:CURE_CHARGE_ID", "9"}, {"CURE_CHARGE", "vorher"}, {"CURE_CHARGE_VAL", "1,00"}});
    }

    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        TouristTaxTest::TearDown();
    }

    QString storedGroup()
    {
        EXPECT_TRUE(mainSql->Select("a", "cure_charge_id", "WHERE assignment_id = 1"));
        return mainSql->getDataSet().field(0).asString();
    }

    // A shown chooser for booking 1 with the group of the row selected (-1: none).
    std::unique_ptr<TKurtaxeWaehlenForm> shown(int row, int bookingId = 1)
    {
        auto form = std::make_unique<TKurtaxeWaehlenForm>(nullptr, *mainSql);
        form->bookingId = bookingId;
        form->show();
        form->activateWindow();
        // The key presses need an active window with focus, so the helper waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        auto *list = form->findChild<QTreeWidget *>("LVTaxGroups");
        if (row >= 0)
            list->setCurrentItem(list->topLevelItem(row));
        return form;
    }

    RecordingDialogService dialogs;
};

TEST_P(TaxChooser, ListsTheGroupsAndAssignsTheChosenOne)
{
    auto form = shown(-1);
    EXPECT_EQ(form->windowTitle(), "Kurtaxe wählen");
    auto *list = form->findChild<QTreeWidget *>("LVTaxGroups");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "5");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Ostsee");
    keepPicture(pictureOf(*form), "TKurtaxeWaehlenForm");

    auto *ok = form->findChild<QPushButton *>("btnZuweisen");
    ok->click(); // nothing selected
    // Gives the events posted by the click a turn before the window is looked at.
    QTest::qWait(0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs.requests().isEmpty());

    list->setCurrentItem(list->topLevelItem(1));
    ok->click();
    QTest::qWait(0);
    EXPECT_EQ(form->modalResult(), 1);
    EXPECT_EQ(storedGroup(), "6");
    // Assigning changes the group id alone: the text and the amount kept in the booking stay as
    // they were.
    ASSERT_TRUE(mainSql->Select("a", "cure_charge,cure_charge_val", "WHERE assignment_id = 1"));
    EXPECT_EQ(mainSql->getDataSet().field(0).asString(), "vorher");
    EXPECT_EQ(mainSql->getDataSet().field(1).asString(), "1,00");
}

// A group is selected but the booking id is -1, so the refusal comes from the missing booking and
// is told once.
TEST_P(TaxChooser, WithoutABookingItSaysSoAndStaysOpen)
{
    auto form = shown(0, -1);
    form->findChild<QPushButton *>("btnZuweisen")->click();
    QTest::qWait(0);
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Die Kurtaxe konnte NICHT zugewiesen werden!");
    EXPECT_EQ(dialogs.requests()[0].comment, "...Zuweisung nicht erfolgreich!");
    EXPECT_TRUE(storedGroup() == "9");
}

// Row 0 is selected each time, so a mistaken assignment would replace 9 by 5. Result 2 stands for
// leaving without assigning, against 1 after a successful one.
TEST_P(TaxChooser, EscapeEnterAndAbbrechenWriteNothing)
{
    for (int way = 0; way < 3; ++way) {
        auto form = shown(0);
        if (way == 0)
            QTest::keyClick(form->findChild<QTreeWidget *>("LVTaxGroups"), Qt::Key_Escape);
        else if (way == 1)
            QTest::keyClick(form->findChild<QTreeWidget *>("LVTaxGroups"), Qt::Key_Return);
        else
            form->findChild<QPushButton *>("Button1")->click();
        QTest::qWait(0);
        EXPECT_FALSE(form->isVisible()) << way;
        EXPECT_EQ(form->modalResult(), 2) << way;
        EXPECT_TRUE(storedGroup() == "9") << way;
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(TaxChooser);

} // namespace
