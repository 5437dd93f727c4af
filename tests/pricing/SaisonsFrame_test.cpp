/*
 * Drives the season editor through its buttons, menu and input fields and compares three things
 * after each step: the rows shown, the rows stored and the dialogs requested. The list may differ
 * from the tables, because showing a year stretches its normal seasons over the whole year in
 * memory while only certain actions save that. Many tests therefore store a season that ends too
 * early and read its end_val later to tell whether a save took place. Dialog answers and modal
 * steps have to be queued before the action that opens the dialog.
 */
#include "pricing/SeasonEditorTest.h"

#include "db/Saison.h"
#include "pricing/SaisonsFrame.h"
#include "widgets/DropDownComboBox.h"
#include "widgets/KxXPImageButton.h"
#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/ModalResult.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Also used on the popup menu to find its actions, since any QObject can be the owner. A missing
// name is reported, then null is returned.
template <typename T>
T *control(QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// One row of the list: caption, name, start and end as shown.
QStringList rowTexts(QTreeWidget &list, int row)
{
    // The row must exist: topLevelItem gives null outside the list, and the next line dereferences
    // it.
    QTreeWidgetItem *item = list.topLevelItem(row);
    return {item->text(0), item->text(1), item->text(2), item->text(3)};
}

// Reads the widget and not the frame's season data, so it shows what a user would see. The spacer
// counts as a row, which keeps these positions equal to the ones selectRow takes.
QList<QStringList> listed(TSaisonsFrame &frame)
{
    auto *list = control<QTreeWidget>(frame, "Sa");
    QList<QStringList> rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        rows << rowTexts(*list, row);
    return rows;
}

// With the seasons of storeYear, rows 0 and 1 are the normal ones, row 2 is the spacer and row 3
// is "Ostern".
void selectRow(TSaisonsFrame &frame, int row)
{
    auto *list = control<QTreeWidget>(frame, "Sa");
    list->setCurrentItem(list->topLevelItem(row));
}

// Triggers the action without opening the menu. The commands used here work on the current row, so
// selectRow comes first.
void runCommand(TSaisonsFrame &frame, const char *action)
{
    control<QAction>(*frame.PopupMenu(), action)->trigger();
}

// Sets the texts directly and so bypasses the key handling of the fields; this is how a month of
// "x" can reach the check behind the button. The end of the season is not entered.
void enterSeason(TSaisonsFrame &frame, const QString &name, const QString &day, const QString &month)
{
    control<QLineEdit>(frame, "EDSaisonName")->setText(name);
    control<QLineEdit>(frame, "EDStartD")->setText(day);
    control<QLineEdit>(frame, "EDStartM")->setText(month);
    control<QPushButton>(frame, "Button1")->click();
}

// Tests name the stored seasons by their ids 1 to 4 and by their list rows, so changing this data
// shifts the expectations of nearly every test below.
class SeasonFrame : public SeasonEditorTest {
protected:
    // Stored in year 2025: two normal seasons (the second's end short of the year's) and a special one;
    // one normal season in 2024.
    void storeYear()
    {
        // "Sommer" stops on 30.09. and leaves the rest of 2025 uncovered. Once the editor saves
        // the year, its stored end becomes 31.12. 23:59:59, which the tests use as proof of a
        // save.
        storeSeason(1, "Haupt", civil(2025, 1, 1), civil(2025, 5, 31, 23, 59, 59), false);
        storeSeason(2, "Sommer", civil(2025, 6, 1), civil(2025, 9, 30, 23, 59, 59), false);
        storeSeason(3, "Ostern", civil(2025, 4, 18), civil(2025, 4, 21, 23, 59, 59), true);
        storeSeason(4, "Alt", civil(2024, 1, 1), civil(2024, 12, 31, 23, 59, 59), false);
    }

    // Normal and special seasons come mixed, by start: for 2025 that is "Haupt", "Ostern",
    // "Sommer".
    QStringList storedSeasons(int year)
    {
        return column(QStringLiteral("SELECT saisonname FROM sa WHERE year_val='%1' ORDER BY start_val").arg(year));
    }
};

// Walks from 2025 to 2026, back to 2024, on to 2027 and home again, covering a year with both
// kinds of season, with special ones only, with normal ones only and with none.
TEST_P(SeasonFrame, ListsNormalSeasonsThenASpacerThenSpecialSeasons)
{
    storeYear();
    storeSeason(5, "Pfingsten", civil(2026, 5, 24), civil(2026, 5, 25, 23, 59, 59), true);
    TSaisonsFrame frame(*sql, dictionary, *net);

    EXPECT_EQ(control<QToolButton>(frame, "SpeedButton3")->text(), "2025");
    EXPECT_THAT(listed(frame), ElementsAre(QStringList{"Saison 1", "Haupt", "01.01.2025", "31.05.2025"},
                                           QStringList{"Saison 2", "Sommer", "01.06.2025", "31.12.2025"},
                                           QStringList{"<--spacer-->", "", "", ""},
                                           QStringList{"Special Saison 1", "Ostern", "18.04.2025", "21.04.2025"}));
    // The index equals the number of normal seasons. In 2026 it is 0 and no spacer row is shown,
    // because there is no normal season to separate.
    EXPECT_EQ(frame.spacerIndex(), 2);

    control<QToolButton>(frame, "SpeedButton2")->click();
    EXPECT_THAT(listed(frame), ElementsAre(QStringList{"Special Saison 1", "Pfingsten", "24.05.2026", "25.05.2026"}));
    EXPECT_EQ(frame.spacerIndex(), 0);
    // Two steps back from 2026 lead to 2024, where the spacer follows the only season although no
    // special one comes after it.
    control<QToolButton>(frame, "SpeedButton1")->click();
    control<QToolButton>(frame, "SpeedButton1")->click();
    EXPECT_THAT(listed(frame), ElementsAre(QStringList{"Saison 1", "Alt", "01.01.2024", "31.12.2024"},
                                           QStringList{"<--spacer-->", "", "", ""}));
    // Three steps on from 2024 reach 2027, which has no seasons and so not even a spacer.
    control<QToolButton>(frame, "SpeedButton2")->click();
    control<QToolButton>(frame, "SpeedButton2")->click();
    control<QToolButton>(frame, "SpeedButton2")->click();
    EXPECT_THAT(listed(frame), IsEmpty());
    control<QToolButton>(frame, "SpeedButton3")->click();
    EXPECT_EQ(control<QToolButton>(frame, "SpeedButton3")->text(), "2025");
    // "Sommer" was listed with an end of 31.12., yet no stored row has that end: the stretching
    // stayed in memory.
    EXPECT_THAT(column("SELECT COUNT(*) FROM sa WHERE end_val=" + QString::number(civil(2025, 12, 31, 23, 59, 59))),
                ElementsAre("0"))
        << "year buttons save nothing";
}

// The first normal season of a year is pulled back to 1 January and the last one runs to 31
// December. A single season is both, so the entered 01.03. is stored as 01.01. to 31.12.
TEST_P(SeasonFrame, OneMarchAddedToAnEmptyYearCoversTheWholeYear)
{
    TSaisonsFrame frame(*sql, dictionary, *net);
    enterSeason(frame, "Haupt", "01", "03");

    EXPECT_THAT(messageTexts(), IsEmpty());
    EXPECT_THAT(column("SELECT start_val FROM sa"), ElementsAre(QString::number(civil(2025, 1, 1))));
    EXPECT_THAT(column("SELECT end_val FROM sa"), ElementsAre(QString::number(civil(2025, 12, 31, 23, 59, 59))));
    EXPECT_THAT(column("SELECT saison_id FROM sa"), ElementsAre("101"));
    // A successful add clears the name and puts the month back to "01", ready for the next entry.
    EXPECT_EQ(control<QLineEdit>(frame, "EDSaisonName")->text(), "");
    EXPECT_EQ(control<QLineEdit>(frame, "EDStartM")->text(), "01");
    EXPECT_THAT(listed(frame), ElementsAre(QStringList{"Saison 1", "Haupt", "01.01.2025", "31.12.2025"},
                                           QStringList{"<--spacer-->", "", "", ""}));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

// Each row has one fault and is otherwise valid, so the message shows which check refused it.
// "Ostern" is a special season, so names are compared across both kinds, and 01.06. is the start
// of "Sommer".
TEST_P(SeasonFrame, AddRefusesBadDatesEmptyAndTakenNamesAndTakenStarts)
{
    storeYear();
    struct Case {
        const char *name;
        const char *day;
        const char *month;
        const char *message;
    };
    const Case cases[] = {
        {"Neu", "31", "02", "Das eingegebene Datum ist fehlerhaft, bitte überprüfen Sie ihre Eingabe!"},
        {"Neu", "", "03", "Das eingegebene Datum ist fehlerhaft, bitte überprüfen Sie ihre Eingabe!"},
        {"Neu", "01", "x", "Das eingegebene Datum ist fehlerhaft, bitte überprüfen Sie ihre Eingabe!"},
        {"", "01", "03", "Sie haben keinen Saisonnamen angegeben."},
        {"Ostern", "01", "03", "Sie verwenden bereits den eingegebenen Saisonnamen!"},
        {"Neu", "01", "06", "Sie verwenden bereits das eingegebe Startdatum!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + c.name + " " + c.day + "." + c.month);
        dialogs.clear();
        // A new frame per row keeps the input of the row before from having any effect.
        TSaisonsFrame frame(*sql, dictionary, *net);
        enterSeason(frame, c.name, c.day, c.month);
        ASSERT_EQ(dialogs.requests().size(), 1);
        EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Warning);
        EXPECT_EQ(dialogs.requests()[0].text, c.message);
        // The count of 3 includes the special season and leaves out "Alt" from 2024. Memory and
        // table are both compared, so a season added to only one of them would be noticed.
        EXPECT_EQ(frame.seasons().countInYear(2025), 3);
        EXPECT_THAT(storedSeasons(2025), ElementsAre("Haupt", "Ostern", "Sommer"));
    }
}

// The name is refused while the input is open, which asks again with it (then cancelled).
TEST_P(SeasonFrame, RenameToItsOwnNameIsRefusedInTheOpenInputAndStillSaves)
{
    storeYear();
    TSaisonsFrame frame(*sql, dictionary, *net);
    // Showing the year through the arrows closes the gap in memory; the rename's save stores it.
    control<QToolButton>(frame, "SpeedButton2")->click();
    control<QToolButton>(frame, "SpeedButton1")->click();
    selectRow(frame, 1);
    // Just one answer is scripted. It serves the first input; the second, opened after the
    // refusal, finds none and ends the rename.
    dialogs.scriptText("Sommer");
    runCommand(frame, "Umbenennen1");

    // The three requests are the input, the refusal and the input again, filled with the name just
    // refused.
    ASSERT_EQ(dialogs.requests().size(), 3);
    EXPECT_EQ(dialogs.requests()[0].type, DialogRequest::Type::SimpleInput);
    EXPECT_EQ(dialogs.requests()[0].header, "Saison umbenennen...");
    EXPECT_EQ(dialogs.requests()[0].text, "Sommer");
    EXPECT_EQ(dialogs.requests()[1].header, "Fehler");
    EXPECT_EQ(dialogs.requests()[1].comment, "Name vorhanden");
    EXPECT_EQ(dialogs.requests()[1].text, "Sie haben bereits eine Saison mit diesem Namen!");
    EXPECT_EQ(dialogs.requests()[1].icon, 3);
    EXPECT_EQ(dialogs.requests()[2].type, DialogRequest::Type::SimpleInput);
    EXPECT_EQ(dialogs.requests()[2].text, "Sommer");
    // The name did not change, but the end moved from 30.09. to 31.12., so the year was saved all
    // the same.
    EXPECT_THAT(column("SELECT end_val FROM sa WHERE saison_id=2"),
                ElementsAre(QString::number(civil(2025, 12, 31, 23, 59, 59))));

    dialogs.clear();
    // Row 3 lies behind the spacer, so this also checks that a list row is matched to the right
    // special season.
    selectRow(frame, 3);
    dialogs.scriptText("Ostersonntag");
    runCommand(frame, "Umbenennen1");
    EXPECT_THAT(column("SELECT saisonname FROM sa WHERE saison_id=3"), ElementsAre("Ostersonntag"));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

TEST_P(SeasonFrame, ARefusedCopyStillSavesTheNextYear)
{
    storeYear();
    // Has two uses: its name makes the copy of "Haupt" into 2026 fail, and its early end on 31.03.
    // shows whether 2026 was saved.
    storeSeason(6, "Haupt", civil(2026, 1, 1), civil(2026, 3, 31, 23, 59, 59), false);
    TSaisonsFrame frame(*sql, dictionary, *net);
    // Visiting 2026 stretches its season to 31.12. in memory; without this step the save would
    // have nothing new to store.
    control<QToolButton>(frame, "SpeedButton2")->click();
    control<QToolButton>(frame, "SpeedButton1")->click();
    selectRow(frame, 0);
    runCommand(frame, "Jahrvor1");

    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Error);
    EXPECT_TRUE(dialogs.requests()[0].text.startsWith(
        "Saison konnte aus folgenden möglichen Gründen nicht kopiert werden:\n- Saison existiert bereits\n"));
    // The copy was refused, yet the target year was written with the stretched end.
    EXPECT_THAT(column("SELECT end_val FROM sa WHERE saison_id=6"),
                ElementsAre(QString::number(civil(2026, 12, 31, 23, 59, 59))));
    EXPECT_EQ(control<QToolButton>(frame, "SpeedButton3")->text(), "2025");

    dialogs.clear();
    // "Sommer" is free in 2026 in both name and start, so the same command now succeeds without a
    // dialog.
    selectRow(frame, 1);
    runCommand(frame, "Jahrvor1");
    EXPECT_THAT(messageTexts(), IsEmpty());
    EXPECT_THAT(storedSeasons(2026), ElementsAre("Haupt", "Sommer"));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

// One frame serves all rows, so their order matters: "NORD-SEE_2" is refused only because the row
// before stored "Nord-See_2". That case and "standard" show that names are compared without regard
// to upper and lower case.
TEST_P(SeasonFrame, NewGroupNamesAreCheckedAndAStoredGroupIsChosen)
{
    struct Case {
        const char *name;
        bool failingCounter;
        const char *message; // empty when stored
    };
    const Case cases[] = {
        {"", false, "Name wurde nicht eingetragen"},
        {"Kühn", false, "Unerlaubte Zeichen im Namen, nur a-z,A-Z,0-9,-,_ erlaubt"},
        {"Nord See", false, "Unerlaubte Zeichen im Namen, nur a-z,A-Z,0-9,-,_ erlaubt"},
        {"standard", false, "Gruppe existiert bereits"},
        {"Ostsee", true, "Fehler, neuer Index für Tabelle SG konnte nicht erstellt werden!"},
        {"Nord-See_2", false, ""},
        {"NORD-SEE_2", false, "Gruppe existiert bereits"},
    };
    TSaisonsFrame frame(*sql, dictionary, *net);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // Set anew for every row, so the failure meant for "Ostsee" does not carry over to the
        // next name.
        ids.failing = c.failingCounter;
        // Queued before the click below, which opens the dialog and returns only when it is
        // closed. The step runs within that click, so holding the row by reference is fine.
        runner.addStep([&c](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), "TSeasonGroupNew");
            EXPECT_EQ(dialog.windowTitle(), "Neue Saisongruppe erstellen");
            control<LabeledEdit>(dialog, "edtGroupName")->setText(QString::fromUtf8(c.name));
            control<TKxXPImageButton>(dialog, "Button4")->click();
            // The result is read right after the click: None means the dialog would stay open, Ok
            // that the name was taken.
            EXPECT_EQ(static_cast<ModalDialog &>(dialog).modalResult(),
                      *c.message ? ModalResult::None : ModalResult::Ok)
                << "a refused name keeps the dialog open";
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        control<QPushButton>(frame, "sgBtnNew")->click();
        if (*c.message) {
            ASSERT_EQ(dialogs.requests().size(), 1);
            EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Error);
            EXPECT_EQ(dialogs.requests()[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_THAT(messageTexts(), IsEmpty());
            EXPECT_EQ(control<QComboBox>(frame, "sgCombo")->currentText(), QString::fromUtf8(c.name));
            EXPECT_EQ(frame.getGroupName(), QString::fromUtf8(c.name));
            EXPECT_THAT(listed(frame), IsEmpty()) << "the new group has no season yet";
        }
    }
    // Only the accepted name has a row, so neither a refused name nor the failed counter left
    // anything behind.
    EXPECT_THAT(column("SELECT name FROM sg"), ElementsAre("Nord-See_2"));
    auto *groups = control<QComboBox>(frame, "sgCombo");
    // Two entries against one stored row: "Standard" is offered without a row in sg.
    EXPECT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->itemText(1), "Nord-See_2");
    EXPECT_EQ(groups->currentText(), "Nord-See_2");
}

TEST_P(SeasonFrame, ChoosingAGroupLoadsItsSeasonsAndOpeningTheListSavesTheShownYear)
{
    storeYear();
    insertRow(DBTables::SG, {"N:idx", "name"}, {"7", "Ostsee"});
    // Belongs to group 7 through sgroup_idx and ends on 01.03., so it can show whether its year
    // was stretched or saved.
    insertRow(DBTables::SA,
              {"N:saison_id", "saisonname", "N:start_val", "N:end_val", "isspecial", "year_val", "N:sgroup_idx"},
              {"8", "Strand", QString::number(civil(2025, 1, 1)), QString::number(civil(2025, 3, 1)), "0", "2025",
               "7"});
    TSaisonsFrame frame(*sql, dictionary, *net);
    auto *groups = control<DropDownComboBox>(frame, "sgCombo");
    // Going to 2026 and back stretches "Sommer" in memory, which gives the save below something to
    // write.
    control<QToolButton>(frame, "SpeedButton2")->click();
    control<QToolButton>(frame, "SpeedButton1")->click();
    // The handlers are called directly, so no popup has to be opened. Opening the list is the
    // moment to save, while the old group is still the current one.
    frame.sgComboDropDown();
    EXPECT_THAT(column("SELECT end_val FROM sa WHERE saison_id=2"),
                ElementsAre(QString::number(civil(2025, 12, 31, 23, 59, 59))));

    groups->setCurrentIndex(1);
    frame.sgComboChange();
    EXPECT_EQ(frame.getGroupName(), "Ostsee");
    EXPECT_THAT(listed(frame), ElementsAre(QStringList{"Saison 1", "Strand", "01.01.2025", "31.12.2025"},
                                           QStringList{"<--spacer-->", "", "", ""}));
    // The list shows "Strand" up to 31.12. while its row still ends on 01.03., so loading a group
    // stretches in memory only.
    EXPECT_THAT(column("SELECT end_val FROM sa WHERE saison_id=8"), ElementsAre(QString::number(civil(2025, 3, 1))))
        << "a group change saves nothing";
}

// Deleting special season "Ostern" 2025: its details go, and a special price class only once it
// has no detail row left.
TEST_P(SeasonFrame, DeletingASpecialSeasonKeepsClassesThatStillPriceOtherSeasons)
{
    storeYear();
    // Same name in another year. It must survive the deletion, and it is what keeps class 11 in
    // use.
    storeSeason(5, "Ostern", civil(2026, 4, 3), civil(2026, 4, 6, 23, 59, 59), true);
    const auto priceClass = [this](const char *id, const char *name, const char *special) {
        insertRow(DBTables::PC, {"N:priceclass_id", "name", "special"}, {id, name, special});
    };
    priceClass("10", "Osterspezial", "1");
    priceClass("11", "Osterpreis", "1");
    priceClass("12", "Normalpreis", "0");
    const auto detail = [this](const char *id, const char *season, const char *priceClassId) {
        insertRow(DBTables::PCD, {"N:priceclass_details_id", "N:saison_idx", "N:priceclass_idx"},
                  {id, season, priceClassId});
    };
    // Deleting season 3 removes details 100, 101 and 103. Class 10 then has none left and goes;
    // class 11 still has 102 on season 5; class 12 is not special and keeps 104.
    detail("100", "3", "10");
    detail("101", "3", "11");
    detail("102", "5", "11");
    detail("103", "3", "12"); // copied onto the special season
    detail("104", "1", "12");
    TSaisonsFrame frame(*sql, dictionary, *net);
    selectRow(frame, 3);
    runCommand(frame, "Lschen1");

    EXPECT_THAT(column("SELECT priceclass_id FROM pc ORDER BY priceclass_id"), ElementsAre("11", "12"));
    EXPECT_THAT(column("SELECT priceclass_details_id FROM pcd ORDER BY priceclass_details_id"),
                ElementsAre("102", "104"));
    // Season 5 is still there, so the deletion does not go by name.
    EXPECT_THAT(column("SELECT saison_id FROM sa ORDER BY saison_id"), ElementsAre("1", "2", "4", "5"));
    EXPECT_THAT(listed(frame), ElementsAre(QStringList{"Saison 1", "Haupt", "01.01.2025", "31.05.2025"},
                                           QStringList{"Saison 2", "Sommer", "01.06.2025", "31.12.2025"},
                                           QStringList{"<--spacer-->", "", "", ""}));

    // A normal season goes alone; its details stay, unused.
    selectRow(frame, 0);
    runCommand(frame, "Lschen1");
    // Detail 104 still points to season 1, which no longer exists; only deleting a special season
    // cleans up its details.
    EXPECT_THAT(column("SELECT saison_id FROM sa ORDER BY saison_id"), ElementsAre("2", "4", "5"));
    EXPECT_THAT(column("SELECT priceclass_details_id FROM pcd ORDER BY priceclass_details_id"),
                ElementsAre("102", "104"));
    // "Sommer" is now the first normal season of the year, so its start moves from 01.06. to
    // 01.01., and this time the change is stored.
    EXPECT_THAT(column("SELECT start_val FROM sa WHERE saison_id=2"), ElementsAre(QString::number(civil(2025, 1, 1))));
    EXPECT_THAT(errors.tags(), IsEmpty());
}

// Both editors load the same state, then save one after the other, so the second works on seasons
// that have changed since.
TEST_P(SeasonFrame, TheSecondOfTwoEditorsOnOneGroupIsRefusedAndReloads)
{
    storeSeason(1, "Haupt", civil(2025, 1, 1), civil(2025, 5, 31, 23, 59, 59), false);
    storeSeason(2, "Sommer", civil(2025, 6, 1), civil(2025, 12, 31, 23, 59, 59), false);
    // The second editor gets a connection, an error recorder and a workstation id of its own, as
    // if it ran on another computer.
    std::unique_ptr<KxSQL> otherSql = connection->connect();
    ASSERT_TRUE(otherSql);
    otherSql->setUseAddSlashes(true);
    ErrorRecorder otherErrors;
    otherErrors.attachTo(*otherSql);
    std::unique_ptr<NetControl> otherNet = workstation(QStringLiteral("B0000000000000000000000000000002"));
    // Both frames must exist before the first change; a second one created later would load
    // "Herbst" and have no conflict.
    TSaisonsFrame first(*sql, dictionary, *net);
    TSaisonsFrame second(*otherSql, dictionary, *otherNet);

    enterSeason(first, "Herbst", "01", "10");
    EXPECT_THAT(messageTexts(), IsEmpty());
    enterSeason(second, "Winter", "01", "11");

    // One request in total: the first editor's add was silent, so this belongs to the second.
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &refusal = dialogs.requests()[0];
    EXPECT_EQ(refusal.type, DialogRequest::Type::ShowDiag);
    EXPECT_EQ(refusal.title, "Brelvo Vurizizara");
    EXPECT_EQ(refusal.header, "Speichern");
    EXPECT_EQ(refusal.comment, "...Saisons geändert!");
    EXPECT_EQ(refusal.text, "Die Saisons dieses Jahres wurden inzwischen an einem anderen Arbeitsplatz geändert. Sie "
                            "werden neu geladen; bitte wiederholen Sie Ihre Änderung.");
    EXPECT_EQ(refusal.icon, 0);
    EXPECT_EQ(refusal.buttons, 4);
    // "Winter" was not stored, and "Herbst" from the first editor is intact.
    EXPECT_THAT(column("SELECT saisonname FROM sa ORDER BY start_val"), ElementsAre("Haupt", "Sommer", "Herbst"));
    // "Herbst" starts on 01.10., so the season before it was cut to end one second earlier, on
    // 30.09. at 23:59:59.
    EXPECT_THAT(column("SELECT end_val FROM sa WHERE saison_id=2"),
                ElementsAre(QString::number(civil(2025, 9, 30, 23, 59, 59))));
    EXPECT_THAT(listed(second), ElementsAre(QStringList{"Saison 1", "Haupt", "01.01.2025", "31.05.2025"},
                                            QStringList{"Saison 2", "Sommer", "01.06.2025", "30.09.2025"},
                                            QStringList{"Saison 3", "Herbst", "01.10.2025", "31.12.2025"},
                                            QStringList{"<--spacer-->", "", "", ""}));

    // Reloaded, the second editor's next change goes through.
    dialogs.clear();
    // The same entry again. The reload brought in "Herbst", so the second editor now builds on the
    // current state and its save is accepted.
    enterSeason(second, "Winter", "01", "11");
    EXPECT_THAT(messageTexts(), IsEmpty());
    EXPECT_THAT(column("SELECT saisonname FROM sa ORDER BY start_val"),
                ElementsAre("Haupt", "Sommer", "Herbst", "Winter"));
    // Both recorders stay empty, so the refusal came as a message to the user and not as a
    // recorded SQL error.
    EXPECT_THAT(errors.tags(), IsEmpty());
    EXPECT_THAT(otherErrors.tags(), IsEmpty());
}

// Uses the general macro without naming an engine, unlike the variant that takes a single one.
BRELVO_INSTANTIATE_ENGINE_TESTS(SeasonFrame);

} // namespace
