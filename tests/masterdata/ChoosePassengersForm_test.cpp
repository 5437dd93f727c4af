/*
 * Tests the window in which a guest's fellow travellers are ticked. The form takes a guest id and
 * a comma separated list of chosen ids, offers the guests stored with that guest together with the
 * chosen ones, and on OK writes the ticked ids back into the same list. Most checks load the form
 * without showing it; the last test opens it for real.
 */
#include "MasterDataFixture.h"

#include "masterdata/ChoosePassengersForm.h"
#include "widgets/WidgetPictures.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class PassengerChooser : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // Guest 5 has 12 and 15 stored as passengers. Guest 30 exists but is not among them, so it
        // can appear only by being chosen.
        addGuest(5, "Haupt", "Hans", "0", "12,15");
        addGuest(12, "Kurz", "Kai", "1");
        addGuest(15, "Lang", "Lea", "1");
        addGuest(30, "Alt", "Anna", "1");
    }

    // The chooser loaded as on showing, for the guest and the ids chosen so far.
    std::unique_ptr<TChoosePassengersForm> chooser(int guest, const QString &chosen)
    {
        auto form = std::make_unique<TChoosePassengersForm>(*mainSql);
        // Both fields have to be set before loadPassengers(), which builds the rows from them.
        form->guestId = guest;
        form->passengerIds = chosen;
        form->loadPassengers();
        return form;
    }

    static QTreeWidget &list(TChoosePassengersForm &form) { return *form.findChild<QTreeWidget *>("LVPassengers"); }

    // One text per row, such as "15|Lang, Lea|x", where the closing "|x" stands for a ticked box.
    static QStringList rows(TChoosePassengersForm &form)
    {
        QStringList texts;
        for (int i = 0; i < list(form).topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list(form).topLevelItem(i);
            texts << item->text(0) + "|" + item->text(1) + (item->checkState(0) == Qt::Checked ? "|x" : "");
        }
        return texts;
    }

    static void ok(TChoosePassengersForm &form) { form.findChild<QPushButton *>("btnSelect")->click(); }
};

TEST_P(PassengerChooser, OffersTheStoredAndTheChosenIds)
{
    // Guest 12 has no stored passengers and nothing is chosen, so the list stays empty and OK
    // returns an empty text.
    auto none = chooser(12, "");
    EXPECT_TRUE(rows(*none).isEmpty());
    ok(*none);
    EXPECT_EQ(none->passengerIds, "");

    auto form = chooser(5, "15");
    EXPECT_EQ(rows(*form), (QStringList{"12|Kurz, Kai", "15|Lang, Lea|x"}));
    // 12 is ticked after 15 was, yet the result reads "12,15": it follows the rows and not the
    // order of ticking.
    list(*form).topLevelItem(0)->setCheckState(0, Qt::Checked);
    ok(*form);
    EXPECT_EQ(form->passengerIds, "12,15");

    // An id that is chosen but not stored is offered as well, behind the stored ones.
    auto foreign = chooser(5, "30");
    EXPECT_EQ(rows(*foreign), (QStringList{"12|Kurz, Kai", "15|Lang, Lea", "30|Alt, Anna|x"}));
    list(*foreign).topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    ok(*foreign);
    EXPECT_EQ(foreign->passengerIds, "");
}

TEST_P(PassengerChooser, SkipsGoneGuestsAndPiecesThatAreNoIds)
{
    // Only the guest's row goes; the id 12 remains in the stored list and in the chosen one, and
    // has to be passed over in both.
    mainSql->Delete("cu", "WHERE guest_id = 12");
    auto form = chooser(5, "12,15");
    EXPECT_EQ(rows(*form), QStringList{"15|Lang, Lea|x"});
    ok(*form);
    EXPECT_EQ(form->passengerIds, "15");

    addGuest(12, "Kurz", "Kai", "1");
    // The empty piece and the "x" are skipped, which leaves 12 and 15. The chosen text ",x" holds
    // no id at all, so nothing is ticked.
    mainSql->Update("cu", "passengers", "12,,x,15", "WHERE guest_id = 5");
    auto broken = chooser(5, ",x");
    EXPECT_EQ(rows(*broken), (QStringList{"12|Kurz, Kai", "15|Lang, Lea"}));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();

    // There is no guest -1 and so no stored list; the chosen id alone fills the window.
    auto unknown = chooser(-1, "30");
    EXPECT_EQ(rows(*unknown), QStringList{"30|Alt, Anna|x"});
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PassengerChooser);

// A suite of its own, so that the test that needs a shown window runs on SQLite only.
class PassengerChooserWindow : public PassengerChooser {};

TEST_P(PassengerChooserWindow, EnterCancelsAndTheWindowShowsItsControls)
{
    TChoosePassengersForm form(*mainSql);
    form.guestId = 5;
    form.passengerIds = "15";
    // loadPassengers() is not called here; showing the window has to fill the two rows expected
    // below.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Mitreisende wählen");
    for (const char *name : {"XPWizardHeader1", "LVPassengers", "btnSelect", "Button1"})
        EXPECT_NE(form.findChild<QWidget *>(name), nullptr) << name;
    EXPECT_EQ(rows(form).size(), 2);
    keepPicture(pictureOf(form), "passenger_chooser");
    // Return must not accept the ticks by accident, so it is expected to act as Cancel.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.modalResult(), ModalResult::Cancel);
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(PassengerChooserWindow, TestDatabase::SQLite);

} // namespace
