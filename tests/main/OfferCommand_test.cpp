/*
 * Checks how the offer command gets from the templates in the database to a printed document. Each
 * test stores templates, and print() then runs the command with a fixed answer for the guest. The
 * recorded prints, messages and dialogs show whether it printed, told the user something or ended
 * silently, and in which order it asked.
 */
#include "main/OfferCommand.h"

#include "documents/DocumentChooser.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "support/RecordingDocumentService.h"
#include "widgets/ModalResult.h"

#include <QDialog>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Printed = RecordingDocumentService::Printed;

// The offer command on a database of its own, with a recording document manager, a scripted
// guest chooser and the choice dialog closed as it is.
class OfferPrinting : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or failure in the base class only leaves its own SetUp, so it has to be checked
        // again here.
        if (IsSkipped() || HasFailure())
            return;
        ModalRunner::setInstance(&runner);
        DialogService::setInstance(&dialogs);
        createTable(DBTables::DC);
    }

    void TearDown() override
    {
        // The runner and the dialogs are members of the fixture, so the global pointers to them
        // are reset before they are destroyed. GoogleTest calls TearDown even after a skipped
        // SetUp.
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    void addTemplate(int id, const QString &name, const QString &path, const QString &copies)
    {
        // The type is fixed to "Angebot"; a template of another type needs its own insertRow.
        insertRow(
            DBTables::DC,
            {{"N:ID", QString::number(id)}, {"NAME", name}, {"TYPE", "Angebot"}, {"PATH", path}, {"COPYS", copies}});
    }

    // Runs the command; the guest chooser answers so and notes how many dialogs ran before it.
    void print(ChosenGuest answer)
    {
        DocumentChooser chooser(*mainSql, nullptr);
        printOffer(
            chooser,
            [&] {
                ++guestChoosers;
                // Taken at the moment the guest is asked for: 1 means the template dialog had
                // already run, and -1 that the guest was never asked for.
                dialogsBeforeGuest = runner.dialogsRun().size();
                return answer;
            },
            documents, "Brelvo Vurizizara");
    }

    ScriptedModalRunner runner;
    RecordingDialogService dialogs;
    RecordingDocumentService documents;
    int guestChoosers = 0;
    qsizetype dialogsBeforeGuest = -1;
};

TEST_P(OfferPrinting, ACancelledOrEmptyGuestChoicePrintsAndTellsNothing)
{
    addTemplate(1, "Angebot", "p/angebot.odt", "2");
    // Besides a cancel, Ok with the number "-1" or with an empty one counts as no guest chosen.
    for (const ChosenGuest &answer : {ChosenGuest{ModalResult::Cancel, "7"}, ChosenGuest{ModalResult::Ok, "-1"},
                                      ChosenGuest{ModalResult::Ok, ""}}) {
        print(answer);
        EXPECT_TRUE(documents.printed.isEmpty());
        EXPECT_TRUE(dialogs.requests().isEmpty());
    }
    // print() does not reset the counter, so three runs add up to 3: a template was there and the
    // guest was asked for each time.
    EXPECT_EQ(guestChoosers, 3);
}

TEST_P(OfferPrinting, TheOnlyTemplateIsPrintedForTheGuestWithItsCopies)
{
    addTemplate(1, "Angebot", "p/angebot.odt", "2");
    print({ModalResult::Ok, "7"});
    // The copies are stored as the text "2" and reach the document manager as the number 2.
    EXPECT_EQ(documents.printed, (QList<Printed>{{"printCustomer", "p/angebot.odt", "7", 2, {}}}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
}

TEST_P(OfferPrinting, TheTemplateIsChosenBeforeTheGuest)
{
    // The names run against the ids, so the print shows which template is preselected: "A-Angebot"
    // with id 2 and 3 copies, though it was added second.
    addTemplate(1, "B-Angebot", "p/b.odt", "1");
    addTemplate(2, "A-Angebot", "p/a.odt", "3");
    print({ModalResult::Ok, "12"});
    EXPECT_EQ(runner.dialogsRun(), QStringList{"TChooseDocumentForm"});
    EXPECT_EQ(dialogsBeforeGuest, 1);
    EXPECT_EQ(documents.printed, (QList<Printed>{{"printCustomer", "p/a.odt", "12", 3, {}}}));
}

TEST_P(OfferPrinting, WithoutATemplateTheGuestIsStillChosenAndThenTheUserIsTold)
{
    // A template exists, but its type is not "Angebot", so it does not count for the offer.
    insertRow(DBTables::DC, {{"N:ID", "1"}, {"NAME", "Vertrag"}, {"TYPE", "Mietvertrag"}, {"PATH", "p/v.odt"}});
    // Without a guest the missing template is not mentioned either; the message comes only after a
    // guest was chosen.
    print({ModalResult::Cancel, "-1"});
    EXPECT_EQ(guestChoosers, 1);
    EXPECT_TRUE(dialogs.requests().isEmpty());

    print({ModalResult::Ok, "7"});
    EXPECT_TRUE(documents.printed.isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &message = dialogs.requests()[0];
    EXPECT_EQ(message.type, DialogRequest::Type::ShowDiag);
    // The title is the last argument print() hands to printOffer.
    EXPECT_EQ(message.title, "Brelvo Vurizizara");
    EXPECT_EQ(message.header, "Druck nicht möglich...");
    EXPECT_EQ(message.comment, "...kein Dokument verfügbar!");
    EXPECT_EQ(message.text, "Es wurde kein Dokument des Typs \"Angebot\" gefunden!");
    EXPECT_EQ(message.icon, 3);
    EXPECT_EQ(message.buttons, 4);
}

TEST_P(OfferPrinting, ASelectionClearedInTheChoiceLeadsToTheMessage)
{
    addTemplate(1, "B-Angebot", "p/b.odt", "1");
    addTemplate(2, "A-Angebot", "p/a.odt", "3");
    // Unlike the dialog closed as it is, this step leaves no row selected. Two templates exist and
    // a guest is chosen, yet the outcome is the same message as without a template.
    runner.addStep([](QDialog &dialog) {
        dialog.findChild<QTreeWidget *>("LV")->clearSelection();
        return ModalResult::Cancel;
    });
    print({ModalResult::Ok, "7"});
    EXPECT_TRUE(documents.printed.isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].header, "Druck nicht möglich...");
}

// TEST_P cases run only once they are instantiated, here for SQLite alone.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(OfferPrinting, TestDatabase::SQLite);

} // namespace
