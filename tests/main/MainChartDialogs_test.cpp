#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/DialogService.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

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

TEST_F(MainChartDialogsTest, UntilTheChooserIsThereThePreselectedRowIsTaken)
{
    MainChartDialogs chartDialogs(*sql, globals, DBAdapter::getInstance());
    EXPECT_EQ(chartDialogs.chooseDocument({{"A", "GL", "/g/a.odt"}, {"B", "VO", "/o/b.odt"}}), QStringLiteral("A"));
    EXPECT_EQ(chartDialogs.chooseDocument({}), std::nullopt);
}

} // namespace
