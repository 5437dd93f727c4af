// The start on a server database that keeps texts in another character set than the program's
// tables (a database an administrator made on a server whose own is latin1, with a table of an
// older program): the administrator is told once what to convert, and the program starts.
#include "main/ProgramWindowOnEngine.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class CharacterSetsAtStart : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        harness = programHarness(office, Entry);
        harness->writeConnectionEntry(Entry, *db);
        QSqlDatabase admin = db->open(QStringLiteral("charset_admin"));
        ASSERT_TRUE(admin.isOpen()) << admin.lastError().text().toStdString();
        exec(
            admin,
            QStringLiteral("ALTER DATABASE %1 CHARACTER SET latin1 COLLATE latin1_swedish_ci").arg(db->databaseName()));
        // The program's schema, made by a start, and a table of an older program.
        KxSQL sql;
        ASSERT_EQ(sql.setDBConnectionMode(Entry), 1);
        ASSERT_TRUE(NewDatabase::createCurrentSchema(sql, DBAdapter::getInstance()));
        exec(admin, QStringLiteral("CREATE TABLE old_notes (ID bigint, NOTE text) ENGINE=InnoDB"));
    }

    void TearDown() override
    {
        harness.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("charset_admin"));
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
        EngineTest::TearDown();
    }

    static void exec(QSqlDatabase &connection, const QString &statement)
    {
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }

    // The start's warnings that name what to convert.
    QStringList conversionAdvice() const
    {
        QStringList told;
        for (const DialogRequest &request : harness->dialogs.requests()) {
            if (request.text.contains(QStringLiteral("utf8mb4")))
                told << request.text;
        }
        return told;
    }

    const QString Entry = QStringLiteral("Test");
    RecordingOffice office;
    std::unique_ptr<StartUpHarness> harness;
};

TEST_P(CharacterSetsAtStart, TheAdministratorIsToldOnceWhatToConvertAndTheProgramStarts)
{
    harness->start();
    ASSERT_TRUE(harness->showStarted());

    const QStringList told = conversionAdvice();
    ASSERT_EQ(told.size(), 1) << harness->shownDialogs().join(u'\n').toStdString();
    EXPECT_TRUE(told[0].contains(
        QStringLiteral("ALTER TABLE `old_notes` CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;")))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("ALTER DATABASE `%1`").arg(db->databaseName())))
        << told[0].toStdString();
    // The program's own tables hold every text already.
    EXPECT_FALSE(told[0].contains(QStringLiteral("ALTER TABLE `gl`"))) << told[0].toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(CharacterSetsAtStart, TestDatabase::MySQL);

} // namespace
