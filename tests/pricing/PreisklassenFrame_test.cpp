/*
 * Runs the price class list, the name dialog and the chooser against a database by clicking their
 * buttons and reading back rows, messages and stored values. A modal dialog blocks the click that
 * opens it, so answers are queued beforehand: steps in runner drive dialogs that really open,
 * while results scripted in dialogs answer questions and text requests. Requests for the editor
 * collect in opened over a whole test, so its indexes follow the order of the clicks. Row numbers
 * follow the list's order by name and can shift when a class is added or renamed.
 */
#include "pricing/SeasonEditorTest.h"

#include "db/Minidb.h"
#include "dialogs/KxDialogService.h"
#include "platform/DiagButtons.h"
#include "pricing/PreisklasseNameNeu.h"
#include "pricing/PreisklassenFrame.h"
#include "pricing/PreisklassenWaehlen.h"
#include "widgets/DropDownComboBox.h"
#include "widgets/KxXPImageButton.h"
#include "widgets/LabeledEdit.h"
#include "widgets/WidgetPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Finds a child by type and object name at any depth. A miss is recorded with the name but still
// returns null, because the fatal ASSERT macros work only in functions returning void.
template <typename T> T *control(QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

QList<QStringList> rowsOf(QTreeWidget &list)
{
    QList<QStringList> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QStringList texts;
        for (int c = 0; c < list.columnCount(); ++c)
            texts << list.topLevelItem(i)->text(c);
        rows << texts;
    }
    return rows;
}

// Makes the row both current and selected, so it serves a window whichever of the two it reads.
// The row must exist, as topLevelItem returns null outside the range.
void select(QTreeWidget &list, int row)
{
    list.setCurrentItem(list.topLevelItem(row));
    list.topLevelItem(row)->setSelected(true);
}

class PriceClassWindows : public SeasonEditorTest {
protected:
    void SetUp() override
    {
        SeasonEditorTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // checked before the fixture goes on.
        if (IsSkipped() || HasFailure())
            return;
        // The next class created takes 11, clear of the ids 1 to 3 that the tests store by hand.
        ids.counters[QStringLiteral("PC")] = 10;
    }
    QString col(DBTable table, const char *key) { return dictionary.getFieldName(table, QString::fromLatin1(key)); }

    // Writes a class straight to the table, past the windows' name checks and the id counter.
    void storeClass(int id, const QString &name, const QString &special = {})
    {
        insertRow(DBTables::PC,
                  {"N:" + col(DBTables::PC, "ID"), col(DBTables::PC, "NAME"), col(DBTables::PC, "SPECIAL")},
                  {QString::number(id), name, special});
    }
    // Answers the name dialog with the name and, when given, the group.
    void answerNameDialog(const QString &name, const QString &group = {}, bool keepPicture = false)
    {
        // The step runs when the dialog opens, after this method has returned, so it holds copies
        // of the arguments; references would dangle.
        runner.addStep([name, group, keepPicture](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), "TPreisklasseNameNeuForm");
            EXPECT_EQ(dialog.windowTitle(), "Neue Preisklasse");
            // The parameter hides the function of the same name, hence the leading colons.
            if (keepPicture)
                ::keepPicture(pictureOf(dialog), "PriceClassNameNew");
            control<LabeledEdit>(dialog, "LabeledEdit1")->setText(name);
            if (!group.isEmpty())
                control<DropDownComboBox>(dialog, "sgCombo")->setCurrentText(group);
            control<TKxXPImageButton>(dialog, "Button4")->click();
            // Hands back the result the dialog set itself, so a refused name is not turned into an
            // acceptance by the test.
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
    }

    QList<PriceClassEditRequest> opened;
    // Takes the place of the editor window: the request is recorded and nothing opens.
    PriceClassEditorOpener opener = [this](const PriceClassEditRequest &request) { opened << request; };
};

TEST_P(PriceClassWindows, ListCreatesEditsRenamesAndDeletes)
{
    storeClass(1, "Sommer");
    storeClass(2, "Ostern", "7");
    storeClass(3, "Null", "0");
    TPreisklassenFrame frame(*sql, dictionary, ids, opener);
    auto *list = control<QTreeWidget>(frame, "ListView1");
    // Construction alone leaves the list empty; loadList fills it.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    frame.loadList();
    EXPECT_THAT(rowsOf(*list),
                ElementsAre(QStringList{"3", "Null", ""}, QStringList{"2", "Ostern", "Sonder-Saison ( 7 )"},
                            QStringList{"1", "Sommer", ""}));
    for (const char *name : {"Hinzufgen1", "Bearbeiten1", "Umbenennen1", "Lschen1"})
        EXPECT_TRUE(frame.PopupMenu1()->findChild<QAction *>(name)) << name;
    frame.resize(600, 300);
    keepPicture(pictureOf(frame), "PriceClassList");

    answerNameDialog("Herbst", {}, true);
    control<QPushButton>(frame, "Button1")->click();
    // ASSERT, since the lines below index into opened and would run past its end if no request had
    // come.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].windowCaption, "Neue Preisklasse erstellen");
    // The new class opens with the header its later edits show, never the header's placeholders.
    EXPECT_EQ(opened[0].headerCaption, "Bearbeiten der Preisklasse \"Herbst\"");
    EXPECT_EQ(opened[0].headerComment, "Hier können Sie Änderungen an der Preisklasse vornehmen.");
    EXPECT_EQ(opened[0].mode, 1);
    EXPECT_EQ(opened[0].priceClassId, 11);
    // The click refreshes the list by itself; the test does not call loadList again.
    EXPECT_EQ(list->topLevelItemCount(), 4);

    answerNameDialog("Sommer"); // refused while the dialog is open: its result is taken back
    control<QPushButton>(frame, "Button1")->click();
    EXPECT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(dialogs.requests().last().text, "Es existiert bereits eine Preisklasse mit dem Namen.");

    answerNameDialog("");
    control<QPushButton>(frame, "Button1")->click();
    EXPECT_EQ(dialogs.requests().last().comment, "Kein Name angegeben");
    EXPECT_EQ(list->topLevelItemCount(), 4);

    select(*list, 0); // Herbst
    control<QPushButton>(frame, "Button2")->click();
    select(*list, 1); // Null: SPECIAL "0" is a normal class
    control<QPushButton>(frame, "Button2")->click();
    select(*list, 2); // Ostern
    control<QPushButton>(frame, "Button2")->click();
    // One request from the creation and three from the edits; the two refused names asked for no
    // editor.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[1].headerCaption, "Bearbeiten der Preisklasse \"Herbst\"");
    EXPECT_TRUE(opened[1].nameReadOnly);
    // Creation gave mode 1. Editing gives 3 for a normal class and 4 for a special one, here
    // Ostern with SPECIAL "7".
    EXPECT_EQ(opened[1].mode, 3);
    EXPECT_EQ(opened[2].mode, 3);
    EXPECT_EQ(opened[3].mode, 4);
    EXPECT_EQ(opened[3].priceClassId, 2);

    dialogs.clear();
    select(*list, 0);
    dialogs.scriptText("Spätherbst");
    control<QPushButton>(frame, "Button4")->click();
    // Herbst moves from row 0 to row 3, as "Spätherbst" sorts after "Sommer". This proves the
    // order by name; the earlier rows would also fit an order by falling id.
    EXPECT_EQ(list->topLevelItem(3)->text(1), "Spätherbst");

    frame.setAskBeforeDelete(true, true);
    select(*list, 3);
    // The answer must be waiting before the click, because the question is asked inside it.
    dialogs.scriptResult(DiagButtons::Ja);
    control<QPushButton>(frame, "Button3")->click();
    EXPECT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(dialogs.requests().last().text, "Wollen Sie die Preisklasse wirklich löschen?");
}

// Typed as a person does, in the program's own input: a title another class bears is refused
// while the input stays open with the text typed; the mended one is taken.
TEST_P(PriceClassWindows, ARefusedTitleKeepsTheInputOpenWithItsText)
{
    storeClass(1, "Sommer");
    storeClass(2, "Winter");
    TPreisklassenFrame frame(*sql, dictionary, ids, opener);
    frame.loadList();
    auto *list = control<QTreeWidget>(frame, "ListView1");
    select(*list, 0);
    KxDialogService programDialogs;
    // The fixture's service would answer the title request from its script. With the program's own
    // service real dialogs open, and the two steps below drive them.
    DialogService::setInstance(&programDialogs);
    QStringList refusals;
    bool openWhileRefused = false;
    bool openAfterRefusal = false;
    QString keptText;
    QDialog *shownInput = nullptr;
    // Capturing by reference works here because both steps run inside the click further down,
    // while the locals still live.
    runner.addStep([&](QDialog &input) {
        shownInput = &input;
        input.show();
        input.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&input));
        auto *line = control<QLineEdit>(input, "Input");
        QTest::keyClicks(line, "Winter");
        QTest::keyClick(line, Qt::Key_Return); // the refusal's notice takes the next step
        QCoreApplication::processEvents();
        // Read once the notice has closed; openWhileRefused is read while it is still up.
        openAfterRefusal = input.isVisible();
        keptText = line->text();
        // Selects the kept text so that typing replaces it instead of adding to "Winter".
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, "Herbst");
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(input.isVisible());
        return static_cast<ModalDialog &>(input).modalResult();
    });
    runner.addStep([&](QDialog &notice) {
        // The first step is still waiting in its key press, so the input it points to still
        // exists.
        openWhileRefused = shownInput && shownInput->isVisible();
        refusals << control<QPlainTextEdit>(notice, "mmText")->toPlainText();
        return DiagButtons::Ok;
    });
    control<QPushButton>(frame, "Button4")->click();
    // programDialogs ends with this test, so the fixture's service has to be put back.
    DialogService::setInstance(&dialogs);
    EXPECT_EQ(refusals, QStringList{"Es existiert bereits eine Preisklasse mit dem Namen."});
    EXPECT_TRUE(openWhileRefused);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(keptText, "Winter");
    // Without a refusal the notice's step would still be left over.
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_THAT(rowsOf(*list), ElementsAre(QStringList{"1", "Herbst", ""}, QStringList{"2", "Winter", ""}));
}

TEST_P(PriceClassWindows, NameDialogShowsGroupsOnlyBesideStandard)
{
    {
        TPreisklasseNameNeuForm dialog([] { return QStringList{"Standard"}; });
        EXPECT_EQ(dialog.size(), QSize(572, 163));
        // isHidden reports an explicit hide and so works on a dialog that was never shown, where
        // isVisible would be false for every child.
        EXPECT_TRUE(control<QLabel>(dialog, "Label2")->isHidden());
        EXPECT_TRUE(control<DropDownComboBox>(dialog, "sgCombo")->isHidden());
    }
    // A group besides Standard brings the choice up; its id 5 is what the new class must store in
    // SGROUP_IDX.
    insertRow(DBTables::SG, {"N:" + col(DBTables::SG, "ID"), col(DBTables::SG, "NAME")}, {"5", "Küste"});
    TPreisklassenFrame frame(*sql, dictionary, ids, opener);
    frame.loadList();
    answerNameDialog("Meer", "Küste");
    control<QPushButton>(frame, "Button1")->click();
    EXPECT_THAT(column("SELECT " + col(DBTables::PC, "SGROUP_IDX") + " FROM " + dictionary.getTableName(DBTables::PC)),
                ElementsAre("5"));

    runner.addStep([](QDialog &dialog) {
        EXPECT_FALSE(control<QLabel>(dialog, "Label2")->isHidden());
        control<LabeledEdit>(dialog, "LabeledEdit1")->setText("Abgebrochen");
        control<TKxXPImageButton>(dialog, "KxXPImageButton1")->click();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    control<QPushButton>(frame, "Button1")->click();
    // Only Meer is listed: cancelling drops the name already typed.
    EXPECT_EQ(control<QTreeWidget>(frame, "ListView1")->topLevelItemCount(), 1);
}

// Builds the text for the PRICECLASSES column. Each record gives its values in the order NAME,
// AKTIV, STANDARD, ID.
QString priceClassList(const QList<QStringList> &records)
{
    TMiniDB list;
    list.CreateDBText({"NAME", "AKTIV", "STANDARD", "ID"});
    for (const QStringList &record : records)
        list.NewRecordText(record);
    return list.RawText();
}

TEST_P(PriceClassWindows, ChooserListsAssignsAndOpens)
{
    storeClass(1, "Sommer");
    storeClass(2, "Ostern", "0");
    // Alt names id 9, for which no class is stored, so the chooser can show its name but no
    // number.
    insertRow(DBTables::RO, {"N:" + col(DBTables::RO, "ID"), col(DBTables::RO, "PRICECLASSES")},
              {"4", priceClassList({{"Sommer", "1", "1", "1"}, {"Ostern", "1", "0", "2"}, {"Alt", "1", "0", "9"}})});
    insertRow(DBTables::AS, {"N:" + col(DBTables::AS, "ID"), "N:" + col(DBTables::AS, "PRICECLASS")}, {"77", "2"});

    TPreisklassenWaehlenForm chooser(*sql, dictionary, opener);
    EXPECT_EQ(chooser.size(), QSize(368, 241));
    for (const char *name : {"XPWizardHeader1", "LVPreisklassen", "PRICECLASSES", "Button1", "Button2", "Button3"})
        EXPECT_TRUE(chooser.findChild<QWidget *>(name)) << name;
    chooser.rentObjectId = 4;
    chooser.loadPriceClasses();
    EXPECT_TRUE(chooser.hasPriceClasses);
    auto *list = control<QTreeWidget>(chooser, "LVPreisklassen");
    // The third column follows STANDARD, not AKTIV, which is "1" in all three records. Ostern's
    // SPECIAL "0" counts as special here, giving "Ja" and mode 4, while the list window opens such
    // a class in mode 3.
    EXPECT_THAT(rowsOf(*list), ElementsAre(QStringList{"1", "Sommer", "aktiv", "Nein"},
                                           QStringList{"2", "Ostern", "", "Ja"}, QStringList{"", "Alt", "", ""}));
    chooser.setHeader("Preisklasse bearbeiten...", "wählen Sie die Preisklasse die bearbeitet werden soll.");
    keepPicture(pictureOf(chooser), "PriceClassChooser");

    select(*list, 1);
    control<QPushButton>(chooser, "Button1")->click();
    select(*list, 2); // no number: opens nothing
    control<QPushButton>(chooser, "Button1")->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].mode, 4);
    EXPECT_EQ(opened[0].priceClassId, 2);

    chooser.bookingId = 77;
    chooser.setAssignMode();
    EXPECT_TRUE(control<QPushButton>(chooser, "Button1")->isHidden());
    EXPECT_FALSE(control<QPushButton>(chooser, "Button2")->isHidden());
    // Alt is still selected from above and has no number, so nothing is assigned and the window
    // stays without a result.
    control<QPushButton>(chooser, "Button2")->click();
    EXPECT_EQ(dialogs.requests().last().text, "Die Preisklasse konnte NICHT zugewiesen werden!");
    EXPECT_EQ(chooser.modalResult(), ModalResult::None);
    select(*list, 0);
    control<QPushButton>(chooser, "Button2")->click();
    EXPECT_EQ(chooser.modalResult(), ModalResult::Ok);
    EXPECT_THAT(column("SELECT " + col(DBTables::AS, "PRICECLASS") + " FROM " + dictionary.getTableName(DBTables::AS)),
                ElementsAre("1"));

    TPreisklassenWaehlenForm empty(*sql, dictionary, opener);
    // No RO row has the id 99, so there is no list to read.
    empty.rentObjectId = 99;
    empty.loadPriceClasses();
    EXPECT_FALSE(empty.hasPriceClasses);
}

TEST_P(PriceClassWindows, ChooserEndsCancelledOnEnterAndEscape)
{
    // Return cancels just as Escape does. A new window for each key keeps the first result from
    // satisfying the second check.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        TPreisklassenWaehlenForm chooser(*sql, dictionary, opener);
        chooser.show();
        QTest::keyClick(control<QTreeWidget>(chooser, "LVPreisklassen"), key);
        EXPECT_EQ(chooser.modalResult(), ModalResult::Cancel) << key;
    }
}

} // namespace

// TEST_P bodies run only through an instantiation, which supplies their parameter.
BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassWindows);
