// The numbers of days typed into the settings frame, by keys and left: a count within its arrows'
// range is saved as typed, anything else is refused under the field's label and the old value is
// what saving stores; the same text checked at Ok is refused as on leaving.

#include "SettingsFrameFixture.h"

#include "support/TypedNumberPlaces.h"

#include <vector>

namespace {

const char *const Settings = "Brelvo Einstellungen";
const char *const DaysToHold = "Resevierung nach Tagen freigeben";
const char *const DaysToSync = "Anzahl der Tage";

class SettingsTypedNumbers : public SettingsFrameTest {
protected:
    void SetUp() override
    {
        SettingsFrameTest::SetUp();
        writeConfig("[SETTINGS]\nRESERVATIONAUTOMATIC=1\nDAYSTOHOLD=17\n[ORVANTA]\nDAYSTOSYNC=365\n");
    }

    // The frame shown and active, so that keys reach its focus.
    void openShown()
    {
        open();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    // The days the field stands for, as saving stores them.
    int saved(const TypedNumberPlace &place) const
    {
        return QLatin1String(place.field) == "edDaysHold" ? settings.daysToHold : settings.orvantaDaysToSync;
    }
};

TEST_F(SettingsTypedNumbers, ACountOfDaysTypedAndLeftIsSavedOrRefusedUnderItsLabel)
{
    std::vector<TypedNumberPlace> places =
        triedIn(Settings, "edDaysHold", DaysToHold,
                {TooLarge, NoNumber, NoNumber, NoNumber, NoNumber, NoNumber, TooLarge, NoNumber});
    const std::vector<TypedNumberPlace> syncPlaces =
        triedIn(Settings, "edAnzahlTage", DaysToSync,
                {TooLarge, NoNumber, NoNumber, NoNumber, NoNumber, NoNumber, storedAs("1000"), NoNumber});
    places.insert(places.end(), syncPlaces.begin(), syncPlaces.end());
    places.push_back({Settings, "edDaysHold", "100", "100"});
    places.push_back({Settings, "edDaysHold", "101", nullptr, DaysToHold, "ist zu groß"});
    places.push_back({Settings, "edAnzahlTage", "32000", "32000"});
    places.push_back({Settings, "edAnzahlTage", "32001", nullptr, DaysToSync, "ist zu groß"});
    for (const TypedNumberPlace &place : places) {
        SCOPED_TRACE(::testing::PrintToString(place));
        dialogs.clear();
        openShown();
        const QString before = QString::number(saved(place));
        auto *field = control<QLineEdit>(place.field);
        typeIntoFieldAndLeave(*field, QString::fromUtf8(place.typed));
        expectTypedNumberMessages(dialogs, place);
        if (place.refused()) {
            QTest::qWait(0);
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
        ASSERT_TRUE(frame->numbersAccepted());
        frame->saveSettings();
        expectStored(place, before, QString::number(saved(place)));
        frame.reset();
    }
}

// Ok with a refused count still in its field says so, gives the field the focus and saves nothing.
TEST_F(SettingsTypedNumbers, OkRefusesACountStillBeingTyped)
{
    openShown();
    focusOnItsPage(*control<QLineEdit>("edDaysHold"));
    pressAsPerson(Qt::Key_A, Qt::ControlModifier);
    typeAsPerson("999");
    EXPECT_FALSE(frame->numbersAccepted());
    expectTypedNumberMessages(dialogs, {Settings, "edDaysHold", "999", nullptr, DaysToHold, "ist zu groß"});
    QTest::qWait(0);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("edDaysHold"));
    EXPECT_EQ(text("edDaysHold"), "17");
}

} // namespace
