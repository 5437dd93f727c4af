#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The chart's dialogs as the program makes them, on an SQLite database with the price tables.
class MainChartDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogService::setInstance(&dialogs);
        sql = connection.connect();
        ASSERT_TRUE(sql);
        for (DBTable table : {DBTables::PC, DBTables::PCD, DBTables::SA})
            ASSERT_TRUE(sql->Execute(DBAdapter::getInstance().getCreateTableScript(table, sql->dialect()).trimmed()));
    }
    void TearDown() override { DialogService::setInstance(nullptr); }

    TestDatabase database{TestDatabase::SQLite};
    KxsqlTestConnection connection{database};
    std::unique_ptr<KxSQL> sql;
    TAppGlobals globals;
    RecordingDialogService dialogs;
};

TEST_F(MainChartDialogsTest, ThePriceEngineRunsWithoutMessagesOnTheCallersMap)
{
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance());
    std::map<QString, QString> fields{{QStringLiteral("START_DATE"), QStringLiteral("1777593600")},
                                      {QStringLiteral("END_DATE"), QStringLiteral("1777680000")},
                                      {QStringLiteral("PRICECLASS"), QStringLiteral("-1")},
                                      {QStringLiteral("PERSONS"), QString()}};
    chartDialogs.calcPriceClass(fields);
    ASSERT_TRUE(fields.count(QStringLiteral("PRICECLASS_TYPE")));
    EXPECT_EQ(fields.at(QStringLiteral("PRICECLASS_TYPE")), QString());
    EXPECT_EQ(fields.at(QStringLiteral("PRICECLASS_SAISONS")), QString());
    EXPECT_EQ(fields.at(QStringLiteral("START_DATE")), QStringLiteral("1777593600"));
    EXPECT_TRUE(dialogs.requests().isEmpty()) << "no price class, and no message about it";
}

// The chooser lists the rows in the chart's order with the first selected, and the row selected
// when it closes counts, however it was closed.
TEST_F(MainChartDialogsTest, TheChooserAnswersTheRowSelectedWhenItCloses)
{
    struct Case {
        const char *name;
        ScriptedModalRunner::Step step;
        std::optional<QString> expected;
    };
    const auto listOf = [](QDialog &dialog) { return dialog.findChild<QTreeWidget *>(QStringLiteral("LV")); };
    const QList<Case> cases{
        {"closed at once", [](QDialog &) { return ModalRunner::CancelResult; }, QStringLiteral("A")},
        {"second row chosen",
         [&](QDialog &dialog) {
             listOf(dialog)->setCurrentItem(listOf(dialog)->topLevelItem(1));
             return 1;
         },
         QStringLiteral("B")},
        {"selection cleared",
         [&](QDialog &dialog) {
             listOf(dialog)->clearSelection();
             return 1;
         },
         std::nullopt},
    };
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance());
    for (const Case &c : cases) {
        QStringList shown;
        ScriptedModalRunner runner;
        runner.addStep([&](QDialog &dialog) {
            QTreeWidget *list = listOf(dialog);
            for (int i = 0; list && i < list->topLevelItemCount(); ++i)
                shown << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1) + "|" +
                             list->topLevelItem(i)->text(2);
            return c.step(dialog);
        });
        ModalRunner::setInstance(&runner);
        const auto chosen = chartDialogs.chooseDocument({{"A", "GL", "/g/a.odt"}, {"B", "VO", "/o/b.odt"}});
        ModalRunner::setInstance(nullptr);
        EXPECT_EQ(chosen, c.expected) << c.name;
        EXPECT_EQ(shown, QStringList({"A|GL|/g/a.odt", "B|VO|/o/b.odt"})) << c.name;
    }
}

} // namespace
