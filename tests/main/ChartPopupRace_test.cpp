// Two workstations choose a new entry from the chart's popup menu on the same free day of one
// rental object; the second one stores while the first one's dialog is still open. Only one row
// may reach table a.
#include "booking/BuchenTest.h"
#include "main/PopupChart.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What the dialog shows of period, object and price class as it opens.
QStringList openedWith(QWidget &dialog)
{
    const auto &arrival = control<QDateEdit>(dialog, "Ankunft");
    const auto &departure = control<QDateEdit>(dialog, "Abreise");
    const auto *classes = dialog.findChild<QComboBox *>(QStringLiteral("CBPreisklassen"));
    return {arrival.date().toString(Qt::ISODate),
            departure.date().toString(Qt::ISODate),
            QString::number(arrival.isEnabled() && departure.isEnabled()),
            QString::number(control<QPushButton>(dialog, "btnVobjektSuchen").isVisibleTo(&dialog)),
            control<QLineEdit>(dialog, "EDTVermietobjekt").text(),
            control<QLineEdit>(dialog, "EDTWochen").text(),
            control<QLineEdit>(dialog, "EDTTage").text(),
            classes ? classes->currentText() : QStringLiteral("-")};
}

class ChartPopupRace : public PopupChartTest {
protected:
    struct Race {
        QStringList aOpenedWith;
        int aModeWhileOpen = 0;
        int bResult = 0;
        QStringList aRefusal;
        int aResult = 0;
    };

    // A opens the entry on 12 June; while its dialog is open, B books the same day from its own
    // chart and stores; then A confirms.
    Race race(const QString &entry)
    {
        BookingStation a(*connection, QStringLiteral("A"));
        BookingStation b(*connection, QStringLiteral("B"));
        const FakeApps apps({{QStringLiteral("Haus am See")}});
        PopupChart chartA(a, apps);
        PopupChart chartB(b, apps);
        Race result;
        runner.addStep([&](QDialog &dialog) {
            result.aOpenedWith = openedWith(dialog);
            result.aModeWhileOpen = chartA.chart.GetBookingType();
            chartB.choose(QStringLiteral("Buchen..."), 2);
            dialogs.clear();
            enterAndConfirm(dialog);
            result.aRefusal = texts();
            result.aResult = static_cast<ModalDialog &>(dialog).modalResult();
            return ModalResult::Cancel;
        });
        runner.addStep([&](QDialog &dialog) {
            enterAndConfirm(dialog);
            result.bResult = static_cast<ModalDialog &>(dialog).modalResult();
            return result.bResult;
        });
        chartA.choose(entry, 2);
        EXPECT_EQ(runner.stepsLeft(), 0);
        EXPECT_EQ(chartA.chart.GetBookingType(), 1) << "the user's mode again";
        return result;
    }

    // The texts of the messages shown since the last look; the price engine's notes on the
    // missing seasons of the test's price classes left out.
    QStringList texts()
    {
        QStringList found;
        for (const DialogRequest &request : dialogs.requests()) {
            if (!request.comment.startsWith(QStringLiteral("Keine passende")))
                found << request.text;
        }
        dialogs.clear();
        return found;
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartPopupRace);

TEST_P(ChartPopupRace, ABookingStoredMeanwhileRefusesTheBooking)
{
    const Race result = race(QStringLiteral("Buchen..."));
    EXPECT_EQ(result.aOpenedWith,
              QStringList({"2026-06-12", "2026-06-13", "1", "1", "Haus am See", "0", "1", "Haupt'saison"}));
    EXPECT_EQ(result.bResult, ModalResult::Ok);
    EXPECT_EQ(result.aRefusal, QStringList{"Zeitraum schon besetzt! Buchung kann nicht ausgeführt werden!"});
    EXPECT_EQ(result.aResult, ModalResult::None) << "the dialog stays open";
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(count("nca"), 0);
}

TEST_P(ChartPopupRace, ABookingStoredMeanwhileRefusesTheReservation)
{
    const Race result = race(QStringLiteral("Reservieren..."));
    EXPECT_EQ(result.aOpenedWith,
              QStringList({"2026-06-12", "2026-06-13", "1", "1", "Haus am See", "0", "1", "Haupt'saison"}));
    EXPECT_EQ(result.bResult, ModalResult::Ok);
    ASSERT_EQ(result.aRefusal.size(), 1);
    EXPECT_TRUE(result.aRefusal.front().startsWith("Zeitraum schon besetzt!")) << result.aRefusal.front().toStdString();
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(count("nca"), 0);
}

TEST_P(ChartPopupRace, ABookingStoredMeanwhileRefusesTheAllotment)
{
    const Race result = race(QStringLiteral("Kontingent..."));
    EXPECT_EQ(result.aOpenedWith, QStringList({"2026-06-12", "2026-06-13", "1", "1", "Haus am See", "0", "1", "-"}));
    EXPECT_EQ(result.aModeWhileOpen, 3);
    EXPECT_EQ(result.bResult, ModalResult::Ok);
    ASSERT_EQ(result.aRefusal.size(), 1);
    EXPECT_TRUE(result.aRefusal.front().startsWith("Zeitraum schon besetzt!")) << result.aRefusal.front().toStdString();
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(count("nca"), 0);
}

} // namespace
