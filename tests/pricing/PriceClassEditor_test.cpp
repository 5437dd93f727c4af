/*
 * Drives the price class editor through its controls and reads back what it stored: copies to next
 * year's seasons, the question before overwriting data changed elsewhere, the hosting dialog, the
 * in-place price edit, and finally the prices a calculation draws from the stored class. Answers
 * to message boxes are scripted before the action that raises them. Modal dialogs are played by
 * steps queued on runner before the call that opens them, and the value a step returns serves as
 * the dialog's result. Other workstations are imitated by further editors or by direct SQL on the
 * same connection.
 */
#include "pricing/PriceClassEditorTest.h"

#include "db/Minidb.h"
#include "dialogs/SystemMainForm.h"
#include "platform/DiagButtons.h"
#include "pricing/PreisklassenBearbeiten.h"
#include "pricing/PreisklassenEinstellung.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassEditorHost.h"
#include "pricing/PriceClassLoader.h"
#include "pricing/PricingExamples.h"
#include "support/PersonTyping.h"
#include "widgets/RadioGroup.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using namespace PricingExamples;

// Uses EXPECT because the ASSERT macros only work in functions returning void. A missing control
// is reported by its object name.
template <typename T> T *control(QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

class PriceClassEditorData : public PriceClassEditorTest {
protected:
    // Filters by request type as well as kind, so dialogs of another type do not count as message
    // boxes.
    QList<DialogRequest> boxes(MessageKind kind) const
    {
        QList<DialogRequest> found;
        for (const DialogRequest &request : dialogs.requests()) {
            if (request.type == DialogRequest::Type::MessageBox && request.kind == kind)
                found << request;
        }
        return found;
    }
    // The fixture's 2025 seasons have the ids 1 to 4 and the 2026 ones start at 11, so this bound
    // selects next year's details. A test that adds a 2026 season must keep to that numbering.
    QStringList nextYearColumn(const char *key)
    {
        return column("SELECT " + col(DBTables::PCD, key) + " FROM " + table(DBTables::PCD) + " WHERE " +
                      col(DBTables::PCD, "SAISON_IDX") + " >= 11 ORDER BY " + col(DBTables::PCD, "SAISON_IDX"));
    }
    // Also fills the time-based flag and the day prices, so a copy can be checked for more than
    // its base price. The row belongs to class 7.
    void storeFullDetail(int id, int seasonId)
    {
        insertRow(DBTables::PCD,
                  {"N:" + col(DBTables::PCD, "ID"), "N:" + col(DBTables::PCD, "PRICECLASS_IDX"),
                   "N:" + col(DBTables::PCD, "SAISON_IDX"), col(DBTables::PCD, "DEFAULT_PRICE"),
                   col(DBTables::PCD, "NAME"), col(DBTables::PCD, "DEFAULT_TIMEBASED"),
                   col(DBTables::PCD, "DEFAULT_DAY_VAL")},
                  {QString::number(id), "7", QString::number(seasonId), "80", "Sommer", "1", keyValues({{"7", "75"}})});
    }
};

TEST_P(PriceClassEditorData, CopiesTheSelectedSeasonsDetailsToItsNamesakeNextYear)
{
    storeFullDetail(21, 1);
    auto editor = openEditor(3);
    // Arguments are column, then row. Row 0 is the header, so this selects the first season,
    // "Vorsaison".
    grid(*editor).setCurrentCell(0, 1);
    control<QPushButton>(*editor, "Button1")->click();
    // The id counter starts at 100, so the copy is stored as 101.
    EXPECT_THAT(nextYearColumn("ID"), ElementsAre("101"));
    EXPECT_THAT(nextYearColumn("DEFAULT_PRICE"), ElementsAre("80"));
    EXPECT_THAT(nextYearColumn("DEFAULT_TIMEBASED"), ElementsAre("1"));
    EXPECT_THAT(nextYearColumn("DEFAULT_DAY_VAL"), ElementsAre(keyValues({{"7", "75"}})));
    EXPECT_THAT(nextYearColumn("PRICECLASS_IDX"), ElementsAre("7"));
    ASSERT_EQ(boxes(MessageKind::Information).size(), 1);
    EXPECT_EQ(boxes(MessageKind::Information)[0].text, "Preisklassen-Saison wurde kopiert.");

    // A namesake with details: No keeps them, Yes overwrites them under a new id.
    dialogs.clear();
    // Makes the copy differ from its source, so that keeping it (99) and overwriting it (80) can
    // be told apart.
    sql->Execute("UPDATE " + table(DBTables::PCD) + " SET " + col(DBTables::PCD, "DEFAULT_PRICE") + "='99' WHERE " +
                 col(DBTables::PCD, "ID") + "=101");
    dialogs.scriptResult(MessageButton::No);
    control<QPushButton>(*editor, "Button1")->click();
    ASSERT_EQ(boxes(MessageKind::Warning).size(), 1);
    EXPECT_EQ(boxes(MessageKind::Warning)[0].text, "Warnung!\n\nEs wurden bereits Preisklassen-Daten gefunden. \n"
                                                   "Sollen die Daten überschrieben werden?");
    EXPECT_THAT(nextYearColumn("DEFAULT_PRICE"), ElementsAre("99"));
    dialogs.scriptResult(MessageButton::Yes);
    control<QPushButton>(*editor, "Button1")->click();
    // Overwriting replaces row 101 with a new one. The id 102 also shows that the run answered
    // with No drew no id.
    EXPECT_THAT(nextYearColumn("ID"), ElementsAre("102"));
    EXPECT_THAT(nextYearColumn("DEFAULT_PRICE"), ElementsAre("80"));
}

TEST_P(PriceClassEditorData, CopyingAllReportsEachSeasonAndRefusesWhatItCannot)
{
    // "Hauptsaison" gets a namesake in 2026 while "Nachsaison" has none. Of the three copies two
    // therefore succeed with a box each and the third reports an error without stopping the
    // others.
    storeSeason(12, "Hauptsaison", civil(2026, 6, 1), civil(2026, 6, 30, 23, 59, 59), false);
    storeFullDetail(21, 1);
    storeFullDetail(22, 2);
    storeFullDetail(23, 3);
    auto editor = openEditor(3);
    control<QPushButton>(*editor, "Button2")->click();
    EXPECT_THAT(nextYearColumn("SAISON_IDX"), ElementsAre("11", "12"));
    EXPECT_EQ(boxes(MessageKind::Information).size(), 2);
    ASSERT_EQ(boxes(MessageKind::Error).size(), 1);
    EXPECT_EQ(boxes(MessageKind::Error)[0].text, "Keine passende Saison gefunden, Saison-Name ist nicht vorhanden.");
}

TEST_P(PriceClassEditorData, CopyWithoutIdOrSeasonOrForASpecialClassWritesNothing)
{
    storeFullDetail(21, 1);
    auto editor = openEditor(3);
    grid(*editor).setCurrentCell(0, 1);
    // Makes drawing a new id fail; the copy must then report it and leave the table alone.
    ids.failing = true;
    control<QPushButton>(*editor, "Button1")->click();
    EXPECT_TRUE(nextYearColumn("ID").isEmpty());
    ASSERT_EQ(boxes(MessageKind::Error).size(), 1);
    EXPECT_EQ(boxes(MessageKind::Error)[0].text, "Fehler, neuer Index für Tabelle PCD konnte nicht erstellt werden!");
    // Restored so that the checks below cannot pass merely because no id was available.
    ids.failing = false;

    // No season listed: nothing to copy from.
    editor->SpeedButton1Click();
    dialogs.clear();
    control<QPushButton>(*editor, "Button1")->click();
    control<QPushButton>(*editor, "Button2")->click();
    EXPECT_TRUE(dialogs.requests().isEmpty());

    storeClass(8, "Sonder", "X");
    storeFullDetail(24, 4);
    // storeFullDetail always files a detail under class 7, so it is moved to the special class
    // afterwards.
    sql->Execute("UPDATE " + table(DBTables::PCD) + " SET " + col(DBTables::PCD, "PRICECLASS_IDX") + "=8 WHERE " +
                 col(DBTables::PCD, "ID") + "=24");
    // A namesake for next year does exist, so the copy is refused because the class is special and
    // not because a season is missing.
    storeSeason(14, "X", civil(2026, 7, 10), civil(2026, 7, 20, 23, 59, 59), true);
    auto special = openEditor(4, 8, "Sonder");
    control<QPushButton>(*special, "Button2")->click();
    EXPECT_TRUE(nextYearColumn("ID").isEmpty());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(PriceClassEditorData, SecondEditorAsksBeforeOverwritingAndNeinWritesNothing)
{
    storeDetail(21, 1, "80");
    auto first = openEditor(3);
    // Both editors load before either one saves, so the second still holds the old state when the
    // first has stored its changes.
    auto second = openEditor(3);
    control<QLineEdit>(*first, "EFPC_DEFAULT_FLAT_PRICE")->setText("500");
    ASSERT_TRUE(first->saveAndClose());
    EXPECT_TRUE(dialogs.requests().isEmpty());

    control<QLineEdit>(*second, "EFPC_DEFAULT_FLAT_PRICE")->setText("600");
    typePrice(*second, 1, "70");
    dialogs.scriptResult(DiagButtons::Nein);
    // Declining stops the whole save: neither the flat price of 600 nor the typed 70 reaches the
    // database, and the editor does not close.
    EXPECT_FALSE(second->saveAndClose());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].comment, "...Datensatz geändert!");
    EXPECT_EQ(classColumn("DEFAULT_FLAT_PRICE"), "500");
    // The first save also created details for the two seasons that had none, with the price "0".
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("80", "0", "0"));

    // Base prices stored elsewhere count as well; Ja overwrites.
    auto third = openEditor(3);
    typePrice(*first, 1, "81");
    dialogs.scriptResult(DiagButtons::Ja);
    first->SpeedButton2Click();
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("81,00", "0", "0"));
    dialogs.clear();
    typePrice(*third, 1, "82");
    dialogs.scriptResult(DiagButtons::Ja);
    EXPECT_TRUE(third->saveAndClose());
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("82,00", "0", "0"));

    // Its own stores do not make an editor ask.
    dialogs.clear();
    // After a save the editor must compare with what it has just stored itself; otherwise this
    // second save would raise the question again.
    typePrice(*third, 2, "90");
    EXPECT_TRUE(third->saveAndClose());
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_P(PriceClassEditorData, DetailsChangedElsewhereAreOverwrittenOnlyAfterJa)
{
    storeFullDetail(21, 1);
    auto editor = openEditor(3);
    // Queues one visit to the details dialog. The value is captured by copy because the step runs
    // later, when openDetails shows the dialog.
    const auto answerDetails = [this](const QString &value) {
        runner.addStep([this, value](QDialog &dialog) {
            dialog.show();
            auto *frame = dialog.findChild<TPreisklassenEinstellungFrame *>();
            control<ValueListEditor>(*frame, "EFPCD_DEFAULT_DAY_VAL")->setStrings({"7=" + value});
            // Another workstation stores the same details meanwhile.
            sql->Execute("UPDATE " + table(DBTables::PCD) + " SET " + col(DBTables::PCD, "DEFAULT_TIMEBASED") + "='0'");
            static_cast<TSystemMainForm &>(dialog).Button1()->click();
            // Lets pending events run, so that the effect of the click is complete before the
            // result is read.
            QTest::qWait(0);
            return static_cast<TSystemMainForm &>(dialog).modalResult();
        });
    };
    answerDetails("60");
    dialogs.scriptResult(DiagButtons::Nein);
    editor->openDetails(1);
    // After Nein the day price stays at the 75 stored at the start, although 60 was entered.
    EXPECT_THAT(detailColumn("DEFAULT_DAY_VAL"), ElementsAre(keyValues({{"7", "75"}})));
    answerDetails("65");
    dialogs.scriptResult(DiagButtons::Ja);
    editor->openDetails(1);
    EXPECT_THAT(detailColumn("DEFAULT_DAY_VAL"), ElementsAre(keyValues({{"7", "65"}})));
}

TEST_P(PriceClassEditorData, OpenerHostsTheEditorAndItsOkStores)
{
    storeDetail(21, 1, "80");
    runner.addStep([this](QDialog &dialog) {
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Preisklasse bearbeiten");
        auto *editor = dialog.findChild<TPreisklassenBearbeiten *>();
        EXPECT_TRUE(editor);
        // Ends the step with a result, since the lines below need the editor.
        if (!editor)
            return 2;
        EXPECT_TRUE(control<QLineEdit>(*editor, "Edit1")->isReadOnly());
        EXPECT_EQ(control<QLineEdit>(*editor, "EFPC_ID")->text(), "7");
        // the first filling runs from a timer
        EXPECT_TRUE(QTest::qWaitFor([&] { return !grid(*editor).cell(4, 1).isEmpty(); }, 5000));
        EXPECT_EQ(grid(*editor).cell(4, 1), "80");
        typePrice(*editor, 1, "88");
        static_cast<TSystemMainForm &>(dialog).Button1()->click();
        QTest::qWait(0);
        return static_cast<TSystemMainForm &>(dialog).modalResult();
    });
    openPriceClassEditor({*sql, dictionary, ids, *globals},
                         {"Preisklasse bearbeiten", "Bearbeiten der Preisklasse \"Sommer\"",
                          "Hier können Sie Änderungen an der Preisklasse vornehmen.", "Sommer", 3, 7, true},
                         nullptr);
    // The checks inside the step count only if the dialog really opened; a step left over would
    // mean they never ran.
    EXPECT_EQ(runner.stepsLeft(), 0);
    // Ok stores a detail for each listed season, so the two without a price appear as "0".
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("88,00", "0", "0"));
}

// Enter in the season grid's price cell ends the cell's edit, not the editor: the price typed
// is kept and Ok stores it.
TEST_P(PriceClassEditorData, EnterInAPriceCellKeepsThePriceAndTheEditorOpen)
{
    runner.addStep([this](QDialog &dialog) {
        auto &host = static_cast<TSystemMainForm &>(dialog);
        host.show();
        // Typed keys go to the widget with the focus, which requires an active window.
        host.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        auto *editor = host.findChild<TPreisklassenBearbeiten *>();
        EXPECT_TRUE(editor);
        if (!editor)
            return 2;
        // One header row and the three normal seasons; the special season "X" is not listed for
        // this class.
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid(*editor).rowCount() == 4; }, 5000));
        grid(*editor).setCurrentCell(4, 1);
        typeAsPerson("85,5");
        pressAsPerson(Qt::Key_Return);
        // Gives a close triggered by the key time to happen before the host is checked.
        QTest::qWait(20);
        EXPECT_TRUE(host.isVisible());
        EXPECT_EQ(host.modalResult(), ModalResult::None);
        // Ending the edit formats the text with two decimals, so "85,5" becomes "85,50".
        EXPECT_EQ(grid(*editor).cell(4, 1), "85,50");
        host.Button1()->click();
        QTest::qWait(0);
        return host.modalResult();
    });
    openPriceClassEditor({*sql, dictionary, ids, *globals},
                         {"Preisklasse bearbeiten", "Bearbeiten der Preisklasse \"Sommer\"",
                          "Hier können Sie Änderungen an der Preisklasse vornehmen.", "Sommer", 3, 7, true},
                         nullptr);
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_THAT(detailColumn("DEFAULT_PRICE"), ElementsAre("85,50", "0", "0"));
}

TEST_P(PriceClassEditorData, BearbeitenOpensOnReleaseOverThePressedCell)
{
    auto editor = openEditor(3);
    // The grid is shown at a fixed size because the mouse positions and cell rectangles below
    // depend on the layout.
    editor->resize(720, 476);
    editor->show();
    StringGrid &nsa = grid(*editor);
    QWidget *viewport = nsa.viewport();
    const QPoint button1 = nsa.cellRect(5, 1).center();
    const QPoint button2 = nsa.cellRect(5, 2).center();

    QTest::mousePress(viewport, Qt::LeftButton, {}, button1);
    EXPECT_TRUE(editor->buttonPressed);
    // Pressed over row 1 and released over row 2: the press is forgotten and no dialog opens.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, button2);
    EXPECT_FALSE(editor->buttonPressed);
    EXPECT_TRUE(runner.dialogsRun().isEmpty());

    // Column 1 holds no button, so pressing there must not arm one.
    QTest::mousePress(viewport, Qt::LeftButton, {}, nsa.cellRect(1, 1).center());
    EXPECT_FALSE(editor->buttonPressed);
    QTest::mousePress(viewport, Qt::LeftButton, {}, button2);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, button2);
    EXPECT_THAT(runner.dialogsRun(), ElementsAre("TSystemMainForm"));

    // The price cell gets the in-place edit laid exactly over it.
    editor->NSASelectCell(4, 2);
    auto *edit = control<QLineEdit>(*editor, "GPEdit");
    EXPECT_FALSE(edit->isHidden());
    // The edit is positioned in the coordinates the grid itself is placed in, whereas cellRect
    // counts from the viewport. The offsets of grid and viewport are therefore added.
    EXPECT_EQ(edit->geometry().topLeft(),
              nsa.geometry().topLeft() + viewport->geometry().topLeft() + nsa.cellRect(4, 2).topLeft());
    EXPECT_EQ(edit->size(), nsa.cellRect(4, 2).size());
    edit->setText("55");
    // The cell follows the edit while it is being typed in, without waiting for the exit.
    EXPECT_EQ(nsa.cell(4, 2), "55");
    editor->NSASelectCell(1, 3);
    // Selecting a cell outside the price column leaves the edited row as it was.
    EXPECT_EQ(editor->editRow, 2);
}

// Prices typed into the editor, priced by the engine for the stay of 27.06. to 04.07.2025 with
// four adults, a child and a baby (the baby is not counted):
// 4 days of the base price 80,00 = 320,00; 3 days at the day price for 7 days, 95,00 = 285,00;
// 7 days × 1 traveller beyond four × 7,50 = 52,50; sum 657,50; discount 10 % for a stay longer
// than 5 days = 65,75; rent 591,75 (net at 19 %: 497,27, VAT 94,48).
TEST_P(PriceClassEditorData, PricesTypedInTheEditorAreWhatTheEngineCharges)
{
    // The fixture's seasons and its class make room for the example's own: class 7 exists already,
    // and the example needs the year split at its own boundary.
    sql->Execute("DELETE FROM " + table(DBTables::SA));
    sql->Execute("DELETE FROM " + table(DBTables::PC));
    // The first season ends one second before the second begins, so each day of the stay falls
    // into exactly one season.
    storeSeason(1, "Vorsaison", FirstHalf2025, SecondHalf2025 - 1, false);
    storeSeason(2, "Hauptsaison", SecondHalf2025, EndOf2025, false);
    storeClass(PriceClassId, "Sommer");

    auto editor = openEditor(3, PriceClassId);
    typePrice(*editor, 1, "80,00");
    control<RadioGroup>(*editor, "EFPC_PRICECLASS_TYPE")->setItemIndex(0);
    control<QCheckBox>(*editor, "EFPC_ADDCHARGE_OCCUP_USE_FROM")->setChecked(true);
    control<QLineEdit>(*editor, "EFPC_ADDCHARGE_OCCUP_FROM")->setText("4");
    control<QLineEdit>(*editor, "EFPC_ADDCHARGE_OCCUP_FROM_VAL")->setText("7,50");
    // The stay lasts 7 days. That is longer than 5 but not longer than 7, so 10 % applies and the
    // 15 % step does not: 657,50 gives 65,75.
    control<ValueListEditor>(*editor, "EFPC_DISCOUNT_STAY_VAL")->setStrings({"5=10", "7=15"});
    control<RadioGroup>(*editor, "EFPC_DISCOUNT_STAY_CALC")->setItemIndex(3);
    runner.addStep([](QDialog &dialog) {
        dialog.show();
        auto *frame = dialog.findChild<TPreisklassenEinstellungFrame *>();
        control<QCheckBox>(*frame, "EFPCD_DEFAULT_TIMEBASED")->setChecked(true);
        // For 7 days the second entry applies: 3 days at 95,00 give 285,00, where the first entry
        // would have given 330,00.
        control<ValueListEditor>(*frame, "EFPCD_DEFAULT_DAY_VAL")->setStrings({"1=110,00", "7=95,00"});
        static_cast<TSystemMainForm &>(dialog).Button1()->click();
        QTest::qWait(0);
        return static_cast<TSystemMainForm &>(dialog).modalResult();
    });
    // Row 2 is "Hauptsaison", the season that covers the last 3 days of the stay.
    editor->openDetails(2);
    // The calculation below gets its prices from the database, so without a completed save there
    // is nothing to compare.
    ASSERT_TRUE(editor->saveAndClose());

    PriceClassLoader loader(*sql, *globals, dictionary);
    FieldMap booking = exampleBooking();
    PriceClassCalc{loader, &booking, 0};
    for (const auto &[key, value] : exampleTotals())
        EXPECT_EQ(booking[key], value) << key.toStdString();
    // Names the rent as a literal, so the worked sum above is checked even if the shared example
    // totals change.
    EXPECT_EQ(booking["RENT_VAL"], "591,75");
}

} // namespace

// Runs the suite once per database engine; the plain tests of a parameterised suite need this to
// run at all.
BRELVO_INSTANTIATE_ENGINE_TESTS(PriceClassEditorData);
