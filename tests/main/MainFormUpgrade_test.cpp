#include "main/StartUpHarness.h"

#include "app/TransferData.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"
#include "db/TableColumns.h"
#include "platform/DiagButtons.h"
#include "support/SqliteIndexNames.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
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

// Keeps the text of each wait window as it is first shown, and each text a wait window painted.
class WaitWindowWatch : public QObject {
public:
    WaitWindowWatch() { qApp->installEventFilter(this); }
    ~WaitWindowWatch() override { qApp->removeEventFilter(this); }
    WaitWindowWatch(const WaitWindowWatch &) = delete;
    WaitWindowWatch &operator=(const WaitWindowWatch &) = delete;

    QStringList shownTexts;
    QStringList paintedTexts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("TTransferData"))
            shownTexts << static_cast<TTransferData *>(watched)->Panel2()->text();
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto *window = qobject_cast<TTransferData *>(static_cast<QWidget *>(watched)->window());
            if (window && (paintedTexts.isEmpty() || paintedTexts.last() != window->Panel2()->text()))
                paintedTexts << window->Panel2()->text();
        }
        return false;
    }
};

// A database from before the indexes of stay lengths and of companies gets them at the next start,
// under a wait window that tells what is being built; a later start builds nothing and shows none.
TEST_F(MainFormUpgrade, TheFirstStartAfterAnUpgradeBuildsTheMissingIndexesUnderAWaitWindow)
{
    const QStringList dropped{"a_stay_length", "a_company_id", "oi_company_id"};
    for (const QString &index : dropped)
        ASSERT_TRUE(harness.mainForm->SQL().Execute("DROP INDEX " + index));
    const auto indexes = [this] { return sqliteIndexNames(harness.mainForm->SQL()); };
    const int before = static_cast<int>(indexes().size());
    {
        WaitWindowWatch watch;
        EXPECT_EQ(harness.start().startUpOk(), 1);
        EXPECT_EQ(watch.shownTexts, QStringList({"Suchindizes werden in der DB angelegt (1 von 3), NICHT ABBRECHEN!"}));
        // Each index is told while it is built.
        EXPECT_EQ(watch.paintedTexts,
                  QStringList({"Suchindizes werden in der DB angelegt (1 von 3), NICHT ABBRECHEN!",
                               "Suchindizes werden in der DB angelegt (2 von 3), NICHT ABBRECHEN!",
                               "Suchindizes werden in der DB angelegt (3 von 3), NICHT ABBRECHEN!"}));
    }
    for (const QString &index : dropped)
        EXPECT_TRUE(indexes().contains(index)) << index.toStdString();
    EXPECT_EQ(indexes().size(), before + dropped.size());
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->objectName() == "TTransferData" && window->isVisible());

    harness.dialogs.clear();
    WaitWindowWatch watch;
    EXPECT_EQ(harness.start().startUpOk(), 1);
    EXPECT_EQ(watch.shownTexts, QStringList());
    EXPECT_EQ(harness.shownDialogs(), StartUpHarness::basicDataNotices());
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
