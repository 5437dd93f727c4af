#include "main/StartUpHarness.h"

#include "db/Kxsql.h"
#include "db/SqlDialect.h"
#include "db/TableColumns.h"
#include "platform/DiagButtons.h"

#include <gtest/gtest.h>

namespace {

// The start-up's upgrade and maintenance switches on the program's own SQLite database, which
// a first start creates current and the test then turns back to an older version.
class MainFormUpgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(harness.start().startUpOk(), 1);
        harness.dialogs.clear();
    }

    // Turns the database back to the version, without the columns its later steps add.
    void makeOlder(const QString &version, const QStringList &dropStatements)
    {
        KxSQL &sql = harness.mainForm->SQL();
        for (const QString &statement : dropStatements)
            ASSERT_TRUE(sql.Execute(statement)) << statement.toStdString();
        harness.globals->setDBVersion(version);
    }

    QString storedVersion() { return harness.globals->getDBVersion(); }

    StartUpHarness harness;
};

TEST_F(MainFormUpgrade, AnOlderDatabaseIsUpgradedAfterItsQuestionAndTheProgramStarts)
{
    makeOlder("1.0.8.2", {"ALTER TABLE a DROP COLUMN passengers", "ALTER TABLE ar DROP COLUMN passengers"});
    harness.dialogs.scriptResult(MessageButton::Ok);

    const TMainForm &mainForm = harness.start();

    EXPECT_EQ(mainForm.startUpOk(), 1);
    ASSERT_EQ(harness.dialogs.requests().size(), 1 + StartUpHarness::basicDataNotices().size());
    EXPECT_TRUE(harness.dialogs.requests()[0].text.contains("Update 1.0.9.0 angepasst"));
    EXPECT_EQ(harness.shownDialogs().mid(1), StartUpHarness::basicDataNotices());
    EXPECT_EQ(storedVersion(), "1.0.9.0");
    EXPECT_TRUE(TableColumns::has(harness.mainForm->SQL(), "a", "passengers"));
    EXPECT_EQ(harness.percents.last(), 95);
}

TEST_F(MainFormUpgrade, AFailedStatementIsShownKeepsTheVersionAndEndsTheProgram)
{
    // The step to 1.0.9.0 from 1.0.8.1 adds a column to table sv, which is gone.
    makeOlder("1.0.8.1", {"DROP TABLE sv"});
    harness.dialogs.scriptResult(MessageButton::Ok);

    const TMainForm &mainForm = harness.start();

    EXPECT_EQ(mainForm.startUpOk(), 0);
    EXPECT_EQ(harness.shownDialogs().last(), "ShowDiag: SQL-Fehler (KXSQL: EXECUTE)");
    EXPECT_TRUE(ModalRunner::endRequested());
    EXPECT_EQ(storedVersion(), "1.0.8.1");
}

TEST_F(MainFormUpgrade, OwnerStatementResetAnsweredNeinStartsTheProgram)
{
    harness.dialogs.scriptResult(MessageButton::No);

    const TMainForm &mainForm = harness.start("/OIRESET");

    EXPECT_EQ(mainForm.startUpOk(), 1);
    EXPECT_EQ(harness.texts.at(harness.texts.size() - 2), "Setze alte Buchungen zurück...");
    EXPECT_EQ(harness.percents.mid(harness.percents.size() - 2), QList<int>({77, 95}));
}

TEST_F(MainFormUpgrade, OwnerStatementResetAnsweredJaEndsTheProgram)
{
    harness.dialogs.scriptResult(MessageButton::Yes);
    harness.dialogs.scriptResult(MessageButton::Ok);

    const TMainForm &mainForm = harness.start("/OIRESET");

    EXPECT_EQ(mainForm.startUpOk(), 0);
    EXPECT_EQ(harness.shownDialogs(),
              QStringList({"Warnung: Sind Sie sicher? Alle Eigentümerabrechnungen werden \ngelöscht!",
                           "Information: Eigentümerabrechnungen wurden zurückgesetzt."}));
}

TEST_F(MainFormUpgrade, OptimizeTableInLowerCaseStartsTheProgramNormally)
{
    const TMainForm &mainForm = harness.start("/optimizetable");

    EXPECT_EQ(mainForm.startUpOk(), 1);
    EXPECT_EQ(harness.shownDialogs(), StartUpHarness::basicDataNotices());
    EXPECT_FALSE(harness.percents.contains(77));
}

} // namespace
