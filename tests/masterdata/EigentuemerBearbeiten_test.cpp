/*
 * Tests the list of owners: its delayed first load, searching, sorting, deleting, editing and
 * printing. The frame sits in a host window, whose modal result tells whether the list has closed,
 * and works against a real test database. Recorders stand in for message boxes, editors and
 * documents, and queued steps answer the modal dialogs, so a step or scripted result must be set
 * before the click that needs it. Tests that are not about the loading itself start from loaded().
 */
#include "MasterDataFixture.h"

#include "masterdata/EigentuemerBearbeiten.h"
#include "widgets/LabeledEdit.h"
#include "widgets/StringGrid.h"
#include "widgets/WidgetPictures.h"
#include "support/WriterChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The four names serve the searches: an apostrophe in O'Neil, an umlaut near the start of Müller
// and near the end of Thomüs, and two names with M.
class OwnersList : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        addOwner(1, "O'Neil", "Sean", "Cork");
        addOwner(2, "Müller", "Anna", "Berlin");
        addOwner(3, "Thomüs", "Karl", "Aachen");
        addOwner(4, "Maier", "Max", "Dresden");
    }

    // The list in its host, after its first load.
    std::unique_ptr<TEigentuemerBearbeiten> loaded()
    {
        auto frame = std::make_unique<TEigentuemerBearbeiten>(*mainSql, editors, documents, settings);
        // The load starts only some time after show(), so the helper waits up to two seconds for
        // text in the first cell below the titles. Without the wait a test would read an empty
        // grid.
        host.setFrame(frame.get());
        frame->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid(*frame).cell(0, 1).isEmpty(); }, 2000));
        return frame;
    }

    static StringGrid &grid(TEigentuemerBearbeiten &frame) { return *frame.findChild<StringGrid *>("OwnersCell"); }
    static LabeledEdit &search(TEigentuemerBearbeiten &frame) { return *frame.findChild<LabeledEdit *>("KFSuchenach"); }

    // Row 0 holds the column title, which is taken off so that only the owners remain.
    static QStringList column(TEigentuemerBearbeiten &frame, int col)
    {
        QStringList texts = grid(frame).colTexts(col);
        texts.removeFirst();
        return texts;
    }

    void selectOwner(TEigentuemerBearbeiten &frame, const QString &id)
    {
        // Column 4 holds the owner number. indexOf() gives -1 for a missing id and 0 would be the
        // title row, so both fail the assertion. The assertion leaves only this helper, and the
        // calling test goes on.
        const int row = static_cast<int>(grid(frame).colTexts(4).indexOf(id));
        ASSERT_GT(row, 0);
        grid(frame).setCurrentCell(0, row);
    }

    // The class name is needed because the static column() above hides the one of the base class.
    // This one reads the database and not the grid.
    QStringList owners() { return MasterDataTest::column("ow", "owner_id", "ORDER BY owner_id"); }

    // A member, so it outlives the frame that each test holds in a local pointer.
    TSystemMainForm host;
};

TEST_P(OwnersList, LoadsEveryOwnerByNameAQuarterSecondAfterOpening)
{
    // Does not use loaded(), because the grid has to be seen before its first load.
    auto frame = std::make_unique<TEigentuemerBearbeiten>(*mainSql, editors, documents, settings);
    host.setFrame(frame.get());
    frame->show();
    for (const char *name : {"Panel1", "Panel2", "KFSuchenach", "Label2", "CBSMethode", "Label1", "CBSOrder", "btnSort",
                             "OwnersCell", "SCB", "PB1", "cbEditMore", "btnPrint", "Button1", "Button2"})
        EXPECT_TRUE(frame->findChild<QWidget *>(name)) << name;
    EXPECT_EQ(frame->size(), QSize(631, 429));
    EXPECT_TRUE(grid(*frame).cell(0, 1).isEmpty());
    // After 100 ms the grid must still be empty, which proves that opening alone does not load it;
    // the wait after that allows up to two seconds.
    QTest::qWait(100);
    EXPECT_TRUE(grid(*frame).cell(0, 1).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !grid(*frame).cell(0, 1).isEmpty(); }, 2000));
    EXPECT_EQ(grid(*frame).rowTexts(0), (QStringList{"Name", "Vorname", "Plz", "Ort", "Eigentümernummer"}));
    EXPECT_EQ(column(*frame, 0), (QStringList{"Maier", "Müller", "O'Neil", "Thomüs"}));
    // O'Neil has id 1 but stands in the third row, as the rows go by name. The postcode is empty
    // because the fixture's owner was given none.
    EXPECT_EQ(grid(*frame).rowTexts(3), (QStringList{"O'Neil", "Sean", "", "Cork", "1"}));
    keepPicture(pictureOf(*frame), "TEigentuemerBearbeiten");
}

TEST_P(OwnersList, FindsOApostropheNAndMueAtTheStartOrAnywhere)
{
    auto frame = loaded();
    // Typed key by key, so the apostrophe passes through a search as last character and again with
    // the N behind it.
    QTest::keyClicks(&search(*frame), "O'N");
    EXPECT_EQ(column(*frame, 0), QStringList{"O'Neil"});
    // With the search in its initial setting only the start of the name counts, so "Mü" finds
    // Müller.
    search(*frame).setText("Mü");
    EXPECT_EQ(column(*frame, 0), QStringList{"Müller"});
    settings.exactSearch = false;
    search(*frame).setText("Mü");
    search(*frame).setText("Mü"); // no change, no search
    // Now the text may stand anywhere in the name, which brings in Thomüs as well.
    search(*frame).setText("ü");
    EXPECT_EQ(column(*frame, 0), (QStringList{"Müller", "Thomüs"}));
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

TEST_P(OwnersList, OrderColumnAppliesFromTheNextLoadAndTheSortButtonReverses)
{
    auto frame = loaded();
    auto *order = frame->findChild<QComboBox *>("CBSOrder");
    order->setCurrentIndex(4);
    // Setting the index in code does not emit activated(), so the test sends the signal that a
    // user's choice would.
    emit order->activated(4);
    EXPECT_EQ(column(*frame, 0).first(), "Maier"); // nothing reloaded
    auto *sort = frame->findChild<QPushButton *>("btnSort");
    // This click loads with the new order and reverses it at once. Index 4 sorts by town, which is
    // column 3 in the grid. The caption names the direction the next click will give:
    // "Aufsteigend" while the rows run from Dresden down to Aachen.
    sort->click();
    EXPECT_EQ(sort->text(), "Aufsteigend");
    EXPECT_EQ(column(*frame, 3), (QStringList{"Dresden", "Cork", "Berlin", "Aachen"}));
    sort->click();
    EXPECT_EQ(sort->text(), "Absteigend");
    EXPECT_EQ(column(*frame, 3).first(), "Aachen");
}

TEST_P(OwnersList, AColumnTitleChoosesTheSearchColumnWithoutReloading)
{
    auto frame = loaded();
    // Stored after the load, so a reload would show five rows; the four counted below prove that
    // the title click did not cause one.
    addOwner(9, "Zander", "Zoe", "Zeitz");
    QHeaderView *titles = grid(*frame).horizontalHeader();
    // Aims five pixels inside the title of column 3, in the coordinates of the header's viewport,
    // which is the widget that receives the click.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(3) + 5, titles->height() / 2));
    EXPECT_EQ(frame->findChild<QComboBox *>("CBSMethode")->currentText(), "Ort");
    EXPECT_EQ(column(*frame, 0).size(), 4);
    // "Zei" matches the town Zeitz and not the name Zander, and the row was not in the grid
    // before. The search therefore uses the new column and asks the database again.
    search(*frame).setText("Zei");
    EXPECT_EQ(column(*frame, 0), QStringList{"Zander"});
}

TEST_P(OwnersList, AfterASearchWithoutResultATypedLetterIsTakenBackAndBackspaceSearchesAgain)
{
    auto frame = loaded();
    LabeledEdit &edit = search(*frame);
    // "M" still finds two owners; only the "x" empties the result, so there is exactly one
    // message.
    QTest::keyClicks(&edit, "Mx");
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].title, "Information");
    EXPECT_EQ(dialogs.requests()[0].text, "Es sind keine Einträge zum bearbeiten vorhanden !");
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Information);
    EXPECT_TRUE(frame->noResult());
    // The title row and one empty row remain, and that empty row is what the buttons would act on.
    EXPECT_EQ(grid(*frame).rowCount(), 2);

    // While there is no result a further letter is removed again and starts no search, so no
    // second message appears.
    QTest::keyClicks(&edit, "y");
    EXPECT_EQ(edit.text(), "Mx");
    EXPECT_EQ(dialogs.requests().size(), 1);
    // Edit and delete do nothing meanwhile.
    frame->findChild<QPushButton *>("Button1")->click();
    frame->findChild<QPushButton *>("Button2")->click();
    EXPECT_TRUE(editors.editedOwners.isEmpty());

    // Backspace is let through: it shortens the text to "M", searches again and ends the state
    // without result.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "M");
    EXPECT_FALSE(frame->noResult());
    EXPECT_EQ(column(*frame, 0), (QStringList{"Maier", "Müller"}));
    EXPECT_EQ(dialogs.requests().size(), 1);
}

// One refused deletion. With asked set, the question comes first and the refusal second; otherwise
// the refusal is the only message.
struct RefusalCase {
    const char *name;
    bool asked;
    bool rentObject; // else one cancelled booking
    QString text;
    int icon;
};

class OwnerRefusals : public OwnersList {};

TEST_P(OwnerRefusals, OwnerWithACancelledBookingOrARentalObjectStays)
{
    // The texts are compared exactly, including the comma that stands in a different place in the
    // first one. The icon depends on the question: 0 after it was asked, 3 without it.
    const QList<RefusalCase> cases = {
        {"booking asked", true, false,
         "Eigentümer kann nicht gelöscht werden da, noch Buchungen des Eigentümers vorhanden sind!", 0},
        {"booking", false, false,
         "Eigentümer kann nicht gelöscht werden, da noch Buchungen des Eigentümers vorhanden sind!", 3},
        {"object asked", true, true,
         "Eigentümer kann nicht gelöscht werden, da noch Vermietobjekte an den Eigentümer gebunden sind!", 0},
        {"object", false, true,
         "Eigentümer kann nicht gelöscht werden, da noch Vermietobjekte an den Eigentümer gebunden sind!", 3},
    };
    // The booking hangs on owner 2 and the rental object on owner 3, so each case meets just one
    // obstacle. A cancelled booking still blocks the deletion.
    addBooking(1, 2, "S"); // cancelled
    addRentObject(1, "Haus Möwe", 3);
    auto frame = loaded();
    for (const RefusalCase &c : cases) {
        // All cases share one frame and one recorder, so the messages of the case before have to
        // go before counting.
        dialogs.clear();
        settings.askBefore = c.asked;
        settings.askOwner = c.asked;
        // Result 1 confirms the question; without it the deletion would end before the refusal.
        if (c.asked)
            dialogs.scriptResult(1);
        selectOwner(*frame, c.rentObject ? "3" : "2");
        frame->findChild<QPushButton *>("Button2")->click();
        const qsizetype questions = c.asked ? 1 : 0;
        ASSERT_EQ(dialogs.requests().size(), questions + 1) << c.name;
        if (c.asked) {
            EXPECT_EQ(dialogs.requests()[0].text, "Wollen Sie den Eigentümer wirklich löschen?");
            EXPECT_EQ(dialogs.requests()[0].icon, 6);
            EXPECT_EQ(dialogs.requests()[0].buttons, 3);
        }
        const DialogRequest &refusal = dialogs.requests().last();
        EXPECT_EQ(refusal.header, "Löschung nicht möglich") << c.name;
        EXPECT_EQ(refusal.comment, "Eigentümer kann nicht gelöscht werden.") << c.name;
        EXPECT_EQ(refusal.text, c.text) << c.name;
        EXPECT_EQ(refusal.icon, c.icon) << c.name;
        EXPECT_EQ(refusal.buttons, 4) << c.name;
    }
    EXPECT_EQ(owners(), (QStringList{"1", "2", "3", "4"}));
}

TEST_P(OwnerRefusals, AskBeforeWithoutAskOwnerDeletesWithoutAsking)
{
    // Both settings must be on for the question to appear; askOwner stays at its initial value
    // here.
    settings.askBefore = true;
    auto frame = loaded();
    selectOwner(*frame, "4");
    frame->findChild<QPushButton *>("Button2")->click();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    EXPECT_EQ(owners(), (QStringList{"1", "2", "3"}));
    // The grid has been loaded again after the deletion, without a click on search or sort.
    EXPECT_EQ(column(*frame, 0), (QStringList{"Müller", "O'Neil", "Thomüs"}));

    // Both on: "Nein" keeps the owner.
    settings.askOwner = true;
    dialogs.scriptResult(2);
    selectOwner(*frame, "1");
    frame->findChild<QPushButton *>("Button2")->click();
    EXPECT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(owners(), (QStringList{"1", "2", "3"}));
}

TEST_P(OwnersList, EditingOpensTheEditorAndASavedOwnerClosesTheList)
{
    auto frame = loaded();
    selectOwner(*frame, "1");
    frame->findChild<QCheckBox *>("cbEditMore")->setChecked(true);
    // The step runs in place of the editor's modal loop, and the number it returns is taken as the
    // dialog's result.
    runner.addStep([](QDialog &editorHost) {
        EXPECT_EQ(editorHost.windowTitle(), "Eigentümer Bearbeiten");
        static_cast<TSystemMainForm &>(editorHost).Button1()->click();
        return 1;
    });
    frame->Bearbeiten1Click();
    // Lets pending events run, so that a close put off until later would show in the check that
    // follows.
    QTest::qWait(0);
    // The editor was saved, but with cbEditMore ticked the list stays open for the next owner.
    EXPECT_EQ(host.modalResult(), 0);

    frame->findChild<QCheckBox *>("cbEditMore")->setChecked(false);
    runner.addStep([](QDialog &) { return 3; }); // "Abbrechen"
    frame->Bearbeiten1Click();
    EXPECT_EQ(host.modalResult(), 0);
    // Saved and not ticked: only this combination passes 1 on to the host and closes the list.
    runner.addStep([](QDialog &) { return 1; });
    frame->Bearbeiten1Click();
    EXPECT_EQ(host.modalResult(), 1);
    // The cancelled editing counts as well, as the editor was opened all three times.
    EXPECT_EQ(editors.editedOwners, (QList<int>{1, 1, 1}));
    EXPECT_EQ(editors.editedNames.first(), "O'Neil");
}

TEST_P(OwnersList, AnDokumentHandsTheTemplateAndTheOwnerToTheDocuments)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("eigentuemer.sxw");
    // An empty file on disk gives the chooser something to select.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Answers the file dialog: checks how it is set up, picks the file and accepts. The cast
    // relies on the printing code opening a QFileDialog.
    auto chooses = [&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        expectWriterChooser(files);
        files.selectFile(path);
        return int(QDialog::Accepted);
    };
    auto frame = loaded();
    selectOwner(*frame, "2");
    runner.addStep(chooses);
    frame->findChild<QPushButton *>("btnPrint")->click();
    // A cancelled chooser must hand nothing on, so one printed document remains from the click
    // before.
    runner.addStep([](QDialog &) { return int(QDialog::Rejected); });
    frame->btnPrintClick();
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.printed[0].ownerId, 2);
    EXPECT_EQ(documents.printed[0].copies, 0);
    EXPECT_TRUE(documents.printed[0].templatePath.endsWith("eigentuemer.sxw"));

    // On the empty row of a search without result the owner number is no integer.
    search(*frame).setText("zz");
    // The chooser is accepted here too, so the error can only come from the owner number. The
    // failure line inside the try block is reached only if nothing is thrown.
    runner.addStep(chooses);
    try {
        frame->btnPrintClick();
        ADD_FAILURE() << "no conversion error";
    } catch (const IntegerConversionError &error) {
        EXPECT_STREQ(error.what(), "'' ist kein gültiger Integerwert");
    }
    EXPECT_EQ(documents.printed.size(), 1);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnersList);
BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerRefusals);

} // namespace
