// Opening a stored booking for editing and storing it after OK: the calculator's values and the
// dialog's bound fields together or not at all, and another workstation's save asked about.

#include "booking/BookingColumns.h"
#include "booking/BookingEditOpener.h"
#include "platform/DiagButtons.h"
#include "support/DatabaseOutage.h"

#include "EditBookingTest.h"

#include "widgets/CheckStringGrid.h"
#include "widgets/ValueListEditor.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class EditBookingOpener : public EditBookingTest {
protected:
    // The stored booking starts with a cleaning of 45,00, the status "offen" and one charge of
    // 8,00; the tests recognise a write by these values changing.
    void SetUp() override
    {
        EditBookingTest::SetUp();
        // Returning from the base SetUp() does not end this one, so a skipped or failed
        // preparation has to be checked for before the database is used.
        if (IsSkipped() || HasFailure())
            return;
        ModalRunner::setInstance(&runner);
        addBooking({{"N:NET", "19"},
                    {"N:PRICECLASS_TYPE", "0"},
                    {"CLEANING", "45,00"},
                    {"BROKERAGE", "18"},
                    {"STATUS", "offen"},
                    {"PERSONS", miniTable({"NAME", "VALUE"}, {{"Erwachsene", "2"}})},
                    {"EXTRA_CHARGES", miniTable({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"},
                                                {{"Haustier", "8,00", "", "", "0"}})}});
    }

    // The user's part in the dialog: grid edits, the bound fields, then the given result, OK
    // pressed on its button.
    void scriptDialog(int result, std::function<void(QDialog &)> more = {})
    {
        // The step runs only later, inside edit(), so result and more are captured by value;
        // references would dangle by then. Whatever more does falls between the typing and the
        // press of OK.
        runner.addStep([result, more](QDialog &dialog) {
            typeInput(dialog);
            if (more)
                more(dialog);
            // OK is pressed, not just returned, so that the dialog's own storing runs. A refused
            // OK then comes back as ModalResult::None.
            return result == ModalResult::Ok ? pressOk(dialog) : result;
        });
    }

    static void typeInput(QDialog &dialog)
    {
        // Emitting the grid's signal reaches the connected code without a cell editor. The charge
        // goes from 8,00 to 20, a calculator value, while the three fields below are bound fields.
        emit dialog.findChild<TCheckStringGrid *>("EXTRA_CHARGES")->cellDataChanged(1, 1, "20");
        dialog.findChild<QComboBox *>("EFAS_STATUS")->setEditText("bezahlt");
        dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION")->setPlainText("Hund");
        dialog.findChild<QLineEdit *>("EFAS_PASSENGERS")->setText("5,6");
    }

    // What typeInput typed, as the dialog shows it: the charges by their sum.
    static QStringList shownInput(QDialog &dialog)
    {
        return {dialog.findChild<QLabel *>("EXTRA_CHARGES_VAL")->text(),
                dialog.findChild<QComboBox *>("EFAS_STATUS")->currentText(),
                dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION")->toPlainText(),
                dialog.findChild<QLineEdit *>("EFAS_PASSENGERS")->text()};
    }

    // Blocks until the scripted dialog has ended, so the step must be added before this is called.
    BookingEditResult edit() { return editStoredBooking(nullptr, *mainSql, *globals, billing, 1); }

    ScriptedModalRunner runner;
};

TEST_P(EditBookingOpener, OkStoresTheCalculatorsValuesAndTheBoundFields)
{
    scriptDialog(ModalResult::Ok);
    EXPECT_EQ(edit(), BookingEditResult::Saved);
    EXPECT_EQ(runner.dialogsRun(), QStringList{"TBuchungBearbeitenForm"});
    // The typed "20" is stored in the calculator's form, "20,00", both in the charge's record and
    // in the sum.
    EXPECT_EQ(recordsOf(stored("EXTRA_CHARGES")).value(0).value(1), "20,00");
    EXPECT_EQ(stored("EXTRA_CHARGES_VAL"), "20,00");
    EXPECT_EQ(stored("STATUS"), "bezahlt");
    EXPECT_EQ(stored("INFORMATION").trimmed(), "Hund");
    EXPECT_EQ(stored("PASSENGERS"), "5,6");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(EditBookingOpener, CancelStoresNothing)
{
    const QStringList before = storedRow();
    scriptDialog(ModalResult::Cancel);
    EXPECT_EQ(edit(), BookingEditResult::Cancelled);
    EXPECT_EQ(storedRow(), before);
}

TEST_P(EditBookingOpener, AnInvoicedBookingKeepsItsAmountsButStoresStatusInformationAndTravellers)
{
    // Set before the dialog opens, so that the booking is already invoiced when it is loaded.
    setStored("INVOICE_ID", "77");
    // Each text carries its column's name, so a failed comparison shows which column changed.
    const auto guestSide = [this] {
        QStringList texts;
        for (const QString &key : BookingColumns::guestSide())
            texts << key + u'=' + stored(key);
        return texts;
    };
    const QStringList before = guestSide();
    // Season and person edits come on top of the charge from typeInput(). None of the three may
    // reach the guest side's columns.
    scriptDialog(ModalResult::Ok, [](QDialog &dialog) {
        emit dialog.findChild<StringGrid *>("SAISONS")->editTextChanged(3, 1, "99");
        emit dialog.findChild<ValueListEditor *>("PERSONS")->editTextChanged(1, 1, "9");
    });
    EXPECT_EQ(edit(), BookingEditResult::Saved);

    EXPECT_EQ(guestSide(), before);
    EXPECT_EQ(stored("STATUS"), "bezahlt");
    EXPECT_EQ(stored("INFORMATION").trimmed(), "Hund");
    EXPECT_EQ(stored("PASSENGERS"), "5,6");
}

TEST_P(EditBookingOpener, AnotherWorkstationsSaveIsAskedAboutOutsideTheTransaction)
{
    // Each round needs its own conflict, so the cleaning and the status are put back first; after
    // Nein the row holds the other workstation's 50,00.
    for (const int answer : {DiagButtons::Nein, DiagButtons::Ja}) {
        setStored("CLEANING", "45,00");
        setStored("STATUS", "offen");
        auto otherSql = connection->connect();
        ASSERT_TRUE(otherSql);
        otherSql->setUseAddSlashes(true);
        // Runs with the dialog already open and before OK, so the row changes behind the values
        // the dialog has loaded. The other workstation uses its own connection and its own
        // calculator.
        scriptDialog(ModalResult::Ok, [&otherSql, this](QDialog &) {
            auto other = loaded(*otherSql);
            other->maps().values["CLEANING"] = "50,00";
            other->reCalc();
            EXPECT_EQ(other->save(), BookingSaveResult::Saved);
        });
        // Drops the previous round's question, so that the count below covers this round alone.
        dialogs.clear();
        dialogs.scriptResult(answer);
        const BookingEditResult result = edit();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].header, "Buchung speichern");
        // Ja writes this dialog's state over the other save, so the cleaning returns to 45,00.
        // Nein keeps the 50,00, and the typed status is not stored either: calculator values and
        // bound fields share one fate.
        if (answer == DiagButtons::Ja) {
            EXPECT_EQ(result, BookingEditResult::Saved);
            EXPECT_EQ(stored("CLEANING"), "45,00");
            EXPECT_EQ(stored("EXTRA_CHARGES_VAL"), "20,00");
            EXPECT_EQ(stored("STATUS"), "bezahlt");
        } else {
            EXPECT_EQ(result, BookingEditResult::NotSaved);
            EXPECT_EQ(stored("CLEANING"), "50,00");
            EXPECT_EQ(stored("STATUS"), "offen");
        }
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(EditBookingOpener, AFailureOfTheBoundFieldsLeavesTheRowAsItWasAndTheDialogOpen)
{
    const QStringList before = storedRow();
    int resultAfterOk = -1;
    runner.addStep([&resultAfterOk](QDialog &dialog) {
        typeInput(dialog);
        // An id the bound fields cannot be stored under.
        dialog.findChild<QLineEdit *>("EFAS_ID")->setText("kein Index");
        // The refused OK leaves the dialog running, so the step has to end it with Cancel; this is
        // why edit() reports Cancelled.
        resultAfterOk = pressOk(dialog);
        return ModalResult::Cancel;
    });
    EXPECT_EQ(edit(), BookingEditResult::Cancelled);
    EXPECT_EQ(resultAfterOk, ModalResult::None);
    // The whole row is compared, which also covers the calculator's values: the charge typed as 20
    // must not have been stored alone.
    EXPECT_EQ(storedRow(), before);
}

// Another workstation deleted the booking while its dialog was open: OK says so, each time it is
// pressed, stores nothing (no row is made anew) and leaves the dialog open with what was typed.
TEST_P(EditBookingOpener, ABookingDeletedElsewhereIsToldAndTheDialogKeepsTheInput)
{
    QList<int> resultsAfterOk;
    QStringList kept;
    runner.addStep([&](QDialog &dialog) {
        typeInput(dialog);
        deleteBookingElsewhere();
        // The second press shows that the first refusal did not turn the next OK into an insert or
        // silence the message.
        for (int press = 0; press < 2; ++press)
            resultsAfterOk << pressOk(dialog);
        kept = shownInput(dialog);
        return ModalResult::Cancel;
    });

    EXPECT_EQ(edit(), BookingEditResult::Cancelled);

    EXPECT_EQ(resultsAfterOk, QList<int>({ModalResult::None, ModalResult::None}));
    EXPECT_EQ(kept, QStringList({"20,00", "bezahlt", "Hund", "5,6"}));
    const QString told = "Die Buchung wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert werden.";
    // One warning for each of the two presses.
    ASSERT_EQ(dialogs.requests().size(), 2);
    for (const DialogRequest &request : dialogs.requests()) {
        EXPECT_EQ(request.text, told);
        EXPECT_EQ(request.kind, MessageKind::Warning);
    }
    EXPECT_EQ(stored("ID"), "<none>");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The database did not answer while the dialog read the booking at its showing: the failure is
// told, OK is refused and the dialog closes; nothing it never read is written over the booking.
TEST_P(EditBookingOpener, ABookingTheDialogCouldNotReadIsNeverWritten)
{
    const QStringList before = storedRow();
    QString told;
    int resultAfterOk = -1;
    bool closed = false;
    runner.addStep([&](QDialog &dialog) {
        {
            // The inner block limits the outage to the showing. OK is pressed after it, so the
            // refusal comes from the failed read and not from a database that is still silent.
            DatabaseOutage outage(*db, *mainSql);
            told = outage.toldDuring([&] { dialog.show(); });
        }
        typeInput(dialog);
        resultAfterOk = pressOk(dialog);
        // The dialog may close only once events are processed, so the wait keeps the event loop
        // running, for two seconds at most.
        closed = QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000);
        // Hands back the result the dialog set itself when closing, so that edit() sees the
        // dialog's own ending and not one chosen by the script.
        return static_cast<ModalDialog &>(dialog).modalResult();
    });

    EXPECT_EQ(edit(), BookingEditResult::Cancelled);

    EXPECT_FALSE(told.isEmpty());
    EXPECT_EQ(resultAfterOk, ModalResult::None);
    EXPECT_TRUE(closed);
    EXPECT_EQ(storedRow(), before);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EditBookingOpener);

} // namespace
