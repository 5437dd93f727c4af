// The dialog's reload on every engine: asked first, then what was typed saved, seasons and tourist
// tax read anew from the master data, and the booking recalculated on top of them.

#include "booking/BookingCalc.h"
#include "platform/DiagButtons.h"
#include "widgets/StringGrid.h"

#include "DeletedRecordEditTest.h"
#include "OpenBookingTest.h"

#include <QPushButton>
#include <QRegularExpression>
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

// The reload with the booking deleted at another workstation after the reload saved what was
// typed: before the price engine or the tourist tax writes its results back, or before the reload
// reads the booking anew.
class ReloadOfADeletedBooking : public MainConnectionDeletedRecordTest<ReloadRecalc> {
protected:
    // The first read of the table after this call deletes booking 1 as another workstation does.
    void deleteAfterReadOf(DBTable table)
    {
        const QRegularExpression read(
            QStringLiteral("FROM \\W?%1\\W").arg(DBAdapter::getInstance().getTableName(table)),
            QRegularExpression::CaseInsensitiveOption);
        mainSql->OnSelectComplete = [this, read](KxSQL *, const QString &statement) {
            if (!read.match(statement).hasMatch())
                return;
            mainSql->OnSelectComplete = nullptr;
            deleteThroughOwnConnection(DBTables::AS, 1);
        };
    }

    // The given number of writes after this call, the last deletes booking 1 as another
    // workstation does.
    void deleteAfterWrites(int writes)
    {
        mainSql->OnUpdateComplete = [this, writes, written = 0](KxSQL *, const QString &) mutable {
            if (++written == writes)
                deleteThroughOwnConnection(DBTables::AS, 1);
        };
    }
};

TEST_P(ReloadOfADeletedBooking, IsToldOnceNothingMoreIsWrittenAndTheDialogKeepsItsInput)
{
    const QString noPriceClass = QStringLiteral("Keine passende Preisklasse gefunden!");
    struct Case {
        const char *name;
        Columns booking;
        std::function<void()> deleteElsewhere;
        QStringList told;
        int updates; // the reload's save, then the price engine's and the tourist tax's writes
    };
    const Case cases[] = {
        {"while the price engine tells that no price class fits",
         {{"N:PRICECLASS", "8"}},
         [&] {
             acting.scriptResult(MessageButton::Ok);
             acting.actOn = noPriceClass;
             acting.action = [this] { deleteThroughOwnConnection(DBTables::AS, 1); };
         },
         {Question, noPriceClass, recordDeletedText(DBTables::AS)},
         2},
        {"after the tourist tax read the booking's group",
         {},
         [&] { deleteAfterReadOf(DBTables::TG); },
         {Question, recordDeletedText(DBTables::AS)},
         3},
        {"after the tourist tax wrote the booking back, before the reload reads it",
         {},
         [&] { deleteAfterWrites(3); },
         {Question, recordDeletedText(DBTables::AS)},
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(mainSql->Delete(QStringLiteral("a"), QString()));
        addWorkedBooking(c.booking);
        calc.reset();
        form.reset();
        openInDialog();
        typeAndLeave("CLEANING", QStringLiteral("60,00"));
        const QString amount = labelText("AMOUNT");
        acting.clear();
        acting.scriptResult(MessageButton::Ok);
        c.deleteElsewhere();
        int updates = 0;
        mainSql->OnUpdateComplete = [&updates, next = mainSql->OnUpdateComplete](KxSQL *sql, const QString &text) {
            ++updates;
            if (next)
                next(sql, text);
        };
        clickReload();
        mainSql->OnUpdateComplete = nullptr;
        mainSql->OnSelectComplete = nullptr;

        EXPECT_EQ(shownTexts(), c.told);
        EXPECT_EQ(stored("CLEANING"), "<none>");
        // Nothing written once the booking was gone, but the write that found it gone.
        EXPECT_EQ(updates, c.updates);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(control<QLineEdit>("CLEANING")->text(), "60,00");
        EXPECT_EQ(values().at("CLEANING"), "60,00");
        EXPECT_EQ(labelText("AMOUNT"), amount);
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ReloadOfADeletedBooking);

} // namespace
