/*
 * Edits the stored person types in their real dialog and checks both the list and the default type
 * in the globals. storeTypes() lays down the starting text, a queued step acts as the user, and
 * runCommand() starts the command that meets the step. The tests cover reading lists with fewer
 * fields, saving an emptied list, and a save during an outage followed by a second try. Steps must
 * be queued before the command starts, and the locals they capture by reference are read only
 * after it returns.
 */
#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "app/MenuRegistry.h"
#include "db/Minidb.h"
#include "main/PersonTypeCommand.h"
#include "main/WorkstationCutOff.h"
#include "masterdata/GlobaleGaeste.h"
#include "platform/KeyState.h"
#include "platform/ModalRunner.h"
#include "support/DatabaseOutage.h"
#include "support/MainConnectionTest.h"
#include "support/ShortBusyWait.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalResult.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The person types edited in the real dialog through the main window's command, on each engine.
class GlobaleGaesteCommand : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        // The base's SetUp may have ended in a skip or a failure, which does not stop this one by
        // itself.
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::GL);
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        keys.hold(true, true);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        // Released before the base ends the connection these globals were given.
        globals.reset();
        MainConnectionTest::TearDown();
    }

    void storeTypes(const QStringList &fields, const QList<QStringList> &records, const QString &defaultType)
    {
        // TMiniDB builds the text, so the stored list has the separators of the real format
        // whatever number of fields a test asks for.
        TMiniDB table;
        table.CreateDBText(fields);
        for (const QStringList &record : records)
            table.NewRecordText(record);
        globals->setGlobalValue(GlKeys::TravelerGroup, table.RawText());
        globals->setGlobalValue(GlKeys::DefaultTravelerType, defaultType);
    }

    // Returns once the dialog has been answered. The key state is passed in, so the real keyboard
    // plays no part.
    void runCommand()
    {
        const PersonTypeDialogFactory factory = [](QWidget *owner) { return std::make_unique<TGlobaleGaeste>(owner); };
        editPersonTypes(factory, nullptr, *globals, keys);
    }

    static TCheckStringGrid &grid(QDialog &dialog) { return *dialog.findChild<TCheckStringGrid *>("sg"); }

    std::unique_ptr<TAppGlobals> globals;
    ManualKeyState keys;
    ScriptedModalRunner runner;
};

TEST_P(GlobaleGaesteCommand, StoredListsOfOneTwoAndThreeFieldsOpenWithTheirFlagsAndMissingOnesOff)
{
    // "shown" has three cells per row whatever was stored: a list with only "Description" gives
    // {"Kind", "0", "0"}, the flags it lacks being off.
    const struct {
        QStringList fields;
        QList<QStringList> records;
        QList<QStringList> shown;
    } cases[] = {
        {{"Description"}, {{"Erwachsener"}, {"Kind"}}, {{"Erwachsener", "0", "0"}, {"Kind", "0", "0"}}},
        {{"Description", "IgnoreInCureCharge"},
         {{"Erwachsener", "0"}, {"Kind", "1"}},
         {{"Erwachsener", "0", "0"}, {"Kind", "1", "0"}}},
        {{"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"},
         {{"Erwachsener", "0", "1"}, {"Kind", "1", "1"}},
         {{"Erwachsener", "0", "1"}, {"Kind", "1", "1"}}},
    };
    for (const auto &[fields, records, shown] : cases) {
        SCOPED_TRACE(fields.join(", ").toStdString());
        // A new object for each case, so that nothing the previous one may hold in memory hides
        // the list stored next.
        globals = std::make_unique<TAppGlobals>();
        globals->initSQL(*mainSql);
        storeTypes(fields, records, "Kind");
        QList<QStringList> rows;
        QList<bool> ticks;
        QString chosen;
        runner.addStep([&](QDialog &dialog) {
            for (int row = 1; row < grid(dialog).rowCount(); ++row) {
                rows << grid(dialog).rowTexts(row);
                // cell() takes the column before the row, so 1 and 2 are the two flag columns.
                ticks << TCheckStringGrid::isTicked(grid(dialog).cell(1, row))
                      << TCheckStringGrid::isTicked(grid(dialog).cell(2, row));
            }
            // A cast to a reference throws when the dialog is not a PersonTypeDialog, so a wrong
            // dialog cannot pass unnoticed.
            chosen = dynamic_cast<PersonTypeDialog &>(dialog).defaultType();
            return ModalResult::Cancel;
        });
        runCommand();
        // A step left over would mean that the dialog never ran and the values below were never
        // filled in.
        EXPECT_EQ(runner.stepsLeft(), 0);
        EXPECT_EQ(rows, shown);
        // Two entries per row, in the order they were collected above: {"Erwachsener", "0", "1"}
        // and {"Kind", "1", "1"} give false, true, true, true.
        QList<bool> expectedTicks;
        for (const QStringList &row : shown)
            expectedTicks << (row[1] == "1") << (row[2] == "1");
        EXPECT_EQ(ticks, expectedTicks);
        EXPECT_EQ(chosen, "Kind");
    }
}

TEST_P(GlobaleGaesteCommand, DroppingTheOnlyRowAndSavingStoresAListWithoutRecordsAndNoDefaultType)
{
    storeTypes({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "1", "1"}}, "Erwachsener");
    runner.addStep([](QDialog &dialog) {
        // The button's click takes the focus from the grid's editor, which keeps what it holds.
        grid(dialog).commitOpenEditor();
        dialog.findChild<QPushButton *>("btnDrop")->click();
        dialog.findChild<QPushButton *>("Button1")->click();
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    runCommand();
    EXPECT_EQ(runner.stepsLeft(), 0);
    // The header stays although its last record is gone, so the stored list is still a readable
    // table and not an empty text.
    EXPECT_EQ(globals->getGlobalValue(GlKeys::TravelerGroup),
              QStringLiteral("Description\x1FIgnoreInCureCharge\x1FIgnoreInPriceClass\x1D"));
    // The default named the dropped type, so it is cleared along with the row.
    EXPECT_EQ(globals->getGlobalValue(GlKeys::DefaultTravelerType), "");
    EXPECT_TRUE(mainErrors.tags().isEmpty());
}

// The database did not answer the save: told, the dialog stays with what was typed, and the next
// "Ok" stores it.
TEST_P(GlobaleGaesteCommand, AStoreTheDatabaseDidNotTakeKeepsTheDialogOpenAndTheNextOkStoresIt)
{
    storeTypes({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"}, {{"Erwachsener", "0", "0"}}, "Erwachsener");
    const ShortBusyWait shortWait(*mainSql);
    // The opening words depend on the database in use, so they are asked for rather than written
    // out here.
    const QString toldWith = WorkstationCutOff::toldWith(*db);
    QString told;
    QStringList afterTheFailedOk;
    runner.addStep([&](QDialog &dialog) {
        auto *ok = dialog.findChild<QPushButton *>("Button1");
        grid(dialog).commitOpenEditor();
        grid(dialog).setCell(0, 1, "Senior");
        {
            // Lives only to the end of this block. The first click falls within the cut-off; the
            // second comes after the block, when the database can be reached again.
            const WorkstationCutOff cutOff(*db, 30s);
            told = toldByOutage([&] { QTest::mouseClick(ok, Qt::LeftButton); });
        }
        // Taken between the two clicks: the result must still be None, which means the dialog is
        // open, and the typed name must still be in the grid.
        afterTheFailedOk << QString::number(static_cast<ModalDialog &>(dialog).modalResult())
                         << grid(dialog).cell(0, 1);
        QTest::mouseClick(ok, Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    runCommand();
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_TRUE(told.startsWith(toldWith)) << told.toStdString();
    EXPECT_EQ(afterTheFailedOk, QStringList({QString::number(ModalResult::None), "Senior"}));
    // "Senior" has taken the place of "Erwachsener" in the same record and keeps its flags 0 and
    // 0.
    EXPECT_EQ(globals->getGlobalValue(GlKeys::TravelerGroup),
              QStringLiteral("Description\x1FIgnoreInCureCharge\x1FIgnoreInPriceClass\x1DSenior\x1F"
                             "0\x1F"
                             "0\x1E"));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(GlobaleGaesteCommand);

} // namespace
