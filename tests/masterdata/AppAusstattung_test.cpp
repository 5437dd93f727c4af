/*
 * Checks the equipment list frame against the EN table, with the list widget as a working copy:
 * opening reads the table, adding, editing and deleting touch only the list, and save() replaces
 * the table's rows with what the list shows, under newly drawn ids. A test seeds rows with
 * store(), opens a frame and compares listed() with rows(). Dialog answers and message results are
 * queued, so they have to be scripted before the click that needs them.
 */
#include "CataloguesTest.h"

#include "dialogs/SystemMainForm.h"
#include "masterdata/AddAusstattung.h"
#include "masterdata/AppAusstattung.h"
#include "widgets/ModalResult.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>
#include <optional>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// This order fixes the indexes used below: 1 is the name, 3 the flag.
const QStringList EquipmentColumns = {"ID", "NAME", "DESCRIPTION", "ACTIVE"};

class Equipment : public CataloguesTest {
protected:
    // An active of nullopt leaves the column out of the insert, which is not the same as storing
    // an empty string; the test of the flags needs both.
    void store(int id, const QString &name, const QString &description, const std::optional<QString> &active)
    {
        Columns columns{{"N:ID", QString::number(id)}, {"NAME", name}, {"DESCRIPTION", description}};
        if (active)
            columns << std::pair(QStringLiteral("ACTIVE"), *active);
        insertRow(DBTables::EN, columns);
    }

    // The frame works with the fixture's id counter itself, so setting ids.failFromDraw after
    // opening still takes effect.
    std::unique_ptr<TAppAusstattung> open(bool askBeforeDelete = false)
    {
        return std::make_unique<TAppAusstattung>(*mainSql, DBAdapter::getInstance(), ids, askBeforeDelete);
    }

    static QTreeWidget &list(TAppAusstattung &frame) { return *control<QTreeWidget>(frame, "AusstattungListe"); }

    // Caption, description and tick of every listed row.
    static QList<QStringList> listed(TAppAusstattung &frame)
    {
        QList<QStringList> shown;
        QTreeWidget &rows = list(frame);
        for (int row = 0; row < rows.topLevelItemCount(); ++row) {
            const QTreeWidgetItem *item = rows.topLevelItem(row);
            shown << QStringList{item->text(0), item->text(1),
                                 item->checkState(0) == Qt::Checked ? QStringLiteral("x") : QStringLiteral("-")};
        }
        return shown;
    }

    // The row is the position in the list as shown, which need not be the order of the store()
    // calls.
    static void select(TAppAusstattung &frame, int row) { list(frame).setCurrentItem(list(frame).topLevelItem(row)); }

    // The user fills the dialog and presses its button.
    void answerDialog(const QString &name, const QString &description)
    {
        // The step runs when a later click opens the dialog, after this method has returned, hence
        // the captures by value. Ok is returned directly, without a click on a button, so a check
        // tied to that click would not run here.
        runner.addStep([name, description](QDialog &dialog) {
            control<QLineEdit>(dialog, "AusstattungEdit")->setText(name);
            control<QLineEdit>(dialog, "BeschreibungEdit")->setText(description);
            return ModalResult::Ok;
        });
    }
};

TEST_P(Equipment, OpeningAndSavingWritesTheSameEntriesInTheSameOrderWithNewIds)
{
    store(7, "Sauna", "finnisch", "1");
    store(3, "Balkon", "Südseite", "0");
    store(9, "Kamin", "", "1");
    auto frame = open();
    const QList<QStringList> shown = listed(*frame);
    // Without this an empty list would match an empty table and the test would pass with nothing
    // checked.
    ASSERT_EQ(shown.size(), 3);

    frame->save();

    QList<QStringList> expected;
    // Expected rows follow the shown order, not that of store(): row 0 becomes id 101 and row 2 id
    // 103, while the old ids 7, 3 and 9 are gone. A tick goes back to "1", its absence to "0".
    for (int row = 0; row < shown.size(); ++row)
        expected << QStringList{QString::number(101 + row), shown[row][0], shown[row][1],
                                shown[row][2] == "x" ? QStringLiteral("1") : QStringLiteral("0")};
    EXPECT_EQ(rows(DBTables::EN, EquipmentColumns), expected);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

TEST_P(Equipment, AnEmptyTableShowsAnEmptyListAndSavingItLeavesTheTableEmpty)
{
    auto frame = open();
    EXPECT_THAT(listed(*frame), IsEmpty());
    frame->save();
    EXPECT_THAT(rows(DBTables::EN, EquipmentColumns), IsEmpty());
}

TEST_P(Equipment, ChangesDroppedByCancellingTheHostLeaveTheTable)
{
    store(1, "Sauna", "finnisch", "1");
    store(2, "Balkon", "", "1");
    const QList<QStringList> before = rows(DBTables::EN, EquipmentColumns);
    {
        // The frame lives only in this block and is destroyed without save(), which is what
        // cancelling amounts to here.
        auto frame = open();
        answerDialog("Garten", "groß");
        frame->Hinzufgen1Click();
        select(*frame, 0);
        answerDialog("Dampfsauna", "");
        frame->Bearbeiten1Click();
        select(*frame, 1);
        frame->Lschen1Click();
        EXPECT_EQ(listed(*frame).size(), 2);
    }
    EXPECT_EQ(rows(DBTables::EN, EquipmentColumns), before);
}

TEST_P(Equipment, TwoEntriesOfOneNameAreBothKept)
{
    auto frame = open();
    answerDialog("Balkon", "Nord");
    frame->Hinzufgen1Click();
    answerDialog("Balkon", "Süd");
    frame->Hinzufgen1Click();
    frame->save();
    EXPECT_THAT(rows(DBTables::EN, EquipmentColumns),
                ElementsAre(QStringList{"101", "Balkon", "Nord", "1"}, QStringList{"102", "Balkon", "Süd", "1"}));
}

TEST_P(Equipment, OnlyAStoredOneIsTickedAndEveryOtherFlagIsSavedAsZero)
{
    store(1, "Eins", "", "1");
    store(2, "Null", "", "0");
    store(3, "Leer", "", "");
    store(4, "Ohne", "", std::nullopt);
    auto frame = open();
    QStringList ticks;
    for (const QStringList &row : listed(*frame))
        ticks << row[0] + u'=' + row[2];
    EXPECT_THAT(ticks, ::testing::UnorderedElementsAre("Eins=x", "Null=-", "Leer=-", "Ohne=-"));

    // The empty and the left-out flag both turn into "0", so after a save the two can no longer be
    // told apart.
    frame->save();
    QStringList stored;
    for (const QStringList &row : rows(DBTables::EN, EquipmentColumns))
        stored << row[1] + u'=' + row[3];
    EXPECT_THAT(stored, ::testing::UnorderedElementsAre("Eins=1", "Null=0", "Leer=0", "Ohne=0"));
}

// Saving needs an id for each listed row. Draws one and two succeed and the third fails, so a save
// that replaced rows as it went would leave a half-written table; the comparison with before rules
// that out.
TEST_P(Equipment, ACounterFailingAtTheThirdIdLeavesTheTableAsItWasAndTheHostOpen)
{
    store(1, "Sauna", "finnisch", "1");
    store(2, "Balkon", "", "0");
    store(3, "Kamin", "offen", "1");
    const QList<QStringList> before = rows(DBTables::EN, EquipmentColumns);
    // save() reports through its host: the modal result stays None on failure and becomes Ok on
    // success.
    TSystemMainForm host;
    auto *frame = new TAppAusstattung(*mainSql, DBAdapter::getInstance(), ids, false, &host);
    host.setFrame(frame);
    ids.failFromDraw = 3;

    frame->save();

    EXPECT_EQ(rows(DBTables::EN, EquipmentColumns), before);
    EXPECT_EQ(host.modalResult(), ModalResult::None);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.requests()[0].text, "Fehler, neuer Index für Tabelle EN konnte nicht erstellt werden!");
    EXPECT_TRUE(mainErrors.tags().isEmpty());

    // The next attempt, with ids to be had, stores the list and closes the host.
    ids.failFromDraw = 0;
    // The same frame is used again, so its list has to come through the failed attempt with its
    // three rows.
    frame->save();
    EXPECT_EQ(rows(DBTables::EN, EquipmentColumns).size(), 3);
    EXPECT_EQ(host.modalResult(), ModalResult::Ok);
}

TEST_P(Equipment, AnAddedEntryIsTickedAndOneWithoutNameIsRefused)
{
    auto frame = open();
    answerDialog("", "ohne Namen");
    frame->Hinzufgen1Click();
    ASSERT_EQ(dialogs.requests().size(), 1);
    const DialogRequest &refusal = dialogs.requests()[0];
    EXPECT_EQ(refusal.header, "Fehler...");
    EXPECT_EQ(refusal.comment, "...kein Name angegeben!");
    EXPECT_EQ(refusal.text, "Sie haben keinen Namen angegeben, die Ausstattung wurde NICHT hinzugefügt!");
    EXPECT_EQ(refusal.icon, 0);
    EXPECT_THAT(listed(*frame), IsEmpty());

    answerDialog("Garten", "groß");
    frame->Hinzufgen1Click();
    EXPECT_THAT(listed(*frame), ElementsAre(QStringList{"Garten", "groß", "x"}));
    // Closed by its close box, the dialog adds nothing.
    runner.addStep([](QDialog &) { return ModalResult::Cancel; });
    frame->Hinzufgen1Click();
    EXPECT_EQ(listed(*frame).size(), 1);
}

TEST_P(Equipment, EditingTakesAnEmptyNameAndKeepsTheTick)
{
    store(1, "Sauna", "finnisch", "0");
    auto frame = open();
    select(*frame, 0);
    // These checks run inside Bearbeiten1Click(). If no dialog opened they would be skipped, but
    // the name would then still be "Sauna" and the last comparison would fail.
    runner.addStep([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Ausstattung Bearbeiten");
        EXPECT_EQ(control<QPushButton>(dialog, "ButtonAdd")->text(), "Übernehmen");
        EXPECT_EQ(control<QLineEdit>(dialog, "AusstattungEdit")->text(), "Sauna");
        EXPECT_EQ(control<QLineEdit>(dialog, "BeschreibungEdit")->text(), "finnisch");
        control<QLineEdit>(dialog, "AusstattungEdit")->clear();
        return ModalResult::Ok;
    });
    frame->Bearbeiten1Click();
    frame->save();
    EXPECT_THAT(rows(DBTables::EN, EquipmentColumns), ElementsAre(QStringList{"101", "", "finnisch", "0"}));
}

TEST_P(Equipment, DeletingAsksOnlyWhenTheWorkstationSaysSo)
{
    store(1, "Sauna", "", "1");
    store(2, "Balkon", "", "1");
    auto asking = open(true);
    select(*asking, 0);
    dialogs.scriptResult(2); // "Nein"
    asking->Lschen1Click();
    EXPECT_EQ(listed(*asking).size(), 2);
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests()[0].text, "Wollen Sie die Ausstattung wirklich löschen?");
    EXPECT_EQ(dialogs.requests()[0].icon, 6);

    // The first frame was not saved, so this second one reads both rows from the table again. A
    // request count still at 1 afterwards shows that it deleted without asking.
    auto silent = open(false);
    select(*silent, 0);
    silent->Lschen1Click();
    EXPECT_EQ(listed(*silent).size(), 1);
    EXPECT_EQ(dialogs.requests().size(), 1);
}

TEST_P(Equipment, InsertOnTheListAddsAnEntryAndDeleteRemovesTheCurrentOne)
{
    store(1, "Sauna", "", "1");
    auto frame = open(false);
    answerDialog("Kamin", "offen");
    QTest::keyClick(&list(*frame), Qt::Key_Insert);
    ASSERT_EQ(listed(*frame).size(), 2);
    EXPECT_TRUE(listed(*frame).contains(QStringList({"Kamin", "offen", "x"})));

    select(*frame, 0);
    // Row 0 may hold either entry, so its name is read before the key removes it and then compared
    // with the one left over.
    const QString current = listed(*frame)[0][0];
    QTest::keyClick(&list(*frame), Qt::Key_Delete);
    ASSERT_EQ(listed(*frame).size(), 1);
    EXPECT_NE(listed(*frame)[0][0], current);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(Equipment);

} // namespace
