// "Bearbeiten" on a result list: the edit-booking dialog for the selected row's booking, stored
// as the opener stores it.

#include "booking/EditBookingTest.h"

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/IdSource.h"
#include "platform/DiagButtons.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "reports/SucheNew.h"
#include "support/RecordingDocumentService.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalResult.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One sequence for every name asked for, starting at 101 because the counter is raised before it
// is returned.
class CountingIds : public IdSource {
public:
    int getNextId(const QString &) override { return ++m_last; }

private:
    int m_last = 100;
};

// Booking 1 in a booking list of the report form, with a summed column so that the list ends with
// its sum and average rows.
class ListBookingEdit : public EditBookingTest {
protected:
    void SetUp() override
    {
        EditBookingTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        ModalRunner::setInstance(&runner);
        // The values the tests move away from: status "offen", cleaning 45,00 and one extra charge
        // of 8,00, which the scripted input turns into 20.
        addBooking({{"N:NET", "19"},
                    {"N:PRICECLASS_TYPE", "0"},
                    {"CLEANING", "45,00"},
                    {"STATUS", "offen"},
                    {"OW_RENTVAL", "100,00"},
                    {"EXTRA_CHARGES", miniTable({"NAME", "VALUE", "VALUE_NET", "VALUE_VAT", "MULTIPLICATION"},
                                                {{"Haustier", "8,00", "", "", "0"}})}});
        groups.AddGroup(QStringLiteral("Alle"));
        ReportFormServices services{*mainSql, DBAdapter::getInstance(), groups, companies, true, &documents};
        services.globals = globals.get();
        services.counters = &counters;
        form = std::make_unique<TSucheNew>(nullptr, services);
        form->setPageIndex(1);
        form->show();
        QListWidget &columns = *form->findChild<QListWidget *>("CheckListBox1");
        // Every column is set one way or the other, so the list does not depend on what the form
        // ticks by default. "Mietwert" is the summed column that brings the two closing rows.
        for (int row = 0; row < columns.count(); ++row) {
            const QString caption = columns.item(row)->text();
            columns.item(row)->setCheckState(caption == "Buchungsnummer" || caption == "Mietwert" ? Qt::Checked
                                                                                                  : Qt::Unchecked);
        }
        form->setJoinMask(0);
        form->doListSearch(QStringLiteral("WHERE a.assignment_id = 1"), DBTables::AS, getColumnTable(2),
                           form->findChild<QPushButton *>("Button4"), 2);
        const TSearchResults &results = *form->findChild<TSearchResults *>("SearchResults");
        // The cast gives null when the current tab holds no result list, and the assertion below
        // then ends the set-up before a test can use the view.
        view = qobject_cast<TResultListView *>(results.tabView(results.currentIndex()));
        ASSERT_NE(view, nullptr);
        // Row 0 is the booking, row 1 the sum and row 2 the average; the tests select by these
        // positions.
        ASSERT_EQ(view->topLevelItemCount(), 3);
    }

    void TearDown() override
    {
        // The form works on the base's connection and globals, so it has to be gone before the
        // base takes them down.
        form.reset();
        EditBookingTest::TearDown();
    }

    // Adds to the selection without clearing it, so a test that goes through several rows clears
    // the selection before each one.
    void select(int row) { view->topLevelItem(row)->setSelected(true); }
    void edit() { form->findChild<QPushButton *>("BearbeitenBuchung")->click(); }

    // The user's part in the dialog: a charge and the bound fields, then the given result, OK
    // pressed on its button.
    void scriptDialog(int result, std::function<void(QDialog &)> more = {})
    {
        // The step runs later, inside the modal dialog, so it keeps its own copies of the result
        // and the extra action. That action comes after the typing and before the dialog ends,
        // which lets a test overwrite a field or change the database under the open dialog.
        runner.addStep([result, more](QDialog &dialog) {
            typeInput(dialog);
            if (more)
                more(dialog);
            // OK goes through the dialog's button, so the result is what its handler makes of it;
            // another result is returned as it stands.
            return result == ModalResult::Ok ? pressOk(dialog) : result;
        });
    }

    static void typeInput(QDialog &dialog)
    {
        // The grid's signal is emitted directly, standing in for an edited cell.
        emit dialog.findChild<TCheckStringGrid *>("EXTRA_CHARGES")->cellDataChanged(1, 1, "20");
        dialog.findChild<QComboBox *>("EFAS_STATUS")->setEditText("bezahlt");
        dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION")->setPlainText("Hund");
    }

    ScriptedModalRunner runner;
    TAppSortGroups groups;
    CompanyRecords companies;
    CountingIds counters;
    RecordingDocumentService documents;
    std::unique_ptr<TSucheNew> form;
    // Owned by the form, so it is valid only until TearDown resets the form.
    TResultListView *view = nullptr;
};

// Without a chosen row the user is told to choose one; the rows without a booking open nothing.
TEST_P(ListBookingEdit, RowsWithoutABookingOpenNothing)
{
    edit();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).text, "Bitte wählen Sie eine Buchung in der Liste aus.");
    // Drops the message just checked, so that the empty list expected below speaks for the sum and
    // average rows alone.
    dialogs.clear();
    // "Summe:" and "Durchschnitt:".
    for (const int row : {1, 2}) {
        view->clearSelection();
        select(row);
        edit();
    }
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // Confirms that the rows tried were the closing rows and that the list was left as it was.
    EXPECT_EQ(view->topLevelItem(1)->text(0), "Summe:");
}

// The typed "20" comes back as "20,00" in the calculated total, while status and information come
// from the bound fields, so both parts of the save are covered.
TEST_P(ListBookingEdit, OkStoresTheCalculatorsValuesAndTheBoundFields)
{
    select(0);
    scriptDialog(ModalResult::Ok);
    edit();
    EXPECT_EQ(runner.dialogsRun(), QStringList{"TBuchungBearbeitenForm"});
    EXPECT_EQ(stored("EXTRA_CHARGES_VAL"), "20,00");
    EXPECT_EQ(stored("STATUS"), "bezahlt");
    EXPECT_EQ(stored("INFORMATION").trimmed(), "Hund");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// Text in the number field EFAS_ID makes the save fail. Comparing the whole row with its earlier
// state shows that the calculated values did not stay behind either.
TEST_P(ListBookingEdit, AFailingSecondWriteLeavesNeither)
{
    const QStringList before = storedRow();
    select(0);
    scriptDialog(ModalResult::Ok,
                 [](QDialog &dialog) { dialog.findChild<QLineEdit *>("EFAS_ID")->setText("kein Index"); });
    edit();
    EXPECT_EQ(storedRow(), before);
}

// The other save runs after the typing and before OK, so the dialog is holding outdated values
// when it stores. With "Nein" the other workstation's 50,00 and "offen" remain; with "Ja" the
// dialog's 45,00 and "bezahlt" replace them.
TEST_P(ListBookingEdit, AnotherWorkstationsSaveIsAskedAbout)
{
    for (const int answer : {DiagButtons::Nein, DiagButtons::Ja}) {
        // The first pass leaves 50,00 behind, so both values are put back to give the second
        // answer the same start.
        setStored("CLEANING", "45,00");
        setStored("STATUS", "offen");
        // A connection of its own plays the other workstation.
        auto otherSql = connection->connect();
        ASSERT_TRUE(otherSql);
        otherSql->setUseAddSlashes(true);
        view->clearSelection();
        select(0);
        scriptDialog(ModalResult::Ok, [&otherSql, this](QDialog &) {
            auto other = loaded(*otherSql);
            other->maps().values["CLEANING"] = "50,00";
            other->reCalc();
            EXPECT_EQ(other->save(), BookingSaveResult::Saved);
        });
        dialogs.clear();
        dialogs.scriptResult(answer);
        edit();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].header, "Buchung speichern");
        EXPECT_EQ(stored("CLEANING"), answer == DiagButtons::Ja ? "45,00" : "50,00");
        EXPECT_EQ(stored("STATUS"), answer == DiagButtons::Ja ? "bezahlt" : "offen");
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The list holds no period lock, so another workstation may delete the booking while its dialog
// is open: OK says so, stores nothing and leaves the dialog open with what was typed.
TEST_P(ListBookingEdit, ABookingDeletedElsewhereIsToldAndTheDialogKeepsTheInput)
{
    select(0);
    int resultAfterOk = -1;
    QStringList kept;
    // Written out instead of using scriptDialog, because the step has to go on after OK: it reads
    // the fields of the dialog that is still open and then closes it with Cancel.
    runner.addStep([&](QDialog &dialog) {
        typeInput(dialog);
        deleteBookingElsewhere();
        resultAfterOk = pressOk(dialog);
        kept = {dialog.findChild<QLabel *>("EXTRA_CHARGES_VAL")->text(),
                dialog.findChild<QComboBox *>("EFAS_STATUS")->currentText(),
                dialog.findChild<QPlainTextEdit *>("EFAS_INFORMATION")->toPlainText()};
        return ModalResult::Cancel;
    });
    edit();
    EXPECT_EQ(runner.dialogsRun(), QStringList{"TBuchungBearbeitenForm"});
    // None means that OK did not close the dialog.
    EXPECT_EQ(resultAfterOk, ModalResult::None);
    EXPECT_EQ(kept, QStringList({"20,00", "bezahlt", "Hund"}));
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text,
              "Die Buchung wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert werden.");
    // The row is still missing, so the refused save did not insert the booking again.
    EXPECT_EQ(stored("ID"), "<none>");
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ListBookingEdit);

} // namespace
