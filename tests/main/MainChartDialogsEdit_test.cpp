// The chart's edit and assignment dialogs as the program opens them.
#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "app/WorkstationSettings.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"
#include "widgets/XPWizardHeader.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Runs the dialogs against an SQLite database with two rental objects, where object 1 has one
// price class and object 2 has none. SetUp installs a recording dialog service and a scripted
// modal runner, recordHeader() queues what happens to each dialog, and the tests then compare what
// the runner, headers and buttons have gathered.
class MainChartDialogsEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        sql = connection.connect();
        ASSERT_TRUE(sql);
        for (DBTable table : {DBTables::PC, DBTables::PCD, DBTables::SA, DBTables::RO, DBTables::AS})
            ASSERT_TRUE(sql->Execute(DBAdapter::getInstance().getCreateTableScript(table, sql->dialect()).trimmed()));
        // The net control gets the result of a second connect() call rather than sharing sql, and
        // its callback does nothing.
        net = std::make_unique<NetControl>(
            connection.connect(), clock, [](int) {}, SessionIdentity{QStringLiteral("A"), QStringLiteral("PC/user")});
        // The price classes of an object are a small text table kept in one column of its row: the
        // field names NAME and STANDARD, and one record, "Sommer" with "1".
        TMiniDB classes;
        classes.CreateDBText({QStringLiteral("NAME"), QStringLiteral("STANDARD")});
        classes.NewRecordText({QStringLiteral("Sommer"), QStringLiteral("1")});
        const DBAdapter &d = DBAdapter::getInstance();
        ASSERT_TRUE(sql->Insert(d.getTableName(DBTables::RO),
                                {"N:" + d.getFieldName(DBTables::RO, "ID"), d.getFieldName(DBTables::RO, "NAME"),
                                 d.getFieldName(DBTables::RO, "PRICECLASSES")},
                                {"1", "Haus A", classes.RawText()}, QString()));
        // The null string in the price class column makes object 2 the one that must open no
        // chooser.
        ASSERT_TRUE(sql->Insert(d.getTableName(DBTables::RO),
                                {"N:" + d.getFieldName(DBTables::RO, "ID"), d.getFieldName(DBTables::RO, "NAME"),
                                 d.getFieldName(DBTables::RO, "PRICECLASSES")},
                                {"2", "Haus B", QString()}, QString()));
    }
    void TearDown() override
    {
        // Both instances point at members of the fixture, so they are taken back before those
        // members are destroyed. TearDown also runs when an ASSERT in SetUp has failed.
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    }

    // Records the header of the next dialog and closes it.
    void recordHeader()
    {
        // One step serves one dialog, so a test calls this once for each dialog it expects. A
        // missing header is recorded as an empty string, which fails the comparison instead of
        // crashing.
        runner.addStep([this](QDialog &dialog) {
            const auto *header = dialog.findChild<TXPWizardHeader *>(QStringLiteral("XPWizardHeader1"));
            headers << (header ? header->captions().value(0) + " / " + header->comments().value(0) : QString());
            const auto *edit = dialog.findChild<QPushButton *>(QStringLiteral("Button1"));
            // Gives "1" for a visible button and "0" for a hidden or missing one.
            buttons << QString::number(edit && edit->isVisibleTo(&dialog));
            return ModalRunner::CancelResult;
        });
    }

    // The order of declaration matters: the connection is built from the database, and members are
    // destroyed in reverse, so net and sql go before both.
    TestDatabase database{TestDatabase::SQLite};
    KxsqlTestConnection connection{database};
    std::unique_ptr<KxSQL> sql;
    TAppGlobals globals;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    SystemClock clock;
    std::unique_ptr<NetControl> net;
    WorkstationSettings settings;
    QStringList headers;
    QStringList buttons;
};

// An object without price classes opens no chooser, so the chart can say so.
TEST_F(MainChartDialogsEditTest, ThePriceClassChooserOpensOnlyForAnObjectWithPriceClasses)
{
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance(), *net, settings);
    EXPECT_FALSE(chartDialogs.editPriceClassesOf(2));
    EXPECT_FALSE(chartDialogs.assignPriceClass(2, 7));
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
    recordHeader();
    recordHeader();
    // True tells that the chooser opened, not that a class was chosen: the queued steps cancel
    // both dialogs.
    EXPECT_TRUE(chartDialogs.editPriceClassesOf(1));
    EXPECT_TRUE(chartDialogs.assignPriceClass(1, 7));
    // Both calls open the same dialog class, so only the header texts and the button tell editing
    // from assigning.
    EXPECT_EQ(runner.dialogsRun(), (QStringList{"TPreisklassenWaehlenForm", "TPreisklassenWaehlenForm"}));
    EXPECT_EQ(headers,
              (QStringList{"Preisklasse bearbeiten... / wählen Sie die Preisklasse die bearbeitet werden soll.",
                           "Preisklasse zuweisen... / wählen Sie die Preisklasse die zugewiesen werden soll."}));
    EXPECT_EQ(buttons, (QStringList{"1", "0"})); // "Bearbeiten..." only when editing
    EXPECT_TRUE(dialogs.requests().isEmpty());
}

// SetUp stores the objects 1 and 2, so 9 finds no row: the call answers false and runs no dialog.
TEST_F(MainChartDialogsEditTest, AnUnknownRentalObjectOpensNoEditor)
{
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance(), *net, settings);
    EXPECT_FALSE(chartDialogs.editRentObject(9));
    EXPECT_TRUE(runner.dialogsRun().isEmpty());
}

} // namespace
