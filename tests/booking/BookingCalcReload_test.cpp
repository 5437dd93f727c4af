// The dialog's reload on every engine: asked first, then what was typed saved, seasons and tourist
// tax read anew from the master data, and the booking recalculated on top of them.

#include "booking/BookingCalc.h"
#include "platform/DiagButtons.h"
#include "widgets/StringGrid.h"

#include "OpenBookingTest.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString Question = QStringLiteral("Die Preisklassensaisons sowie Kurabgabe-Daten werden neu \neingelesen und "
                                        "berechnet. Sind Sie sicher?");

// Answers as the recorder does, and lets a test act when a given text is shown.
class ActingDialogService : public RecordingDialogService {
public:
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override
    {
        const int answer = RecordingDialogService::captionedMessageBox(kind, caption, text, buttons);
        if (text == actOn && action)
            std::exchange(action, {})();
        return answer;
    }

    QString actOn;
    std::function<void()> action;
};

class ReloadRecalc : public OpenBookingTest {
protected:
    void SetUp() override
    {
        OpenBookingTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        DialogService::setInstance(&acting);
    }

    void clickReload() { control<QPushButton>("RELOAD_RECALC")->click(); }

    QStringList shownTexts() { return acting.texts(); }

    ActingDialogService acting;
};

TEST_P(ReloadRecalc, CancelChangesNothing)
{
    addWorkedBooking({{"CURE_CHARGE_VAL", "1,00"}});
    openInDialog();
    typeAndLeave("CLEANING", QStringLiteral("60,00"));
    const QStringList before = storedRow();
    const TextMap shown = values();
    acting.scriptResult(MessageButton::Cancel);
    clickReload();

    ASSERT_EQ(acting.requests().size(), 1);
    const DialogRequest &question = acting.requests()[0];
    EXPECT_EQ(question.text, Question);
    EXPECT_EQ(question.kind, MessageKind::Confirmation);
    EXPECT_EQ(question.buttons, buttonBit(MessageButton::Ok) | buttonBit(MessageButton::Cancel));
    EXPECT_EQ(storedRow(), before);
    EXPECT_EQ(values(), shown);
}

TEST_P(ReloadRecalc, OkKeepsWhatWasTypedAndReplacesSeasonsAndTouristTax)
{
    addWorkedBooking({{"CURE_CHARGE_VAL", "1,00"}});
    openInDialog();
    EXPECT_EQ(labelText("AMOUNT"), "771,50");
    typeAndLeave("CLEANING", QStringLiteral("60,00"));
    acting.scriptResult(MessageButton::Ok);
    clickReload();

    EXPECT_EQ(shownTexts(), QStringList{Question});
    EXPECT_EQ(stored("CLEANING"), "60,00");
    // The price class's 90,00 a day over the seven days in place of the stored seasons.
    const QList<QStringList> seasons = recordsOf(stored("PRICECLASS_SAISONS"));
    ASSERT_EQ(seasons.size(), 1);
    EXPECT_EQ(seasons[0].mid(0, 5),
              QStringList({"21", QString::number(Arrival), QString::number(Departure), "7", "90,00"}));
    ASSERT_EQ(calc->maps().seasonRows.size(), 1u);
    EXPECT_EQ(values().at("PRICECLASS_VAL"), "630,00");
    EXPECT_EQ(values().at("CURE_CHARGE_VAL"), "70,46");
    EXPECT_EQ(values().at("CLEANING"), "60,00");
    // The price class grants no discount: rent 630,00, services 73,00, cleaning 60,00, charges
    // 71,00 less 30,00; then the tax.
    EXPECT_EQ(values().at("PC_DISCOUNT"), "0,00");
    EXPECT_EQ(values().at("GROSS_AMOUNT"), "804,00");
    EXPECT_EQ(values().at("AMOUNT"), "874,46");
    EXPECT_EQ(labelText("AMOUNT"), "874,46");
    auto *grid = control<StringGrid>("SAISONS");
    EXPECT_FALSE(grid->isHidden());
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(ReloadRecalc, ABookingWithoutTaxGroupLosesItsTax)
{
    addWorkedBooking({{"N:CURE_CHARGE_ID", "NULL"}});
    openInDialog();
    EXPECT_EQ(values().at("AMOUNT"), "840,96");
    acting.scriptResult(MessageButton::Ok);
    clickReload();

    EXPECT_EQ(stored("CURE_CHARGE_VAL"), "");
    // Shown as the zero amount.
    EXPECT_EQ(values().at("CURE_CHARGE_VAL"), "0,00");
    EXPECT_EQ(values().at("AMOUNT"), values().at("GROSS_AMOUNT"));
    EXPECT_EQ(values().at("AMOUNT"), "789,00");
}

TEST_P(ReloadRecalc, AClickWhileReloadingReturnsAfterTheQuestion)
{
    // Without a fitting price class the price engine reports, and meanwhile the user clicks again.
    addWorkedBooking({{"N:PRICECLASS", "8"}});
    openInDialog();
    acting.scriptResult(MessageButton::Ok);
    acting.scriptResult(MessageButton::Ok); // the price engine's notice
    acting.scriptResult(MessageButton::Ok); // the second question
    acting.actOn = QStringLiteral("Keine passende Preisklasse gefunden!");
    acting.action = [this] { clickReload(); };
    clickReload();

    EXPECT_EQ(shownTexts(), QStringList({Question, "Keine passende Preisklasse gefunden!", Question}));
    // The first run went on to its end, and a click afterwards runs again.
    EXPECT_EQ(stored("PRICECLASS_SAISONS"), "");
    EXPECT_TRUE(values().at("PRICECLASS_SAISONS").isEmpty());
    acting.clear();
    acting.scriptResult(MessageButton::Ok);
    clickReload();
    EXPECT_EQ(shownTexts(), QStringList({Question, "Keine passende Preisklasse gefunden!"}));
}

TEST_P(ReloadRecalc, AnotherWorkstationsSaveIsAskedAbout)
{
    for (const int answer : {DiagButtons::Ja, DiagButtons::Nein}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        addWorkedBooking();
        calc.reset();
        form.reset();
        openInDialog();
        typeAndLeave("CLEANING", QStringLiteral("60,00"));
        auto otherSql = connection->connect();
        ASSERT_TRUE(otherSql);
        otherSql->setUseAddSlashes(true);
        BookingCalc other(*otherSql, *globals, billing, QStringLiteral("1"), nullptr);
        other.maps().values["CLEANING"] = "50,00";
        other.reCalc();
        ASSERT_EQ(other.save(), BookingSaveResult::Saved);

        acting.clear();
        acting.scriptResult(MessageButton::Ok);
        acting.scriptResult(answer);
        clickReload();
        ASSERT_EQ(acting.requests().size(), 2);
        EXPECT_EQ(acting.requests()[1].header, "Buchung speichern");
        const char *kept = answer == DiagButtons::Ja ? "60,00" : "50,00";
        EXPECT_EQ(stored("CLEANING"), kept);
        EXPECT_EQ(values().at("CLEANING"), kept);
        // The reload went on either way.
        EXPECT_EQ(values().at("PRICECLASS_VAL"), "630,00");
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ReloadRecalc);

} // namespace
