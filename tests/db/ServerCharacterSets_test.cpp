// The program on a MariaDB server whose character set is latin1, as Debian installs it: in a
// database an administrator made without naming one, every text is kept whole or refused, never
// stored with its letters replaced, and the start tells what to convert.
#include "ProgramOnServer.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlTransaction.h"
#include "db/TextCharacterSets.h"
#include "support/OwnMariaDbSuite.h"

namespace {

const QString WholeText = QStringLiteral("Zoë Łódź € 😀");
const QString LatinText = QStringLiteral("Zoë Müller €");

struct LatinServerOptions {
    static QStringList list()
    {
        return {QStringLiteral("--character-set-server=latin1"),
                QStringLiteral("--collation-server=latin1_swedish_ci")};
    }
};

class LatinServer : public OwnMariaDbSuite<LatinServerOptions> {
protected:
    void SetUp() override
    {
        OwnMariaDbSuite::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        admin.emplace(*db, QStringLiteral("latin"), db->databaseName());
        // As an administrator creates it, naming no character set: the server's.
        admin->exec(
            QStringLiteral("ALTER DATABASE %1 CHARACTER SET latin1 COLLATE latin1_swedish_ci").arg(db->databaseName()));
        program.emplace(*db);
        ASSERT_TRUE(program->sql);
    }

    void TearDown() override
    {
        program.reset();
        admin.reset();
        OwnMariaDbSuite::TearDown();
    }

    // A table of an older program, made in the database's character set.
    void createOldTable()
    {
        admin->exec(QStringLiteral("CREATE TABLE old_notes (ID bigint, NOTE text) ENGINE=InnoDB"));
    }

    QStringList notes() { return admin->values(QStringLiteral("SELECT NOTE FROM old_notes ORDER BY ID")); }

    std::optional<ServerClient> admin;
    std::optional<ProgramComponent> program;
};

TEST_F(LatinServer, TheProgramsTablesHoldEveryTextInADatabaseMadeWithoutItsSetUp)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    dictionary.createTables(program->sql.get(), {}, program->sql->dialect());
    ASSERT_TRUE(program->errors.tags().isEmpty()) << program->errors.told();
    const QString table = dictionary.getTableName(DBTables::CU);
    const QString id = dictionary.getFieldName(DBTables::CU, QStringLiteral("ID"));
    const QString name = dictionary.getFieldName(DBTables::CU, QStringLiteral("NAME"));

    ASSERT_TRUE(program->sql->Insert(table, QStringList{QStringLiteral("N:") + id, name},
                                     QStringList{QStringLiteral("1"), WholeText}, QString()));

    EXPECT_EQ(admin->values(QStringLiteral("SELECT %1 FROM %2").arg(name, table)), QStringList{WholeText});
    // The searches compare as before: letters regardless of their case.
    EXPECT_EQ(admin->values(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE 'zoË%'").arg(name, table)),
              QStringList{WholeText});
    EXPECT_EQ(admin->values(QStringLiteral("SELECT DISTINCT table_collation FROM information_schema.tables WHERE "
                                           "table_schema = DATABASE()")),
              QStringList{QStringLiteral("utf8mb4_general_ci")});
}

struct TextWrite {
    const char *name;
    std::function<bool(KxSQL &, const QString &)> write;
};

TEST_F(LatinServer, ATextBeyondTheColumnsCharacterSetIsRefusedNeverReplaced)
{
    createOldTable();
    admin->exec(QStringLiteral("INSERT INTO old_notes VALUES (1, 'alt')"));
    const auto update = [](KxSQL &sql, const QString &text) {
        return sql.Update(QStringLiteral("old_notes"), QStringLiteral("NOTE"), text, QStringLiteral("WHERE ID = 1"));
    };
    const auto insert = [](KxSQL &sql, const QString &text) {
        return sql.Insert(QStringLiteral("old_notes"), QStringList{QStringLiteral("N:ID"), QStringLiteral("NOTE")},
                          QStringList{QStringLiteral("2"), text}, QString());
    };
    const TextWrite writes[] = {
        {"insert", insert},
        {"update", update},
        {"prepared insert",
         [](KxSQL &sql, const QString &text) {
             return sql.ExecutePrepared(QStringLiteral("INSERT INTO old_notes (ID, NOTE) VALUES (?, ?)"),
                                        {QVariantList{2, text}});
         }},
        {"insert in a transaction",
         [&](KxSQL &sql, const QString &text) {
             KxSqlTransaction transaction(sql, TransactionMode::Write);
             return update(sql, QStringLiteral("geändert")) && insert(sql, text) && transaction.commit();
         }},
    };
    for (const TextWrite &write : writes) {
        SCOPED_TRACE(write.name);
        const Outcome outcome = outcomeOf(*program->sql, [&](KxSQL &sql) { return write.write(sql, WholeText); });

        EXPECT_FALSE(outcome.refusal) << outcome.refusal->message().toStdString();
        EXPECT_TRUE(outcome.told.contains(QStringLiteral("utf8mb4"))) << outcome.told.toStdString();
        EXPECT_TRUE(outcome.told.contains(QStringLiteral("nichts gespeichert"))) << outcome.told.toStdString();
        EXPECT_EQ(notes(), QStringList{QStringLiteral("alt")});
    }
    // What the column can hold is stored as it was given.
    ASSERT_TRUE(insert(*program->sql, LatinText)) << program->errors.told();
    EXPECT_EQ(notes(), (QStringList{QStringLiteral("alt"), LatinText}));
}

TEST_F(LatinServer, TheSessionKeepsWhatItsModeWithoutStrictGives)
{
    // A mode with STRICT would refuse what the program's statements have always been given: an
    // empty text for a number, a text longer than its column.
    admin->exec(QStringLiteral("CREATE TABLE loose (ID bigint, CODE varchar(4)) ENGINE=InnoDB"));

    EXPECT_TRUE(program->sql->Execute(QStringLiteral("INSERT INTO loose (ID, CODE) VALUES ('', 'ABCDEF')")))
        << program->errors.told();

    EXPECT_EQ(admin->values(QStringLiteral("SELECT CONCAT(ID, ':', CODE) FROM loose")), QStringList{"0:ABCD"});
}

TEST_F(LatinServer, TheStartTellsWhatToConvertOnceAndNothingWhereEveryTextFits)
{
    createOldTable();
    const QString told = TextCharacterSets::advice(*program->sql);

    EXPECT_TRUE(told.contains(QStringLiteral("ALTER DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;")
                                  .arg(db->databaseName())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(
        QStringLiteral("ALTER TABLE `old_notes` CONVERT TO CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("latin1"))) << told.toStdString();

    // Converted as told, there is nothing left to tell.
    for (const QString &line : told.split(u'\n')) {
        if (line.startsWith(QStringLiteral("ALTER ")))
            admin->exec(line);
    }
    EXPECT_EQ(TextCharacterSets::advice(*program->sql), QString());
    ASSERT_TRUE(program->sql->Execute(QStringLiteral("INSERT INTO old_notes VALUES (3, '%1')").arg(WholeText)));
    EXPECT_EQ(notes(), QStringList{WholeText});
}

} // namespace
