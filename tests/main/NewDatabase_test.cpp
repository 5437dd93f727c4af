#include "main/StartUpHarness.h"

#include "db/Kxsql.h"
#include "support/FileMode.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString DatabaseFile = QStringLiteral("data/brelvo.sqlite");

// The shipped settings on a fresh machine: the SQLite entry, whose file does not exist yet.
class FreshInstallation : public ::testing::Test {
protected:
    // Reads the database file directly, as another program would.
    QStringList column(const QString &statement) const
    {
        QStringList values;
        {
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "inspection");
            file.setDatabaseName(harness.folder.filePath(DatabaseFile));
            file.setConnectOptions("QSQLITE_OPEN_READONLY");
            if (file.open()) {
                QSqlQuery query(statement, file);
                while (query.next())
                    values << query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase("inspection");
        return values;
    }

    void prepareDatabase(const QString &statement) const
    {
        {
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "preparation");
            file.setDatabaseName(harness.folder.filePath(DatabaseFile));
            ASSERT_TRUE(file.open());
            QSqlQuery query(file);
            ASSERT_TRUE(query.exec(statement));
        }
        QSqlDatabase::removeDatabase("preparation");
    }

    QStringList tables() const { return column("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"); }
    // Each index as its table and columns, "a(rentobject,end_date)"; an index of an expression with
    // its own name in place of the column.
    QStringList indexes() const
    {
        return column(
            "SELECT m.tbl_name || '(' || group_concat(ifnull(i.name, m.name), ',') || ')' FROM sqlite_master m,"
            " pragma_index_info(m.name) i WHERE m.type='index' GROUP BY m.name ORDER BY 1");
    }
    QStringList settings() const { return column("SELECT identifier || '=' || val FROM gl ORDER BY identifier"); }

    StartUpHarness harness;
};

TEST_F(FreshInstallation, TheFirstStartCreatesTheCurrentSchemaAndReachesTheMainWindow)
{
    ASSERT_FALSE(QFile::exists(harness.folder.filePath(DatabaseFile)));

    const TMainForm &mainForm = harness.start();

    EXPECT_EQ(mainForm.startUpOk(), 1);
    EXPECT_EQ(harness.shownDialogs(), StartUpHarness::basicDataNotices());
    EXPECT_EQ(tables().size(), 25);
    EXPECT_TRUE(tables().contains("ncs"));
    // The start-up's VAT check found nothing wrong and switched itself off; the check of shared
    // invoice numbers found none before any number was drawn.
    EXPECT_EQ(settings(), QStringList({"APPE_DBVERSION=1.0.9.0", "CALCALL1090_DONE=1", "INVOICEDUPE_CHECKED_UPTO=0,0",
                                       "NO_WRONGNET19_CHECK=1"}));
}

// The file holds guests' names and addresses: only its owner may read it, whatever the umask.
TEST_F(FreshInstallation, TheNewDatabaseFileIsReadableByItsOwnerOnly)
{
    const mode_t previous = ::umask(022);
    const int startUpOk = harness.start().startUpOk();
    ::umask(previous);

    ASSERT_EQ(startUpOk, 1);
    EXPECT_EQ(unixMode(harness.folder.filePath(DatabaseFile)), 0600);
}

TEST_F(FreshInstallation, AStartAgainCreatesNothingTwiceAndLosesNothing)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    ASSERT_TRUE(harness.mainForm->SQL().Insert("cu", {"N:guest_id", "name"}, {"7", "Jähnke"}, ""));
    harness.globals->setGlobalValue("GLOBALTAX", "19");
    harness.dialogs.clear();

    const TMainForm &again = harness.start();

    EXPECT_EQ(again.startUpOk(), 1);
    // The stored VAT text reads as a history without rows, which holds the built-in rates.
    EXPECT_EQ(harness.shownDialogs(), QStringList{"SimpleDiag: Keine Belegungstypen"});
    EXPECT_EQ(tables().size(), 25);
    EXPECT_EQ(settings(),
              QStringList({"APPE_DBVERSION=1.0.9.0", "CALCALL1090_DONE=1", "GLOBALTAX=19", "INVOICEDUPE_CHECKED_UPTO=0,0",
                           "NO_WRONGNET19_CHECK=1"}));
    EXPECT_EQ(column("SELECT name FROM cu WHERE guest_id=7"), QStringList({"Jähnke"}));
}

// The indexes of the schema script's other engines (but for those on a table's INTEGER PRIMARY KEY,
// which SQLite searches by itself), those of the chart's searches, the imported bookings' numbers
// and the other VAT rates of the start-up's checks, the stay lengths of the statistics and the
// companies the forms offer.
const QStringList ExpectedIndexes = {"a(a_imported_invoice)",
                                     "a(a_other_rate_arrival)",
                                     "a(a_stay_length)",
                                     "a(company_id)",
                                     "a(customer)",
                                     "a(invoice_id)",
                                     "a(owner)",
                                     "a(owner_invoice_id)",
                                     "a(rentobject)",
                                     "a(rentobject,end_date)",
                                     "a(start_date)",
                                     "nca(app)",
                                     "oi(company_id)",
                                     "pa(assignment_id)",
                                     "pa(invoice_id)",
                                     "ro(name)"};

TEST_F(FreshInstallation, TheNewDatabaseHasTheIndexesOfTheSearches)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    EXPECT_EQ(indexes(), ExpectedIndexes);
}

TEST_F(FreshInstallation, ADatabaseWithoutIndexesGetsThemAtStartUpWithItsDataUnchanged)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    ASSERT_TRUE(harness.mainForm->SQL().Insert("a", {"N:assignment_id", "N:rentobject", "N:start_date", "N:end_date"},
                                               {"7", "3", "1778198400", "1778803200"}, ""));
    harness.mainForm.reset();
    for (const QString &index : column("SELECT name FROM sqlite_master WHERE type='index'"))
        prepareDatabase("DROP INDEX " + index);
    ASSERT_EQ(indexes(), QStringList());
    const QString data = "SELECT assignment_id || ',' || rentobject || ',' || start_date || ',' || end_date FROM a";
    const QStringList before = column(data);
    harness.dialogs.clear();

    ASSERT_EQ(harness.start().startUpOk(), 1);

    EXPECT_EQ(indexes(), ExpectedIndexes);
    EXPECT_EQ(column(data), before);
    EXPECT_EQ(before, QStringList{"7,3,1778198400,1778803200"});
    EXPECT_EQ(settings(), QStringList({"APPE_DBVERSION=1.0.9.0", "CALCALL1090_DONE=1", "INVOICEDUPE_CHECKED_UPTO=0,0",
                                       "NO_WRONGNET19_CHECK=1"}));
}

TEST_F(FreshInstallation, AnIndexThatCannotBeCreatedLeavesTheStartUnharmed)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    harness.mainForm.reset();
    prepareDatabase("DROP INDEX a_start_date");
    // A table of the agency's own holds the index's name.
    prepareDatabase("CREATE TABLE a_start_date (notiz TEXT)");
    harness.dialogs.clear();

    const TMainForm &mainForm = harness.start();

    EXPECT_EQ(mainForm.startUpOk(), 1);
    EXPECT_FALSE(harness.shownDialogs().join(',').contains("SQL-Fehler"));
    QStringList others = ExpectedIndexes;
    others.removeOne("a(start_date)");
    EXPECT_EQ(indexes(), others);
}

TEST_F(FreshInstallation, AFailedCreationShowsTheErrorAndLeavesNoTableBehind)
{
    // A view holds no data, but its name keeps the settings table from being created.
    prepareDatabase("CREATE VIEW gl AS SELECT 1 AS identifier");

    const TMainForm &mainForm = harness.start();

    EXPECT_EQ(mainForm.startUpOk(), 0);
    EXPECT_EQ(harness.shownDialogs(), QStringList({"ShowDiag: SQL-Fehler (KXSQL: EXECUTE)"}));
    EXPECT_TRUE(ModalRunner::endRequested());
    EXPECT_EQ(tables(), QStringList());
}

TEST_F(FreshInstallation, ADatabaseWithTablesOfItsOwnIsNeitherExtendedNorOpened)
{
    prepareDatabase("CREATE TABLE notizen (text TEXT)");

    const TMainForm &mainForm = harness.start();

    EXPECT_EQ(mainForm.startUpOk(), 0);
    // Without the settings table its version cannot be read: the refused read stops the start, and
    // no upgrade step is offered for a database that is none of the program's.
    EXPECT_EQ(harness.shownDialogs(), QStringList({"ShowDiag: SQL-Fehler (KXSQL: SELECT)"}));
    EXPECT_TRUE(ModalRunner::endRequested());
    EXPECT_EQ(tables(), QStringList({"notizen"}));
}

} // namespace
