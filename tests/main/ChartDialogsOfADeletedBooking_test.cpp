// The chart's dialogs on a booking that another workstation deletes while the dialog is open:
// confirming tells so, stores nothing and keeps the dialog open with what was typed.
#include "booking/BuchenTest.h"
#include "main/PopupChart.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>

namespace {

constexpr int June12Column = 2;

const QString DeletedElsewhere =
    QStringLiteral("Die Buchung wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert werden.");

// What the user enters into a dialog, and what the dialog shows of it.
struct DialogInput {
    std::function<void(QDialog &)> enter;
    std::function<QStringList(QDialog &)> shown;
};

// What the dialog holds after OK and what was told meanwhile.
struct Confirmed {
    int resultAfterOk = -1;
    QStringList input;
    QStringList told;
};

class ChartDialogsOfADeletedBooking : public PopupChartTest {
protected:
    // B makes the entry on 12 June from its chart; A's chart then shows it. Its number.
    int enterOnTheOtherWorkstation(PopupChart &chartA, PopupChart &chartB, const QString &entry)
    {
        enterThroughPopup(runner, chartB, entry, June12Column);
        chartA.reload();
        dialogs.clear();
        const QStringList ids = column("SELECT assignment_id FROM a");
        EXPECT_EQ(ids.size(), 1);
        return ids.value(0).toInt();
    }

    // A's entry of the popup on the booking; while its dialog is open, B deletes the booking and
    // the user enters the input and confirms, then cancels.
    Confirmed confirmAfterDeletion(PopupChart &chartA, BookingStation &b, int bookingId, const QString &entry,
                                   const DialogInput &input)
    {
        Confirmed confirmed;
        runner.addStep([&](QDialog &dialog) {
            dialog.show();
            EXPECT_TRUE(b.sql->Delete("a", QStringLiteral("WHERE assignment_id = %1").arg(bookingId)));
            input.enter(dialog);
            QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
            confirmed.resultAfterOk = static_cast<ModalDialog &>(dialog).modalResult();
            confirmed.input = input.shown(dialog);
            confirmed.told = shown();
            return int{ModalResult::Cancel};
        });
        chartA.choose(entry, June12Column);
        EXPECT_EQ(runner.stepsLeft(), 0);
        return confirmed;
    }
};

const DialogInput BookingInput{
    [](QDialog &dialog) {
        control<QComboBox>(dialog, "EFAS_STATUS").setEditText(QStringLiteral("bezahlt"));
        control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").setPlainText(QStringLiteral("Hund"));
    },
    [](QDialog &dialog) -> QStringList {
        return {control<QComboBox>(dialog, "EFAS_STATUS").currentText(),
                control<QPlainTextEdit>(dialog, "EFAS_INFORMATION").toPlainText()};
    }};

const DialogInput ReleaseDayInput{
    [](QDialog &dialog) { control<QDateTimeEdit>(dialog, "dtNewFreedate").setDate(QDate(2026, 6, 20)); },
    [](QDialog &dialog) -> QStringList {
        return {control<QDateTimeEdit>(dialog, "dtNewFreedate").date().toString(Qt::ISODate)};
    }};

struct DeletedCase {
    const char *made;   // the entry B makes the booking with
    const char *opened; // A's entry that opens the dialog
    const DialogInput &input;
    QStringList shown;
};

TEST_P(ChartDialogsOfADeletedBooking, ConfirmingTellsStoresNothingAndKeepsTheInput)
{
    const DeletedCase cases[] = {
        {"Buchen...", "Buchung bearbeiten...", BookingInput, {"bezahlt", "Hund"}},
        {"Reservieren...", "Reservierung bearbeiten...", BookingInput, {"bezahlt", "Hund"}},
        {"Reservieren...", "Freigabedatum ändern...", ReleaseDayInput, {"2026-06-20"}},
    };
    for (const DeletedCase &c : cases) {
        SCOPED_TRACE(c.opened);
        BookingStation a(*connection, QStringLiteral("A"));
        BookingStation b(*connection, QStringLiteral("B"));
        const FakeApps apps({{QStringLiteral("Haus am See")}});
        PopupChart chartA(a, apps);
        PopupChart chartB(b, apps);
        const int bookingId = enterOnTheOtherWorkstation(chartA, chartB, QString::fromUtf8(c.made));

        const Confirmed confirmed = confirmAfterDeletion(chartA, b, bookingId, QString::fromUtf8(c.opened), c.input);

        EXPECT_EQ(confirmed.resultAfterOk, ModalResult::None) << "the dialog stays open";
        EXPECT_EQ(confirmed.input, c.shown);
        EXPECT_EQ(confirmed.told, QStringList{DeletedElsewhere});
        EXPECT_EQ(count("a"), 0) << "no row made anew";
        EXPECT_EQ(count("nca"), 0);
        EXPECT_TRUE(a.errors.errors().isEmpty()) << a.errors.told();
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartDialogsOfADeletedBooking);

} // namespace
