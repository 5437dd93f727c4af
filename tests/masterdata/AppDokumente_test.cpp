/*
 * Covers the list of document templates kept in the DC table and the dialog that edits one of
 * them. Here adding, editing and deleting reach the table as part of the click, so the tests
 * compare listed() and rows() right after it, with no save in between. The first fixture opens the
 * frame on a database and answers its dialog through steps queued beforehand; the second drives
 * the dialog on its own. Pressing ButtonAdd makes the dialog judge its input, and its modal result
 * tells whether it may close.
 */
#include "CataloguesTest.h"

#include "db/RecordDeletedMessage.h"
#include "masterdata/AddDokumente.h"
#include "masterdata/AppDokumente.h"
#include "support/WriterChooser.h"
#include "widgets/ModalResult.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Table rows begin with the id, while rows from listed() end with it, so the two cannot be
// compared directly.
const QStringList TemplateColumns = {"ID", "NAME", "TYPE", "PATH", "COPYS"};

struct Entered {
    QString name;
    QString type;
    QString path;
    // Number of presses on the Next arrow, not a value to set. Both agree because the dialog for a
    // new template starts at 0.
    int copies = 0;
};

class DocumentTemplateList : public CataloguesTest {
protected:
    // The copies are passed as text so that a test can store something that is no number, such as
    // "zwei".
    void store(int id, const QString &name, const QString &type, const QString &path, const QString &copies)
    {
        insertRow(DBTables::DC,
                  {{"N:ID", QString::number(id)}, {"NAME", name}, {"TYPE", type}, {"PATH", path}, {"COPYS", copies}});
    }

    std::unique_ptr<TAppDokumente> open(TAppDokumente::LoeschenInOpener opener = {})
    {
        return std::make_unique<TAppDokumente>(*mainSql, DBAdapter::getInstance(), ids, std::move(opener));
    }

    static QTreeWidget &list(TAppDokumente &frame) { return *control<QTreeWidget>(frame, "DokumenteListe"); }

    static QList<QStringList> listed(TAppDokumente &frame)
    {
        QList<QStringList> shown;
        QTreeWidget &rows = list(frame);
        for (int row = 0; row < rows.topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = rows.topLevelItem(row);
            shown << QStringList{item->text(0), item->text(1), item->text(2), item->text(3), item->text(4)};
        }
        return shown;
    }

    static void select(TAppDokumente &frame, int row) { list(frame).setCurrentItem(list(frame).topLevelItem(row)); }

    // The user fills the dialog through its controls and presses its button.
    void answerDialog(const Entered &entered)
    {
        // Clicks the real button, so the dialog's own checks run and its modal result, not a fixed
        // Ok, ends the step. The cast is unchecked: the dialog that meets this step must be a
        // ModalDialog.
        runner.addStep([entered](QDialog &dialog) {
            control<QLineEdit>(dialog, "Dokumentname")->setText(entered.name);
            control<QComboBox>(dialog, "cbType")->setEditText(entered.type);
            control<QLineEdit>(dialog, "Dateipfad")->setText(entered.path);
            // The copies field is read-only, so the value has to be reached through the arrows.
            for (int step = 0; step < entered.copies; ++step)
                control<UpDown>(dialog, "UpDown1")->step(UpDownButton::Next);
            control<QPushButton>(dialog, "ButtonAdd")->click();
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
    }

    // The user presses the dialog's button without changing anything.
    void acceptDialog()
    {
        // Accepting an untouched dialog still writes what its fields hold, and that may differ
        // from the stored row, as the test with the types shows.
        runner.addStep([](QDialog &dialog) {
            control<QPushButton>(dialog, "ButtonAdd")->click();
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
    }
};

TEST_P(DocumentTemplateList, TheListShowsEveryTemplateInNameOrder)
{
    store(5, "Vertrag", "Mietvertrag", "/v/vertrag.sxw", "2");
    store(3, "Anschreiben", "Sonstige", "/v/a.sxw", "0");
    auto frame = open();
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Anschreiben", "Sonstige", "/v/a.sxw", "0", "3"},
                                            QStringList{"Vertrag", "Mietvertrag", "/v/vertrag.sxw", "2", "5"}));
}

// An existing database without templates is offered the ones the program ships; a catalogue
// that holds any is not.
TEST_P(DocumentTemplateList, AnEmptyCatalogueIsOfferedTheShippedStarterTemplates)
{
    auto frame = open();
    QAction *offer = frame->PopupMenu()->findChild<QAction *>("Mustervorlagen1");
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->isEnabled());

    offer->trigger();

    // Sorted by name, while the last column gives the order in which the ids were drawn: 101 for
    // the booking confirmation, 102 to 104 for the three invoice templates, 105 and 106 for the
    // owner statements, which their names move up to second and third place.
    const QList<QStringList> expected = {
        {"Buchungsbestätigung (Muster)", "Buchungsbestätigung", "Vorlagen/Buchungsbestaetigung.fodt", "1", "101"},
        {"Eigentümerabrechnung (Muster)", "Eigentümerabrechnung", "Vorlagen/Eigentuemerabrechnung.fodt", "1", "105"},
        {"Eigentümerabrechnungsstorno (Muster)", "Eigentümerabrechnung-Stornieren",
         "Vorlagen/Eigentuemerabrechnung-Stornieren.fodt", "1", "106"},
        {"Rechnung (Muster)", "Rechnung", "Vorlagen/Rechnung.fodt", "1", "102"},
        {"Rechnung mit Einzelheiten (Muster)", "Rechnung-Details", "Vorlagen/Rechnung-Details.fodt", "1", "103"},
        {"Rechnungsstorno (Muster)", "Rechnung-Stornieren", "Vorlagen/Rechnung-Stornieren.fodt", "1", "104"}};
    EXPECT_EQ(listed(*frame), expected);
    EXPECT_EQ(rows(DBTables::DC, TemplateColumns).size(), 6);
    EXPECT_FALSE(offer->isEnabled());

    // Triggering a disabled QAction does nothing, so a second use cannot add the six templates
    // again.
    offer->trigger();
    EXPECT_EQ(rows(DBTables::DC, TemplateColumns).size(), 6);

    auto reopened = open();
    EXPECT_FALSE(reopened->PopupMenu()->findChild<QAction *>("Mustervorlagen1")->isEnabled());
}

TEST_P(DocumentTemplateList, APathWithBackslashesIsListedAndStoredWithForwardSlashes)
{
    auto frame = open();
    // The doubled backslashes are C++ escapes; the field receives single ones, and the frame lists
    // and stores slashes in their place.
    answerDialog({"Brief", "Sonstige", "C:\\Vorlagen\\brief.sxw", 2});
    frame->Hinzufgen1Click();
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Brief", "Sonstige", "C:/Vorlagen/brief.sxw", "2", "101"}));
    EXPECT_THAT(rows(DBTables::DC, TemplateColumns),
                ElementsAre(QStringList{"101", "Brief", "Sonstige", "C:/Vorlagen/brief.sxw", "2"}));

    // Editing shows it with forward slashes and stores it unchanged.
    select(*frame, 0);
    runner.addStep([](QDialog &dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "Dateipfad")->text(), "C:/Vorlagen/brief.sxw");
        EXPECT_EQ(control<QLineEdit>(dialog, "Kopien")->text(), "2");
        control<QPushButton>(dialog, "ButtonAdd")->click();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    // An edit keeps the row's id: it is still 101, and no second row appears.
    frame->Bearbeiten1Click();
    EXPECT_THAT(rows(DBTables::DC, TemplateColumns),
                ElementsAre(QStringList{"101", "Brief", "Sonstige", "C:/Vorlagen/brief.sxw", "2"}));
}

// The template deleted at another workstation while its edit dialog was open: the deletion is
// told, the dialog stays open with what was typed, and nothing is stored or shown as saved.
TEST_P(DocumentTemplateList, AnEditOfATemplateDeletedElsewhereIsToldAndKeepsTheDialogOpen)
{
    store(5, "Vertrag", "Mietvertrag", "/v/vertrag.sxw", "2");
    auto frame = open();
    select(*frame, 0);
    // A second connection with its own error recorder plays the other workstation.
    ErrorRecorder otherErrors;
    std::unique_ptr<KxSQL> other = connect(otherErrors);
    int resultAfterOk = -1;
    // The row is deleted inside the step, when the frame has already read it for the dialog, so
    // the update meets a row that is gone. Capturing by reference works because the step runs
    // within Bearbeiten1Click(), while the locals still exist.
    runner.addStep([&](QDialog &dialog) {
        EXPECT_TRUE(other->Execute("DELETE FROM dc"));
        control<QLineEdit>(dialog, "Dateipfad")->setText("/v/neu.sxw");
        control<QPushButton>(dialog, "ButtonAdd")->click();
        resultAfterOk = static_cast<ModalDialog &>(dialog).modalResult();
        // Ok did not close the dialog, so the step has to leave it with Cancel.
        return int(ModalResult::Cancel);
    });
    frame->Bearbeiten1Click();
    EXPECT_EQ(resultAfterOk, ModalResult::None);
    EXPECT_THAT(dialogs.texts(), ElementsAre(recordDeletedText(DBTables::DC)));
    EXPECT_THAT(rows(DBTables::DC, TemplateColumns), IsEmpty());
    // The list keeps the old path, not /v/neu.sxw, and still shows the row although the table is
    // empty.
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Vertrag", "Mietvertrag", "/v/vertrag.sxw", "2", "5"}));
}

TEST_P(DocumentTemplateList, TheExactSameNameIsRefusedAndOneDifferingInCaseAccepted)
{
    store(1, "Brief", "Sonstige", "/v/brief.sxw", "1");
    auto frame = open();
    answerDialog({"Brief", "Rechnung", "/v/anders.sxw", 0});
    frame->Hinzufgen1Click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...Name existiert bereits!");
    EXPECT_EQ(dialogs.requests()[0].text, "Dokument mit dem Namen bereits vergeben! Dokument wurde NICHT hinzugefügt!");
    EXPECT_EQ(rows(DBTables::DC, TemplateColumns).size(), 1);
    // The name is checked before an id is drawn, so a refused entry uses up no number and the next
    // one gets 101.
    EXPECT_EQ(ids.draws, 0);

    answerDialog({"brief", "Rechnung", "/v/anders.sxw", 0});
    frame->Hinzufgen1Click();
    EXPECT_THAT(rows(DBTables::DC, TemplateColumns),
                ElementsAre(QStringList{"1", "Brief", "Sonstige", "/v/brief.sxw", "1"},
                            QStringList{"101", "brief", "Rechnung", "/v/anders.sxw", "0"}));
    EXPECT_EQ(listed(*frame).last()[0], "brief");
}

TEST_P(DocumentTemplateList, ATypeMatchingAnOfferedOneOnlyWithoutCaseIsStoredAsTheOfferedText)
{
    store(1, "Rechnung", "rechnung", "/v/r.sxw", "1");
    store(2, "Eigenes", "KV Meldeschein", "/v/k.sxw", "1");
    auto frame = open();
    // Rows are in name order: row 1 is "Rechnung" with id 1, row 0 is "Eigenes" with id 2.
    // Accepting row 1 unchanged turns its stored "rechnung" into the offered "Rechnung".
    select(*frame, 1);
    acceptDialog();
    frame->Bearbeiten1Click();
    select(*frame, 0);
    runner.addStep([](QDialog &dialog) {
        // Not offered: the field stays empty.
        EXPECT_EQ(control<QComboBox>(dialog, "cbType")->currentText(), "");
        control<QPushButton>(dialog, "ButtonAdd")->click();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    // Accepting the empty field overwrites the stored type, so "KV Meldeschein" becomes "".
    frame->Bearbeiten1Click();
    EXPECT_THAT(rows(DBTables::DC, TemplateColumns),
                ElementsAre(QStringList{"1", "Rechnung", "Rechnung", "/v/r.sxw", "1"},
                            QStringList{"2", "Eigenes", "", "/v/k.sxw", "1"}));
}

TEST_P(DocumentTemplateList, DeletingRemovesTheRowAtOnceWithoutAQuestion)
{
    store(1, "A", "Sonstige", "/a.sxw", "0");
    store(2, "B", "Sonstige", "/b.sxw", "0");
    auto frame = open();
    select(*frame, 0);
    frame->Lschen1Click();
    EXPECT_THAT(dialogs.requests(), IsEmpty());
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"B", "Sonstige", "/b.sxw", "0", "2"}));
    EXPECT_THAT(rows(DBTables::DC, TemplateColumns), ElementsAre(QStringList{"2", "B", "Sonstige", "/b.sxw", "0"}));
}

TEST_P(DocumentTemplateList, ACounterFailingOnAnAddShowsItsMessageAndAddsNoRow)
{
    // A value of 1 makes the very first draw fail. The user has already accepted the dialog by
    // then, so the frame has to drop the new entry before the list or the table takes it.
    ids.failFromDraw = 1;
    auto frame = open();
    answerDialog({"Brief", "Sonstige", "/v/brief.sxw", 1});
    frame->Hinzufgen1Click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests()[0].text, "Fehler, neuer Index für Tabelle DC konnte nicht erstellt werden!");
    EXPECT_THAT(listed(*frame), IsEmpty());
    EXPECT_THAT(rows(DBTables::DC, TemplateColumns), IsEmpty());
}

TEST_P(DocumentTemplateList, CopiesThatAreNoWholeNumberRaiseTheConversionErrorBeforeTheDialogOpens)
{
    store(1, "Brief", "Sonstige", "/v/brief.sxw", "zwei");
    auto frame = open();
    select(*frame, 0);
    // The copies are converted while the edit is being prepared, so the error leaves
    // Bearbeiten1Click() before a dialog is run. FAIL() keeps the test from passing when nothing
    // is thrown.
    try {
        frame->Bearbeiten1Click();
        FAIL() << "no conversion error";
    } catch (const ConversionError &error) {
        EXPECT_EQ(error.message(), "'zwei' ist kein gültiger Integerwert");
    }
    EXPECT_THAT(runner.dialogsRun(), IsEmpty());
}

TEST_P(DocumentTemplateList, EditAndDeleteWithoutASelectedRowDoNothing)
{
    store(1, "Brief", "Sonstige", "/v/brief.sxw", "1");
    auto frame = open();
    // No select() comes before this: a freshly opened frame has no current row, and both handlers
    // have to cope with that.
    frame->Bearbeiten1Click();
    frame->Lschen1Click();
    EXPECT_THAT(runner.dialogsRun(), IsEmpty());
    EXPECT_EQ(rows(DBTables::DC, TemplateColumns).size(), 1);
}

TEST_P(DocumentTemplateList, LoeschenInOpensTheDialogOfTheDocuments)
{
    int opened = 0;
    auto frame = open([&opened](QWidget *) { ++opened; });
    control<QPushButton>(*frame, "Button4")->click();
    EXPECT_EQ(opened, 1);
    // The frame from open() is a temporary that lives to the end of this full expression, long
    // enough to ask its button. Without an opener the button is disabled.
    EXPECT_FALSE(control<QPushButton>(*open(), "Button4")->isEnabled());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(DocumentTemplateList);

// The dialog alone: its checks and its copies field.
class AddDokumenteDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }
    void TearDown() override
    {
        // The instance pointers are cleared before the members they point to are destroyed;
        // otherwise they would dangle once the test is over.
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    }

    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    // Constructed with the fixture, before SetUp() installs the services, so its constructor runs
    // without them. As the last member it is destroyed first.
    TAddDokumente dialog;
};

TEST_F(AddDokumenteDialog, TheFileButtonOffersWriterDocumentsAndPutsThePickedPathIntoTheField)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("Rechnung.fodt");
    // Creates an empty file for the chooser to pick; the temporary QFile closes it at the end of
    // the statement. The folder is removed with its contents when the test ends.
    QFile(file).open(QIODevice::WriteOnly);
    runner.addStep([&](QDialog &chooser) {
        expectWriterChooser(static_cast<QFileDialog &>(chooser));
        static_cast<QFileDialog &>(chooser).selectFile(file);
        return int(QDialog::Accepted);
    });
    dialog.BitBtn1()->click();
    EXPECT_EQ(dialog.Dateipfad()->text(), file);
}

TEST_F(AddDokumenteDialog, AnEmptyNameOrPathKeepsTheDialogOpenWithItsMessage)
{
    struct Case {
        QString name;
        QString path;
        QString comment;
        QString text;
    };
    const QList<Case> cases = {
        {"", "/v/a.sxw", "...kein Name angegeben!",
         "Sie haben keinen Namen für das Dokument angegeben! Bitte geben Sie einen Namen für das Dokument ein!"},
        {"Brief", "", "...kein Pfad angegeben!",
         "Sie haben keinen Pfad für das Dokument angegeben! Bitte geben Sie einen Pfad für das Dokument an!"},
    };
    for (const Case &entry : cases) {
        // One dialog serves both cases, so the recorded messages are cleared to let each case
        // expect exactly one.
        dialogs.clear();
        dialog.Dokumentname()->setText(entry.name);
        dialog.Dateipfad()->setText(entry.path);
        dialog.ButtonAdd()->click();
        EXPECT_EQ(dialog.modalResult(), ModalResult::None) << entry.comment.toStdString();
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].header, "Fehler...");
        EXPECT_EQ(dialogs.requests()[0].comment, entry.comment);
        EXPECT_EQ(dialogs.requests()[0].text, entry.text);
        EXPECT_EQ(dialogs.requests()[0].icon, 0);
    }
    // Blanks count as given; the type may be empty.
    dialogs.clear();
    dialog.Dokumentname()->setText(" ");
    dialog.Dateipfad()->setText(" ");
    // Comes after the refusals, so the None checked in the loop belongs to a dialog that had not
    // yet been accepted.
    dialog.ButtonAdd()->click();
    EXPECT_EQ(dialog.modalResult(), ModalResult::Ok);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

TEST_F(AddDokumenteDialog, CopiesChangeOnlyThroughTheArrowsAndStayBetweenZeroAndHundred)
{
    EXPECT_TRUE(dialog.Kopien()->isReadOnly());
    EXPECT_EQ(dialog.Kopien()->text(), "0");
    dialog.UpDown1()->step(UpDownButton::Prev);
    EXPECT_EQ(dialog.Kopien()->text(), "0");
    // Starting from 0, the hundredth press reaches 100 and the last five change nothing.
    for (int step = 0; step < 105; ++step)
        dialog.UpDown1()->step(UpDownButton::Next);
    EXPECT_EQ(dialog.Kopien()->text(), "100");
}

TEST_F(AddDokumenteDialog, OffersTheThirtyOneTypesAndAcceptsAnyOtherText)
{
    QComboBox *types = dialog.cbType();
    ASSERT_EQ(types->count(), 31);
    EXPECT_EQ(types->itemText(0), "Angebot");
    EXPECT_EQ(types->itemText(13), "S:An-/Abreise");
    EXPECT_EQ(types->itemText(30), "Gast-Geburtstags-Listendruck");
    EXPECT_EQ(types->currentText(), "");
    EXPECT_TRUE(types->isEditable());
    // Matching ignores case and puts the offered spelling into the field, the same effect that
    // turns a stored "rechnung" into "Rechnung" when a template is edited.
    dialog.selectType("s:anreise");
    EXPECT_EQ(types->currentText(), "S:Anreise");
}

} // namespace
