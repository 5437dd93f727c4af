/*
 * Drives the price class editor and its details dialog through their controls and compares the
 * grid, the stored rows and the requests made to the user. A test first stores the rows it needs,
 * then opens the editor in a mode, changes fields or prices and saves by OK, by a change of year
 * or in the details dialog. Answers to questions and steps for the dialog are queued before the
 * action that needs them. The class row and the detail rows, one per season, are checked
 * separately, because they are stored at different moments.
 */
#include "pricing/PriceClassEditorTest.h"

#include "db/Minidb.h"
#include "dialogs/SystemMainForm.h"
#include "platform/DiagButtons.h"
#include "pricing/PreisklassenBearbeiten.h"
#include "pricing/PreisklassenEinstellung.h"
#include "widgets/RadioGroup.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"
#include "widgets/WidgetPictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Searches all levels below the owner by object name and type; a control of the right name but
// another type counts as missing. A missing one is recorded as a failure and null is returned, so
// names here must follow the form exactly.
template <typename T> T *control(QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// Starts at 1 because row 0 holds the column titles.
QList<QStringList> bodyRows(StringGrid &grid)
{
    QList<QStringList> rows;
    for (int row = 1; row < grid.rowCount(); ++row)
        rows << grid.rowTexts(row);
    return rows;
}

// Builds the expected content of a list column. Such a column holds the raw text of a small table
// with KEY and VALUE, so the expectation is made by the same class instead of spelling out its
// format. One pair of empty strings gives a list with one empty record, which is not the same as a
// list without records.
QString keyValues(const QList<QStringList> &rows)
{
    TMiniDB list;
    list.CreateDBText({"KEY", "VALUE"});
    for (const QStringList &row : rows)
        list.NewRecordText(row);
    return list.RawText();
}

class PriceClassEditorWindow : public PriceClassEditorTest {
protected:
    // Asks for isHidden, since isVisible would be false for any child as long as the editor itself
    // is not shown, as in most of these tests.
    bool keyPanelShown(TPreisklassenBearbeiten &editor) { return !control<QLabel>(editor, "Panel1")->isHidden(); }

    // Runs the details dialog of the row: the step gets the frame, and OK is clicked unless it
    // says otherwise.
    void openDetails(TPreisklassenBearbeiten &editor, int row,
                     std::function<bool(TPreisklassenEinstellungFrame &)> step, const QString &picture = {})
    {
        // Queued before editor.openDetails is called below, because that call runs the dialog and
        // needs the step to end it. The step and the picture name are captured by value.
        runner.addStep([step, picture](QDialog &dialog) {
            dialog.show();
            // The cast is unchecked and relies on the editor hosting its details in a
            // TSystemMainForm, where Button1 accepts and Button2 cancels.
            auto &host = static_cast<TSystemMainForm &>(dialog);
            auto *frame = dialog.findChild<TPreisklassenEinstellungFrame *>();
            EXPECT_TRUE(frame);
            if (!frame)
                return 2;
            if (!picture.isEmpty())
                keepPicture(pictureOf(dialog), picture);
            if (step(*frame))
                host.Button1()->click();
            else
                host.Button2()->click();
            // Lets events posted by the click run before the result is read.
            QTest::qWait(0);
            return host.modalResult();
        });
        editor.openDetails(row);
    }
};

// Covers the state right after opening: the named controls, the page titles, the list contents
// before and after a class is loaded, and the pictures of the pages.
TEST_P(PriceClassEditorWindow, OpensWithItsControlsAndPages)
{
    storeDetail(21, 1, "80");
    auto editor = openEditor(3);
    // The list is looked up as plain QObject, since it mixes fields, buttons, pages and other
    // objects. The remaining tests reach the controls by these names.
    for (const char *name : {"Edit1",
                             "EFPC_ID",
                             "EFPC_SPECIAL",
                             "SpeedButton1",
                             "SpeedButton2",
                             "SpeedButton3",
                             "TabSheet1",
                             "NSA",
                             "Panel1",
                             "GPEdit",
                             "Label4",
                             "Button1",
                             "Button2",
                             "Image1",
                             "Image2",
                             "PageControl1",
                             "NONE_TabList",
                             "EFPC_PRICECLASS_TYPE",
                             "EFPC_DEFAULT_FLAT_PRICE",
                             "EFPC_FLATPRICE_TIMEBASED",
                             "EFPC_FLATPRICE_DAY_VAL",
                             "EFPC_FLATPRICE_PERSON_VAL",
                             "EFPC_BOOKPAYLESS_VAL",
                             "RadioGroup1",
                             "EFPC_ADDCHARGE_STAY_VAL",
                             "EFPC_ADDCHARGE_STAY_CALC",
                             "EFPC_ADDCHARGE_OCCUP_FROM",
                             "EFPC_ADDCHARGE_OCCUP_VAL",
                             "EFPC_ADDCHARGE_OCCUP_CALC",
                             "EFPC_ADDCHARGE_OCCUP_USE_FROM",
                             "EFPC_ADDCHARGE_OCCUP_FROM_VAL",
                             "EFPC_DISCOUNT_STAY_VAL",
                             "EFPC_DISCOUNT_STAY_CALC",
                             "EFPC_DISCOUNT_OCCUP_FROM",
                             "EFPC_DISCOUNT_OCCUP_VAL",
                             "EFPC_DISCOUNT_OCCUP_CALC",
                             "EFPC_DISCOUNT_OCCUP_USE_FROM",
                             "EFPC_DISCOUNT_OCCUP_FROM_VAL",
                             "EFPC_DISCOUNT_EARLYBOOK_VAL",
                             "EFPC_DISCOUNT_EARLYBOOK_CALC",
                             "EFPC_DISCOUNT_LASTMINUTE_VAL",
                             "EFPC_DISCOUNT_LASTMINUTE_CALC",
                             "T1"})
        EXPECT_TRUE(editor->findChild<QObject *>(name)) << name;

    auto *pages = control<QTabWidget>(*editor, "TabSheet1");
    QStringList titles;
    for (int i = 0; i < pages->count(); ++i)
        titles << pages->tabText(i);
    EXPECT_THAT(titles,
                ElementsAre("Grundpreise", "Pauschalpreise", "Sonderpreise/Bedingungen", "Aufpreise", "Rabatte"));
    // The page for special prices exists but is hidden. It still takes index 2, so the surcharges
    // are page 3 and the discounts page 4.
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_THAT(control<RadioGroup>(*editor, "EFPC_DISCOUNT_STAY_CALC")->items(),
                ElementsAre("auf Tagespreis", "prozentual auf Tagespreis", "auf Mietwert", "prozentual auf Mietwert"));
    EXPECT_EQ(control<RadioGroup>(*editor, "EFPC_PRICECLASS_TYPE")->itemIndex(), 0);
    EXPECT_EQ(grid(*editor).rowTexts(0),
              (QStringList{"Saison", "Name", "Start", "Ende", "Grundpreis", "Preisklasse Bearbeiten"}));
    EXPECT_EQ(control<QToolButton>(*editor, "SpeedButton3")->text(), "2025");
    // One row per person type in each person list, and one empty row where a list starts so.
    EXPECT_EQ(control<ValueListEditor>(*editor, "EFPC_ADDCHARGE_OCCUP_VAL")->strings(),
              (QStringList{"Baby=", "Erwachsene=", "Kinder="}));
    // This editor is only constructed and has no class loaded, so its lists show their starting
    // content: one has a single empty row, the other none.
    TPreisklassenBearbeiten fresh(*sql, dictionary, ids, *globals);
    EXPECT_EQ(control<ValueListEditor>(fresh, "EFPC_DISCOUNT_STAY_VAL")->entryCount(), 1);
    EXPECT_EQ(control<ValueListEditor>(fresh, "EFPC_FLATPRICE_DAY_VAL")->entryCount(), 0);

    const QImage face = control<QLabel>(*editor, "Image1")->pixmap().toImage();
    EXPECT_EQ(face.size(), QSize(121, 15));
    EXPECT_EQ(control<QLabel>(*editor, "Image2")->pixmap().size(), QSize(121, 15));

    editor->resize(720, 476);
    editor->show();
    // Indexed by page. The empty entry keeps the later names in step with the hidden page 2, which
    // the loop leaves out.
    const char *pictureNames[] = {"PriceClassEditorBasePrices", "PriceClassEditorFlatPrices", "",
                                  "PriceClassEditorCharges", "PriceClassEditorDiscounts"};
    for (int page : {0, 1, 3, 4}) {
        pages->setCurrentIndex(page);
        keepPicture(pictureOf(*editor), pictureNames[page]);
    }
    // These inner pages are pictured separately, with the discounts page brought to the front
    // first.
    auto *sub = control<QTabWidget>(*editor, "NONE_TabList");
    pages->setCurrentIndex(4);
    sub->setCurrentIndex(1);
    keepPicture(pictureOf(*editor), "PriceClassEditorUnderOccupancy");
    pages->setCurrentIndex(0);
}

// Opens the editor in three modes: 3 for a stored class, 1 for a new one and 4 for a special one.
// They differ in the seasons listed and in whether stored values reach the controls.
TEST_P(PriceClassEditorWindow, ListsTheYearsSeasonsByMode)
{
    storeDetail(21, 1, "80");
    // Gives season 3 a detail row with an empty price, while season 2 gets no detail row at all.
    storeDetail(22, 3, "");
    auto normal = openEditor(3);
    EXPECT_FALSE(keyPanelShown(*normal));
    // The two cases look different in the grid: without a detail row the price shows as 0, with an
    // empty stored price the cell stays empty.
    EXPECT_THAT(bodyRows(grid(*normal)),
                ElementsAre(QStringList{"Saison 1 (1)", "Vorsaison", "01.01.2025", "31.05.2025", "80", "Bearbeiten"},
                            QStringList{"Saison 2 (2)", "Hauptsaison", "01.06.2025", "31.08.2025", "0", "Bearbeiten"},
                            QStringList{"Saison 3 (3)", "Nachsaison", "01.09.2025", "31.12.2025", "", "Bearbeiten"}));
    // Holds one entry per listed season, without one for the title row.
    EXPECT_EQ(normal->rowSeasons.size(), 3);

    // A year without seasons asks nothing at the next change of year.
    control<QToolButton>(*normal, "SpeedButton1")->click();
    EXPECT_TRUE(keyPanelShown(*normal));
    EXPECT_EQ(control<QToolButton>(*normal, "SpeedButton3")->text(), "2024");
    // Drops whatever the first change of year may have asked, so that the check below sees the
    // second change alone.
    dialogs.clear();
    control<QToolButton>(*normal, "SpeedButton1")->click();
    EXPECT_TRUE(dialogs.requests().isEmpty());
    // After two steps back, one click on the button showing the year returns to 2025, and its
    // three seasons are listed again.
    control<QToolButton>(*normal, "SpeedButton3")->click();
    EXPECT_EQ(control<QToolButton>(*normal, "SpeedButton3")->text(), "2025");
    EXPECT_EQ(grid(*normal).rowCount(), 4);

    // A new class lists the same rows and keeps the initial values of its controls.
    sql->Execute("UPDATE " + table(DBTables::PC) + " SET " + col(DBTables::PC, "DEFAULT_FLAT_PRICE") + "='300'");
    auto created = openEditor(1);
    EXPECT_EQ(bodyRows(grid(*created)), bodyRows(grid(*normal)));
    // The stored class now has 300 here, so the empty field proves that mode 1 does not load it,
    // although the ID is filled in.
    EXPECT_EQ(control<QLineEdit>(*created, "EFPC_DEFAULT_FLAT_PRICE")->text(), "");
    EXPECT_EQ(control<QLineEdit>(*created, "EFPC_ID")->text(), "7");

    // The special class lists only its special season, and other years none.
    storeClass(8, "Sonder", "X");
    auto special = openEditor(4, 8, "Sonder");
    EXPECT_EQ(control<QLineEdit>(*special, "EFPC_SPECIAL")->text(), "X");
    EXPECT_THAT(bodyRows(grid(*special)),
                ElementsAre(QStringList{"Saison 1", "X", "10.07.2025", "20.07.2025", "0", "Bearbeiten"}));
    EXPECT_FALSE(keyPanelShown(*special));
    // Moves to 2026, where the special season of July 2025 does not lie.
    special->SpeedButton2Click();
    EXPECT_TRUE(keyPanelShown(*special));
    // Without seasons the grid keeps one empty body row below the titles, so the count is 2 and
    // not 1. The row count alone therefore does not tell whether a season is listed.
    EXPECT_EQ(grid(*special).rowCount(), 2);
    EXPECT_EQ(grid(*special).cell(0, 1), "");
}

// One save has to do three things: update the class row, update the detail row that exists and
// insert one for each season of the shown year that lacks it.
TEST_P(PriceClassEditorWindow, OkStoresTheClassAndMakesMissingDetailRows)
{
    storeDetail(21, 1, "80");
    // The stored list names a person type that no longer exists and lacks two that do, so loading
    // has to reconcile it with the current types.
    ASSERT_TRUE(sql->Update(table(DBTables::PC), col(DBTables::PC, "ADDCHARGE_OCCUP_VAL"),
                            keyValues({{"Senioren", "5"}, {"Erwachsene", "3"}}), QString()));
    auto editor = openEditor(3);
    // Person types gone disappear, new ones come with an empty value.
    EXPECT_EQ(control<ValueListEditor>(*editor, "EFPC_ADDCHARGE_OCCUP_VAL")->strings(),
              (QStringList{"Baby=", "Erwachsene=3", "Kinder="}));
    control<QLineEdit>(*editor, "EFPC_DEFAULT_FLAT_PRICE")->setText("450");
    control<RadioGroup>(*editor, "EFPC_PRICECLASS_TYPE")->setItemIndex(1);
    typePrice(*editor, 1, "85,5");
    // cell takes the column first: column 4 is the base price and row 1 the first season. The
    // typed 85,5 already appears with two decimals.
    EXPECT_EQ(grid(*editor).cell(4, 1), "85,50");
    EXPECT_TRUE(editor->saveAndClose());

    EXPECT_EQ(classColumn("DEFAULT_FLAT_PRICE"), "450");
    EXPECT_EQ(classColumn("PRICECLASS_TYPE"), "1");
    EXPECT_EQ(classColumn("NAME"), "Sommer");
    EXPECT_THAT(detailColumn("SAISON_IDX"), ElementsAre("1", "2", "3"));
    // The first season keeps its row and gets the typed price; the rows made for the other two
    // start with 0.
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("85,50", "0", "0"));
    // Row 21 keeps its ID, and the new rows take fresh ones in the order of the seasons.
    EXPECT_THAT(detailColumn("ID"), ElementsAre("21", "101", "102"));
    // The save changes the price of the existing row but not this flag, which was never set and
    // stays NULL. Inserted rows get 0 from the start.
    EXPECT_THAT(detailColumn("DEFAULT_TIMEBASED"), ElementsAre("NULL", "0", "0"));
    // An inserted row gets a list with one empty pair, not an empty text.
    EXPECT_EQ(detailColumn("DEFAULT_DAY_VAL").value(1), keyValues({{"", ""}}));
    EXPECT_EQ(detailColumn("NAME").value(2), "Sommer");
    // The reconciled list is what is stored: Senioren is gone, Erwachsene keeps its 3 and the
    // other two types have empty values.
    EXPECT_EQ(classColumn("ADDCHARGE_OCCUP_VAL"), keyValues({{"Baby", ""}, {"Erwachsene", "3"}, {"Kinder", ""}}));
}

// Tries the same malformed price on three ways out of the field: another cell, OK and a change of
// year. The field must stay open on its row each time, with the former price back in place and the
// database untouched.
TEST_P(PriceClassEditorWindow, ABasePriceInAnotherFormatIsRefusedAndNothingStored)
{
    storeDetail(21, 1, "80");
    auto editor = openEditor(3);
    editor->show();
    auto *edit = control<QLineEdit>(*editor, "GPEdit");
    StringGrid &prices = grid(*editor);
    prices.setCurrentCell(4, 2);
    // Read before anything is typed, since a refusal has to restore exactly this text in both the
    // field and the cell.
    const QString shown = prices.cell(4, 2);
    // Hides the fixture's function of the same name. It sends key strokes to the open field and
    // leaves it open, so the test itself chooses how the field is left.
    const auto typePrice = [edit] {
        edit->clear();
        QTest::keyClicks(edit, "80.50");
    };
    // Looks at the last request, because a change of year asks its own question before the
    // refusal. The single stored price of 80 also shows that no rows were inserted for seasons 2
    // and 3. A failing ASSERT leaves this lambda, not the test.
    const auto expectRefused = [&] {
        ASSERT_FALSE(dialogs.requests().isEmpty());
        EXPECT_EQ(dialogs.requests().last().title, "Grundpreis");
        EXPECT_EQ(dialogs.requests().last().text, "'80.50' ist kein gültiger Gleitkommawert");
        EXPECT_FALSE(edit->isHidden());
        EXPECT_EQ(editor->editRow, 2);
        EXPECT_EQ(edit->text(), shown);
        EXPECT_EQ(prices.cell(4, 2), shown);
        EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("80"));
    };

    // Leaving the price for another cell refuses it, and the cell keeps its price.
    typePrice();
    // The move to row 1 is undone by the refusal, which is why editRow is still 2 afterwards.
    prices.setCurrentCell(4, 1);
    EXPECT_EQ(dialogs.requests().size(), 1);
    expectRefused();

    // So does OK, which stores nothing.
    dialogs.clear();
    typePrice();
    EXPECT_FALSE(editor->saveAndClose());
    EXPECT_EQ(dialogs.requests().size(), 1);
    expectRefused();
    EXPECT_EQ(classColumn("NAME"), "Sommer");

    // Saving before a change of year refuses it too, and the year stays.
    dialogs.clear();
    typePrice();
    // Answers the question whether to save, without which the price would be dropped and not
    // checked.
    dialogs.scriptResult(DiagButtons::Ja);
    editor->SpeedButton2Click();
    // First the question about saving, then the refusal.
    EXPECT_EQ(dialogs.requests().size(), 2);
    expectRefused();
    EXPECT_EQ(control<QToolButton>(*editor, "SpeedButton3")->text(), "2025");

    // An accepted price is stored as the program writes amounts.
    edit->clear();
    // The grouping point is accepted on typing and removed on storing, and season 3, which was not
    // touched, gets its row with 0.
    QTest::keyClicks(edit, "1.080,50");
    EXPECT_TRUE(editor->saveAndClose());
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("80", "1080,50", "0"));
}

// Going back a year leads to 2024, which has no seasons. OK then has no detail row to make, but
// the class itself must still be stored.
TEST_P(PriceClassEditorWindow, ClassWithoutSeasonsStoresOnlyItsRow)
{
    auto editor = openEditor(3);
    editor->SpeedButton1Click();
    control<QLineEdit>(*editor, "EFPC_DEFAULT_FLAT_PRICE")->setText("300");
    EXPECT_TRUE(editor->saveAndClose());
    EXPECT_EQ(classColumn("DEFAULT_FLAT_PRICE"), "300");
    EXPECT_TRUE(detailColumn("ID").isEmpty());
}

// Follows one price through both answers: 90 is dropped on Nein, so 80 is back when the year is
// shown again, and 95 is kept on Ja.
TEST_P(PriceClassEditorWindow, YearChangeKeepsPricesOnJaAndDropsThemOnNein)
{
    storeDetail(21, 1, "80");
    auto editor = openEditor(3);
    typePrice(*editor, 1, "90");
    // The answer has to be scripted before the click, which asks at once.
    dialogs.scriptResult(DiagButtons::Nein);
    editor->SpeedButton2Click();
    ASSERT_FALSE(dialogs.requests().isEmpty());
    EXPECT_EQ(dialogs.requests().last().text, "Änderungen im aktuellen Jahr speichern?");
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("80"));
    EXPECT_EQ(grid(*editor).cell(1, 1), "Vorsaison"); // 2026's namesake
    editor->SpeedButton1Click();                      // answered by default: nothing stored
    EXPECT_EQ(grid(*editor).cell(4, 1), "80");

    typePrice(*editor, 1, "95");
    dialogs.scriptResult(DiagButtons::Ja);
    editor->SpeedButton2Click();
    // Ja stores the whole year as OK does, including rows with 0 for the seasons that had none.
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("95,00", "0", "0"));
    dialogs.scriptResult(DiagButtons::Nein);
    editor->SpeedButton1Click();
    EXPECT_EQ(grid(*editor).cell(4, 1), "95,00");
}

// The new year's first price opens for typing as the old year's did: the grid keeps no current
// cell from the year before, on which a click would select nothing new.
TEST_P(PriceClassEditorWindow, ThePriceCellOpensAgainAfterAChangeOfYear)
{
    auto editor = openEditor(3);
    StringGrid &prices = grid(*editor);
    auto *edit = control<QLineEdit>(*editor, "GPEdit");
    // Making a price cell the current one opens GPEdit on it. This depends on the current cell
    // changing, so selecting the same cell twice would not open it again.
    prices.setCurrentCell(4, 1);
    ASSERT_FALSE(edit->isHidden());
    edit->setText("80");
    dialogs.scriptResult(DiagButtons::Ja);
    editor->SpeedButton2Click();
    // The field must close with the old year, or its text would belong to a season no longer
    // listed.
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(prices.cell(1, 1), "Vorsaison"); // 2026's namesake
    prices.setCurrentCell(4, 1);
    ASSERT_FALSE(edit->isHidden());
    edit->setText("85");
    // The cell follows the field while it is being filled, so it shows the text as typed, without
    // the two decimals added later.
    EXPECT_EQ(prices.cell(4, 1), "85");
}

// Starts without detail rows, so the first OK of the dialog inserts one for the season and the
// second must find and update it. The base price belongs to the editor, not to the dialog, and
// must pass through both unharmed.
TEST_P(PriceClassEditorWindow, DetailsDialogInsertsWithoutBasePriceAndUpdatesLater)
{
    auto editor = openEditor(3);
    openDetails(
        *editor, 2,
        [](TPreisklassenEinstellungFrame &frame) {
            EXPECT_EQ(control<QLineEdit>(frame, "Edit1")->text(),
                      "Sommer  -  Hauptsaison  -  Zeitspanne: von 01.06.2025 bis 31.08.2025");
            auto *persons = control<ValueListEditor>(frame, "EFPCD_DEFAULT_PERSON_VAL");
            EXPECT_EQ(persons->strings(), (QStringList{"Baby=", "Erwachsene=", "Kinder="}));
            auto *days = control<ValueListEditor>(frame, "EFPCD_DEFAULT_DAY_VAL");
            // With nothing stored, the list of day prices offers one empty pair to type into,
            // while the list of persons already has a row per person type.
            EXPECT_EQ(days->strings(), QStringList{"="});
            EXPECT_FALSE(control<QCheckBox>(frame, "EFPCD_DEFAULT_TIMEBASED")->isChecked());
            // These fields carry the keys of the row for storing and are not meant for the user.
            for (const char *name : {"EFPCD_ID", "EFPCD_SAISON_IDX", "EFPCD_NAME", "EFPCD_PRICECLASS_IDX"})
                EXPECT_TRUE(control<QLineEdit>(frame, name)->isHidden()) << name;
            control<QCheckBox>(frame, "EFPCD_DEFAULT_TIMEBASED")->setChecked(true);
            days->setStrings({"1=110", "7=95"});
            persons->setValue("Erwachsene", "12");
            return true;
        },
        "PriceClassDetails");
    EXPECT_THAT(detailColumn("ID"), ElementsAre("101"));
    EXPECT_THAT(detailColumn("SAISON_IDX"), ElementsAre("2"));
    EXPECT_THAT(detailColumn("DEFAULT_TIMEBASED"), ElementsAre("1"));
    // The dialog does not set the base price, so the inserted row has NULL here and not 0.
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("NULL"));
    EXPECT_THAT(detailColumn("DEFAULT_DAY_VAL"), ElementsAre(keyValues({{"1", "110"}, {"7", "95"}})));
    EXPECT_THAT(detailColumn("DEFAULT_PERSON_VAL"),
                ElementsAre(keyValues({{"Baby", ""}, {"Erwachsene", "12"}, {"Kinder", ""}})));

    openDetails(*editor, 2, [](TPreisklassenEinstellungFrame &frame) {
        EXPECT_TRUE(control<QCheckBox>(frame, "EFPCD_DEFAULT_TIMEBASED")->isChecked());
        EXPECT_EQ(control<ValueListEditor>(frame, "EFPCD_DEFAULT_DAY_VAL")->strings(), (QStringList{"1=110", "7=95"}));
        control<QCheckBox>(frame, "EFPCD_DEFAULT_TIMEBASED")->setChecked(false);
        return true;
    });
    // The same ID as before, and still one row, shows that the second OK updated instead of
    // inserting.
    EXPECT_THAT(detailColumn("ID"), ElementsAre("101"));
    EXPECT_THAT(detailColumn("DEFAULT_TIMEBASED"), ElementsAre("0"));

    // Cancelled, the dialog stores nothing; OK of the editor then keeps the details.
    openDetails(*editor, 3, [](TPreisklassenEinstellungFrame &) { return false; });
    EXPECT_THAT(detailColumn("ID"), ElementsAre("101"));
    typePrice(*editor, 2, "120");
    EXPECT_TRUE(editor->saveAndClose());
    // The editor fills in what the dialog left open: season 2 gets its price in place of NULL, and
    // the other seasons get rows with 0.
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("0", "120,00", "0"));
    // For season 2 the 0 comes from the second run of the dialog, for the others from the
    // insertion.
    EXPECT_THAT(detailColumn("DEFAULT_TIMEBASED"), ElementsAre("0", "0", "0"));
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// Uses the frame on its own, without editor or host dialog. The key filter passes single
// characters and knows nothing of the number as a whole, so the check when a cell is left has to
// catch what it lets through.
TEST_P(PriceClassEditorWindow, DayPriceListTakesDigitsAndSeparatorsAndSortsAsText)
{
    TPreisklassenEinstellungFrame frame(*sql, dictionary, *globals);
    const QString typed = QStringLiteral("80,5.a\b\r- ");
    QString passed;
    for (QChar key : typed) {
        // Takes the key by reference and replaces a refused one with a null character, which marks
        // it as swallowed.
        frame.ValueCharBlock(key);
        if (!key.isNull())
            passed += key;
    }
    // The letter, the minus and the blank are gone. Backspace and Return are control characters
    // but must pass, or the cell could be neither corrected nor confirmed.
    EXPECT_EQ(passed, QStringLiteral("80,5.\b\r"));

    auto *days = control<ValueListEditor>(frame, "EFPCD_DEFAULT_DAY_VAL");
    days->setStrings({"7=95", "10=90", "1=110"});
    frame.ValueLeftFocus();
    // The keys are ordered as text, so "10" comes before "7".
    EXPECT_EQ(days->strings(), (QStringList{"10=90", "1=110", "7=95"}));

    // Typed into a cell, a point reaches the cell's check, which refuses the text whole.
    frame.show();
    // The model counts its rows without the titles, so its row 0 is row 1 of cell, here the pair
    // 10=90.
    days->edit(days->model()->index(0, 1));
    auto *cellEditor = days->findChild<QLineEdit *>();
    ASSERT_TRUE(cellEditor);
    cellEditor->clear();
    QTest::keyClicks(cellEditor, "1.5,x2");
    // The x never arrives, while the point and the comma both do, which leaves a text that is no
    // number.
    EXPECT_EQ(cellEditor->text(), "1.5,2");
    QTest::keyClick(cellEditor, Qt::Key_Return);
    // Lets events posted by Return run before the requests are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().at(0).title, "Preis");
    EXPECT_EQ(dialogs.requests().at(0).text, "'1.5,2' ist kein gültiger Gleitkommawert");
    // The refused text does not replace the former price.
    EXPECT_EQ(days->cell(1, 1), "90");
}

} // namespace

// Tests written with TEST_P run only once they are instantiated; this line supplies their
// parameters, so that each of them runs per engine.
BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassEditorWindow);
