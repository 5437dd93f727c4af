/*
 * Drives the frame that sorts rental objects into groups and checks what reaches the INI file, the
 * shared groups, the chart and the user. The fixture fills a database, installs dialog and modal
 * services that answer from a script, and hands the same groups and chart to the frames a test
 * opens. A test scripts an answer before the call that asks for it, works the frame, then saves or
 * closes and reads the file back. The last tests call the file writer directly.
 */
#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "app/IChartView.h"
#include "dialogs/SystemMainForm.h"
#include "masterdata/SortGroupsFile.h"
#include "masterdata/VermietobjekteSortieren.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "widgets/ModalResult.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the flag of each setRedrawFull call, so that a test can tell a saved change (one true)
// from a close that saved nothing (an empty list).
class RecordingChart : public IChartView {
public:
    int GetBookingType() const override { return 1; }
    void SetBookingType(int) override {}
    void setRedrawFull(bool redrawFull) override { redraws << redrawFull; }
    void print() override {}

    QList<bool> redraws;
};

QStringList entries(const QListWidget &list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

// The sections of a sort file with their "key=value" lines.
QList<QStringList> sortFileContent(const QString &path)
{
    const IniFile file(path);
    QList<QStringList> content;
    // The section's name leads its lines, so one comparison covers the group, its keys and their
    // order, as in {"Nord", "000=12", "001=7"}.
    for (const QString &section : file.readSections())
        content << (QStringList{section} + file.readSectionValues(section));
    return content;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rental objects 3 "Alpenblick", 7 "Bergblick", 12 "Dünenhaus", 15 "Eckhaus" and a second
// "Bergblick" (20) in a program folder of their own.
class SortGroups : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // A skip or a fatal failure in the base class ends only its own SetUp, so it is looked for
        // here before the connection is used.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::OW);
        createTable(DBTables::RO);
        for (const auto &[id, name] :
             {std::pair{3, "Alpenblick"}, std::pair{7, "Bergblick"}, std::pair{12, "Dünenhaus"},
              std::pair{15, "Eckhaus"}, std::pair{20, "Bergblick"}})
            insertRow(DBTables::RO, {{"N:ID", QString::number(id)}, {"NAME", name}, {"SIZE", "40"}, {"PERSONS", "4"}});
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // The services are members of this fixture, so the global pointers are taken back before
        // they go.
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        globals.reset();
        MainConnectionTest::TearDown();
    }

    QString sortFile() const { return connection->folder().filePath("data/sortierung.ini"); }
    void writeSortFile(const QByteArray &contents) const
    {
        connection->folder().writeFile("data/sortierung.ini", contents);
    }

    std::unique_ptr<TVermietobjekteSortieren> open()
    {
        return std::make_unique<TVermietobjekteSortieren>(*globals, groups, &chart);
    }

    void newGroup(TVermietobjekteSortieren &frame, const QString &name)
    {
        dialogs.scriptText(name);
        frame.Button1Click();
    }

    // Drops the rental object of the row of the list of all onto the current group.
    void drop(TVermietobjekteSortieren &frame, int row)
    {
        // Needs a current group, since currentList() is dereferenced and is null when no group is
        // left. The object is passed on as the current item of the source tree, which is why the
        // row is made current first.
        auto *all = frame.findChild<QTreeWidget *>("ListView1");
        all->setCurrentItem(all->topLevelItem(row));
        frame.MainBoxDragDrop(*frame.currentList(), all);
    }

    // The row of the list of all that shows the rental object with the ID.
    int rowOf(TVermietobjekteSortieren &frame, const QString &id)
    {
        auto *all = frame.findChild<QTreeWidget *>("ListView1");
        for (int row = 0; row < all->topLevelItemCount(); ++row) {
            // The ID stands in column 4. Names would not do to find a row, as 7 and 20 are both
            // called "Bergblick".
            if (all->topLevelItem(row)->text(4) == id)
                return row;
        }
        return -1;
    }

    std::unique_ptr<TAppGlobals> globals;
    TAppSortGroups groups;
    RecordingChart chart;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
};

TEST_P(SortGroups, TwoGroupsAreWrittenInTabOrderWithTheirEntriesInListOrder)
{
    auto frame = open();
    newGroup(*frame, "Nord");
    drop(*frame, rowOf(*frame, "12"));
    drop(*frame, rowOf(*frame, "7"));
    newGroup(*frame, "Süd");
    drop(*frame, rowOf(*frame, "3"));
    dialogs.scriptResult(1); // "Ja"

    frame->confirmAndClose();

    // The keys follow the order of the drops, not the IDs or names: 12 came first and is 000, 7
    // came second and is 001. Each group counts from 000 again.
    EXPECT_THAT(sortFileContent(sortFile()),
                ElementsAre(QStringList{"Nord", "000=12", "001=7"}, QStringList{"Süd", "000=3"}));
    EXPECT_THAT(chart.redraws, ElementsAre(true));
    // The global groups follow the file.
    EXPECT_EQ(groups.Names(), (QStringList{"<MAIN-GROUP>", "Nord", "Süd"}));
    EXPECT_EQ(groups.Items(1).Names(), (QStringList{"Dünenhaus", "Bergblick"}));
    const DialogRequest &question = dialogs.requests().last();
    EXPECT_EQ(question.header, "Speichern");
    EXPECT_EQ(question.comment, "Änderung an den Sortierungsgruppe speichern?");
    EXPECT_EQ(question.text, "Soll die Änderungen an den Sortierungsgruppen gespeichert werden?");
    EXPECT_EQ(question.icon, 6);
    EXPECT_EQ(question.buttons, 3);
}

TEST_P(SortGroups, OfTwoObjectsOfOneNameTheFirstsIdIsWritten)
{
    auto frame = open();
    newGroup(*frame, "Gruppe");
    drop(*frame, rowOf(*frame, "20"));
    ASSERT_TRUE(frame->saveGroups());
    auto *all = frame->findChild<QTreeWidget *>("ListView1");
    // The object dropped was 20, yet the ID written is that of the first row with the same name.
    // It is read from the tree, so the test holds whichever of 7 and 20 is listed first.
    const QString firstId = all->findItems("Bergblick", Qt::MatchExactly).first()->text(4);
    EXPECT_THAT(sortFileContent(sortFile()), ElementsAre(QStringList{"Gruppe", "000=" + firstId}));
}

TEST_P(SortGroups, AnEmptyGroupIsNotWritten)
{
    auto frame = open();
    newGroup(*frame, "Leer");
    newGroup(*frame, "Voll");
    drop(*frame, rowOf(*frame, "15"));
    ASSERT_TRUE(frame->saveGroups());
    EXPECT_THAT(sortFileContent(sortFile()), ElementsAre(QStringList{"Voll", "000=15"}));
}

TEST_P(SortGroups, ReadingSkipsADeletedObjectAndSelectsTheLastGroup)
{
    // No rental object has the ID 99. Its entry is passed over without a message, and 12 and 15
    // close up to rows 0 and 1.
    writeSortFile("[Erste]\n000=3\n[Zweite]\n000=99\n001=12\n002=15\n");
    auto frame = open();
    const QList<QListWidget *> lists = frame->groupLists();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0]->objectName(), "SG_1");
    EXPECT_EQ(lists[1]->objectName(), "SG_2");
    EXPECT_THAT(entries(*lists[0]), ElementsAre("Alpenblick"));
    EXPECT_THAT(entries(*lists[1]), ElementsAre("Dünenhaus", "Eckhaus"));
    EXPECT_EQ(frame->currentList(), lists[1]);
    EXPECT_EQ(frame->findChild<QTabBar *>("TabControl1Tabs")->currentIndex(), 1);
    EXPECT_THAT(dialogs.requests(), IsEmpty());
}

// A refused name is told while the input is open, which then asks again with the name as typed;
// cancelling it makes no group, as cancelling always does.
TEST_P(SortGroups, NewGroupNamesAreCheckedBeforeTheInputCloses)
{
    struct Case {
        QString typed;
        QString comment; // empty: made
    };
    // The cases build on each other in one frame: the first makes "Neue Gruppe", and the next two
    // are refused because they differ from it only in case or outer spaces. Brackets are refused
    // as well; in an INI file they enclose a section's name.
    const QList<Case> cases = {
        {"Neue Gruppe", ""},
        {"neue gruppe", "...diese Gruppe besteht bereits!"},
        {"  Neue Gruppe  ", "...diese Gruppe besteht bereits!"},
        {"", "...kein Name angegeben!"},
        {"   ", "...kein Name angegeben!"},
        {"Haus [A]", "...ungültiger Name!"},
        {"  Strand  ", ""},
    };
    auto frame = open();
    for (const Case &entry : cases) {
        dialogs.clear();
        newGroup(*frame, entry.typed);
        // One request is the input alone. Four are the input, the refusal, the input again and a
        // second refusal: only one text was scripted, so the repeated input comes back as
        // cancelled.
        ASSERT_EQ(dialogs.requests().size(), entry.comment.isEmpty() ? 1 : 4) << entry.typed.toStdString();
        EXPECT_EQ(dialogs.requests()[0].type, DialogRequest::Type::SimpleInput);
        EXPECT_EQ(dialogs.requests()[0].text, "Neue Gruppe");
        if (!entry.comment.isEmpty()) {
            EXPECT_EQ(dialogs.requests()[1].comment, entry.comment);
            EXPECT_EQ(dialogs.requests()[1].icon, 0);
            EXPECT_EQ(dialogs.requests()[2].type, DialogRequest::Type::SimpleInput);
            EXPECT_EQ(dialogs.requests()[2].text, entry.typed) << "the input keeps what was typed";
            EXPECT_EQ(dialogs.requests()[3].comment, "...kein Name angegeben!") << "then cancelled";
        }
    }
    dialogs.clear();
    newGroup(*frame, "-1"); // the input's cancel
    // Cancelling is told but not asked again: the input and one message, where a refused name
    // brings a second input.
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[1].comment, "...kein Name angegeben!");
    const QTabBar *tabs = frame->findChild<QTabBar *>("TabControl1Tabs");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Neue Gruppe");
    EXPECT_EQ(tabs->tabText(1), "Strand");
}

TEST_P(SortGroups, HoldingAnArrowMovesTheEntryOncePerFiftyMilliseconds)
{
    auto frame = open();
    newGroup(*frame, "Lang");
    QListWidget *list = frame->currentList();
    // The entries are put straight into the widget, as the arrows need no rental objects behind
    // them. Thirty leave room above row 29 for the ten steps that fit into the 500 ms hold below.
    for (int entry = 0; entry < 30; ++entry)
        list->addItem(QStringLiteral("Objekt %1").arg(entry));
    list->setCurrentRow(29);
    auto *up = frame->findChild<QPushButton *>("SpeedButton1");

    // A press shorter than one interval moves nothing.
    QTest::mousePress(up, Qt::LeftButton);
    QTest::mouseRelease(up, Qt::LeftButton);
    // Longer than two intervals, so a timer that went on after the release would show.
    QTest::qWait(120);
    EXPECT_EQ(list->currentRow(), 29);

    QTest::mousePress(up, Qt::LeftButton);
    QTest::qWait(500);
    QTest::mouseRelease(up, Qt::LeftButton);
    const int moved = 29 - list->currentRow();
    // 500 ms hold at most ten intervals of 50 ms; a busy machine may deliver fewer, so only one
    // step is demanded.
    EXPECT_GE(moved, 1);
    EXPECT_LE(moved, 10);
    EXPECT_EQ(list->currentItem()->text(), "Objekt 29");
    QTest::qWait(120);
    EXPECT_EQ(29 - list->currentRow(), moved);

    // Down stops at the last place.
    auto *down = frame->findChild<QPushButton *>("SpeedButton2");
    QTest::mousePress(down, Qt::LeftButton);
    // 900 ms are 18 intervals, more than the ten steps at most that lead back to row 29, so the
    // surplus ones must leave the entry there.
    QTest::qWait(900);
    QTest::mouseRelease(down, Qt::LeftButton);
    EXPECT_EQ(list->currentRow(), 29);
}

TEST_P(SortGroups, AnswerNeinAndTheCloseBoxSaveNothing)
{
    writeSortFile("[Alt]\n000=3\n");
    const QByteArray before = fileBytes(sortFile());
    {
        auto frame = open();
        newGroup(*frame, "Neu");
        drop(*frame, rowOf(*frame, "12"));
        dialogs.scriptResult(2); // "Nein"
        frame->confirmAndClose();
    }
    EXPECT_EQ(fileBytes(sortFile()), before);
    EXPECT_THAT(chart.redraws, IsEmpty());

    dialogs.clear();
    TSystemMainForm host;
    auto *frame = new TVermietobjekteSortieren(*globals, groups, &chart, &host);
    host.setFrame(frame);
    QObject::connect(host.Button1(), &QPushButton::clicked, frame, &TVermietobjekteSortieren::confirmAndClose);
    // The step runs while showModal() is open. reject() ends the dialog as the close box does,
    // without a click on Button1, so no answer needs to be scripted.
    runner.addStep([frame, this](QDialog &dialog) {
        newGroup(*frame, "Neu");
        drop(*frame, rowOf(*frame, "12"));
        dialog.reject();
        return ModalResult::Cancel;
    });
    EXPECT_EQ(host.showModal(), ModalResult::Cancel);
    EXPECT_EQ(fileBytes(sortFile()), before);
    ASSERT_EQ(dialogs.requests().size(), 1); // the name only, no question
    EXPECT_THAT(chart.redraws, IsEmpty());
}

TEST_P(SortGroups, ClosingAsksOnlyWhenTheGroupsChanged)
{
    writeSortFile("[Alt]\n000=3\n001=12\n");
    const QByteArray before = fileBytes(sortFile());
    {
        auto frame = open();
        frame->confirmAndClose();
    }
    EXPECT_TRUE(dialogs.requests().isEmpty()) << "nothing changed: no question";
    EXPECT_EQ(fileBytes(sortFile()), before);
    EXPECT_THAT(chart.redraws, IsEmpty());

    auto frame = open();
    // Row 1 is object 12. One call of TUTimer does the work of one interval of a held arrow and
    // puts it before 3, which gives 000=12 and 001=3.
    frame->currentList()->setCurrentRow(1);
    frame->TUTimer(); // one step up
    dialogs.scriptResult(1); // "Ja"
    frame->confirmAndClose();
    ASSERT_EQ(dialogs.requests().size(), 1);
    EXPECT_EQ(dialogs.requests().first().text, "Soll die Änderungen an den Sortierungsgruppen gespeichert werden?");
    EXPECT_THAT(sortFileContent(sortFile()), ElementsAre(QStringList{"Alt", "000=12", "001=3"}));
}

TEST_P(SortGroups, ASaveThatCannotWriteLeavesTheOldFileWhole)
{
    writeSortFile("[Alt]\n000=3\n001=12\n");
    const QByteArray before = fileBytes(sortFile());
    // Where the new content would go stands a folder.
    ASSERT_TRUE(QDir().mkpath(sortFile() + ".new/blocked"));
    auto frame = open();
    newGroup(*frame, "Neu");
    drop(*frame, rowOf(*frame, "15"));
    dialogs.clear();
    dialogs.scriptResult(1); // "Ja"

    frame->confirmAndClose();

    EXPECT_EQ(fileBytes(sortFile()), before);
    ASSERT_EQ(dialogs.requests().size(), 2);
    EXPECT_EQ(dialogs.requests()[1].header, "Fehler...");
    EXPECT_EQ(dialogs.requests()[1].icon, 0);
    // The chart is redrawn after a save that succeeded, not after the answer "Ja" alone.
    EXPECT_THAT(chart.redraws, IsEmpty());
}

TEST_P(SortGroups, DeletingAGroupSelectsTheFirstAndAfterTheLastTheButtonsDoNothing)
{
    writeSortFile("[A]\n000=3\n[B]\n000=12\n[C]\n000=15\n");
    auto frame = open();
    dialogs.scriptResult(1);
    frame->Button3Click(); // deletes C, the selected one
    ASSERT_EQ(frame->groupLists().size(), 2);
    EXPECT_EQ(frame->currentList(), frame->groupLists()[0]);
    // The frame is never shown here, so isVisible() would be false in any case; isVisibleTo() asks
    // whether the list would appear with it.
    EXPECT_TRUE(frame->currentList()->isVisibleTo(frame.get()));

    dialogs.scriptResult(2); // "Nein" keeps it
    frame->Button3Click();
    EXPECT_EQ(frame->groupLists().size(), 2);

    dialogs.scriptResult(1);
    frame->Button3Click();
    dialogs.scriptResult(1);
    frame->Button3Click();
    EXPECT_EQ(frame->currentList(), nullptr);
    frame->Button2Click();
    frame->BitBtn1MouseDown();
    dialogs.scriptResult(1);
    frame->Button3Click();
    EXPECT_THAT(frame->groupLists(), IsEmpty());

    // The next group's list takes the place of the template list.
    newGroup(*frame, "Neu");
    EXPECT_EQ(frame->currentList()->geometry(), QRect(8, 28, 353, 273));
    // The file's groups were SG_1 to SG_3; the numbers go on counting after a deletion and are not
    // given out again.
    EXPECT_EQ(frame->currentList()->objectName(), "SG_4");
}

TEST_P(SortGroups, ADropAddsAnObjectOnceAndOnlyFromTheListOfAll)
{
    auto frame = open();
    newGroup(*frame, "A");
    EXPECT_FALSE(frame->MainBoxDragOver(frame->currentList()));
    EXPECT_TRUE(frame->MainBoxDragOver(frame->findChild<QTreeWidget *>("ListView1")));
    drop(*frame, rowOf(*frame, "3"));
    drop(*frame, rowOf(*frame, "3"));
    EXPECT_THAT(entries(*frame->currentList()), ElementsAre("Alpenblick"));
    newGroup(*frame, "B");
    // The object is already in A, but a duplicate is refused only within one group.
    drop(*frame, rowOf(*frame, "3"));
    EXPECT_THAT(entries(*frame->currentList()), ElementsAre("Alpenblick"));
    // The drop checks its source as well and does not rely on MainBoxDragOver having been asked.
    frame->MainBoxDragDrop(*frame->currentList(), frame->currentList());
    EXPECT_EQ(frame->currentList()->count(), 1);
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(SortGroups, TestDatabase::SQLite);

TEST(SortGroupsFileFormat, KeysCountFromZeroWithAtLeastThreeDigits)
{
    EXPECT_EQ(SortGroupsFile::entryKey(0), "000");
    EXPECT_EQ(SortGroupsFile::entryKey(7), "007");
    EXPECT_EQ(SortGroupsFile::entryKey(999), "999");
    // Three digits are the least, not the limit. From here on the keys no longer sort as text:
    // "1000" comes before "999".
    EXPECT_EQ(SortGroupsFile::entryKey(1000), "1000");
}

TEST(SortGroupsFileFormat, TheThousandAndFirstEntryIsWrittenUnderKey1000)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("sortierung.ini");
    QStringList ids;
    // Each ID is one more than its position, so key 1000 must hold 1001 and a mix-up of the two
    // would show.
    for (int entry = 0; entry < 1001; ++entry)
        ids << QString::number(entry + 1);
    ASSERT_TRUE(SortGroupsFile::write(path, {{"Viele", ids}}));
    const IniFile file(path);
    const QStringList keys = file.readSection("Viele");
    ASSERT_EQ(keys.size(), 1001);
    EXPECT_EQ(keys[999], "999");
    EXPECT_EQ(keys[1000], "1000");
    EXPECT_EQ(file.readString("Viele", "1000", QString()), "1001");
    EXPECT_FALSE(QFile::exists(path + ".new"));
}

TEST(SortGroupsFileFormat, ASaveWithoutEntriesRemovesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("sortierung.ini");
    ASSERT_TRUE(SortGroupsFile::write(path, {{"A", {"1"}}}));
    // A file that would hold no section is removed instead of being left empty or with the old
    // group.
    ASSERT_TRUE(SortGroupsFile::write(path, {{"A", {}}}));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
