/*
 * Checks the schema as text, without any database: the statement for one table, the index
 * statements, and the complete script with the file written from it. The dialect passed in decides
 * the wording, while the dictionary supplies tables, columns and their order. Where a connection
 * could be given, the tests pass nullptr, and the script is then only returned and saved. The
 * parameterised suite pins whole statements for chosen tables, the SchemaScript tests check rules
 * across tables and dialects, and the SchemaFile tests compare the returned script with the bytes
 * on disk.
 */
#include "db/DBAdapter.h"
#include "db/DBAdapterError.h"
#include "db/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// The engines' dialects as a caller without a connection gets them.
const SqlDialect &sqliteDialect()
{
    // The name has to match in case as well: "sqlite" would give the MySQL schema, as the test of
    // unknown connection types shows.
    return SqlDialect::forConnectionType("SQLite");
}

const SqlDialect &mySqlDialect()
{
    return SqlDialect::forConnectionType("MySQL");
}

const SqlDialect &firebirdDialect()
{
    return SqlDialect::forConnectionType("Firebird");
}

struct CreateCase {
    // Goes to forConnectionType and also starts the test's name. A misspelt engine would not fail
    // there but be given MySQL's wording.
    const char *engine;
    DBTable table;
    const char *expected;
};

// Builds names such as SQLite_sg. GoogleTest accepts only letters, digits and underscores here and
// wants each name once, so one engine and table may appear in a single case only.
std::string createCaseName(const ::testing::TestParamInfo<CreateCase> &info)
{
    return std::string(info.param.engine) + '_' + DBAdapter().getTableName(info.param.table).toStdString();
}

class SchemaCreateTable : public ::testing::TestWithParam<CreateCase> {};

TEST_P(SchemaCreateTable, TextIsExact)
{
    const CreateCase &test = GetParam();
    const DBAdapter dictionary;
    const SqlDialect &dialect = SqlDialect::forConnectionType(QString::fromLatin1(test.engine));
    // The whole text is compared, spaces and line ends included. It is read as Latin-1, so an
    // expected statement can't hold UTF-8 characters beyond ASCII.
    EXPECT_EQ(dictionary.getCreateTableScript(test.table, dialect), QString::fromLatin1(test.expected));
}

// A column's comma opens its own line instead of ending the one before, and Firebird's sized texts
// have two spaces before VARCHAR; both belong to the expected text. Each statement ends with an
// empty line, which separates it from the next one in the full script.
INSTANTIATE_TEST_SUITE_P(
    Tables, SchemaCreateTable,
    ::testing::Values(
        // An integer primary key: inside the ID column on SQLite, a clause on the others.
        CreateCase{"SQLite", DBTables::SG,
                   "CREATE TABLE sg (idx Integer Primary Key DEFAULT '0' NOT NULL\n,name text\n);\n\n"},
        CreateCase{"MySQL", DBTables::SG,
                   "CREATE TABLE sg (idx bigint(20) unsigned NOT NULL\n,name text\n"
                   ", PRIMARY KEY (idx) ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;\n\n"},
        CreateCase{"Firebird", DBTables::SG,
                   "CREATE TABLE sg (idx INTEGER NOT NULL\n,name  VARCHAR(255)\n, PRIMARY KEY(idx));\n\n"},
        // No ID column at all.
        CreateCase{"SQLite", DBTables::NCA,
                   "CREATE TABLE nca (end_date Int DEFAULT '0'\n,lck text\n,app Int DEFAULT '0'\n"
                   ",start_date Int DEFAULT '0'\n);\n\n"},
        CreateCase{"MySQL", DBTables::NCA,
                   "CREATE TABLE nca (end_date bigint(20)\n,lck text\n,app bigint(20)\n"
                   ",start_date bigint(20)\n ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;\n\n"},
        CreateCase{"Firebird", DBTables::NCA,
                   "CREATE TABLE nca (end_date BIGINT\n,lck  VARCHAR(255)\n,app BIGINT\n"
                   ",start_date BIGINT\n);\n\n"},
        // A text ID: no primary key.
        CreateCase{"SQLite", DBTables::NC, "CREATE TABLE nc (uniqueid text\n,time_server Int DEFAULT '0'\n);\n\n"},
        CreateCase{"MySQL", DBTables::NC,
                   "CREATE TABLE nc (uniqueid text\n,time_server bigint(20)\n ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
                   "COLLATE=utf8mb4_general_ci;\n\n"},
        CreateCase{"Firebird", DBTables::NC, "CREATE TABLE nc (uniqueid  VARCHAR(255)\n,time_server BIGINT\n);\n\n"},
        // A long text and no ID.
        CreateCase{"SQLite", DBTables::GL, "CREATE TABLE gl (identifier text\n,val blob\n);\n\n"},
        CreateCase{"MySQL", DBTables::GL,
                   "CREATE TABLE gl (identifier text\n,val longblob\n ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
                   "COLLATE=utf8mb4_general_ci;\n\n"},
        CreateCase{"Firebird", DBTables::GL,
                   "CREATE TABLE gl (identifier  VARCHAR(255)\n,val BLOB SUB_TYPE TEXT\n);\n\n"},
        // Texts of unrestricted length, in key order.
        CreateCase{"SQLite", DBTables::SA,
                   "CREATE TABLE sa (end_val Int DEFAULT '0'\n,saison_id Integer Primary Key DEFAULT '0' NOT NULL\n"
                   ",saisonname text\n,sgroup_idx Int DEFAULT '0'\n,isspecial text\n,start_val Int DEFAULT '0'\n"
                   ",year_val text\n);\n\n"},
        CreateCase{"MySQL", DBTables::SA,
                   "CREATE TABLE sa (end_val bigint(20)\n,saison_id bigint(20) unsigned NOT NULL\n"
                   ",saisonname text\n,sgroup_idx bigint(20)\n,isspecial text\n,start_val bigint(20)\n"
                   ",year_val text\n, PRIMARY KEY (saison_id) ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
                   "COLLATE=utf8mb4_general_ci;\n\n"},
        CreateCase{"Firebird", DBTables::SA,
                   "CREATE TABLE sa (end_val BIGINT\n,saison_id INTEGER NOT NULL\n,saisonname  VARCHAR(30)\n"
                   ",sgroup_idx BIGINT\n,isspecial BLOB SUB_TYPE TEXT\n,start_val BIGINT\n"
                   ",year_val BLOB SUB_TYPE TEXT\n, PRIMARY KEY(saison_id));\n\n"},
        // Every size class of Firebird.
        CreateCase{"Firebird", DBTables::SV,
                   "CREATE TABLE sv (auto_val  VARCHAR(1)\n,chunks  VARCHAR(30)\n,costs  VARCHAR(30)\n"
                   ",description  VARCHAR(255)\n,service_group  VARCHAR(255)\n,services_id INTEGER NOT NULL\n"
                   ",multiplication  VARCHAR(1)\n,name  VARCHAR(30)\n,tax  VARCHAR(30)\n"
                   ", PRIMARY KEY(services_id));\n\n"}),
    createCaseName);

TEST(SchemaScript, RemovedBookingsGetNoPrimaryKeyInAnyDialect)
{
    const DBAdapter dictionary;
    // The line end straight after NOT NULL shows that no key clause follows the column, and the
    // comma after it that further columns do.
    EXPECT_TRUE(dictionary.getCreateTableScript(DBTables::ASR, sqliteDialect())
                    .contains(",remove_id Integer DEFAULT '0' NOT NULL\n,"));
    // Pointers, because an initializer list can't hold references. The search ignores case since
    // SQLite's wording is "Primary Key" and that of the others "PRIMARY KEY".
    for (const SqlDialect *dialect : {&sqliteDialect(), &mySqlDialect(), &firebirdDialect()})
        EXPECT_FALSE(
            dictionary.getCreateTableScript(DBTables::ASR, *dialect).contains("Primary Key", Qt::CaseInsensitive));
}

TEST(SchemaScript, BookingColumnsFollowKeyOrderAndTheLongestTextsGetTheirSizes)
{
    const DBAdapter dictionary;
    const QString sqlite = dictionary.getCreateTableScript(DBTables::AS, sqliteDialect());
    EXPECT_TRUE(sqlite.startsWith("CREATE TABLE a (amount text\n,assignment_date Int DEFAULT '0'\n,"));
    // SQLite writes a long text as blob and sized ones as text, so the sizes themselves can only
    // be checked in Firebird's wording below.
    EXPECT_TRUE(sqlite.contains(",persons_val blob\n"));
    EXPECT_TRUE(sqlite.contains(",assignment_id Integer Primary Key DEFAULT '0' NOT NULL\n"));
    const QString firebird = dictionary.getCreateTableScript(DBTables::AS, firebirdDialect());
    EXPECT_TRUE(firebird.contains(",information  VARCHAR(1024)\n"));
    const QString guests = dictionary.getCreateTableScript(DBTables::CU, firebirdDialect());
    EXPECT_TRUE(guests.contains(",comment_pro  VARCHAR(1024)\n"));
    // Every column ends with one line break and the statement closes with two. The sg table shows
    // the sum on a small scale: two columns give 2 + 2 = 4 breaks, so 93 here stand for 91
    // columns.
    EXPECT_EQ(firebird.count(u'\n'), 91 + 2);
}

TEST(SchemaScript, MySqlDeclaresAPrimaryKeyForEighteenTables)
{
    const DBAdapter dictionary;
    QStringList withoutPrimaryKey;
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        // The space before the bracket is MySQL's form; Firebird writes "PRIMARY KEY(" without it,
        // so this search would find no key in a Firebird script.
        if (!dictionary.getCreateTableScript(table, mySqlDialect()).contains(", PRIMARY KEY ("))
            withoutPrimaryKey << dictionary.getTableName(table);
    }
    // Seven names out of 25 tables leave the eighteen with a key. ElementsAre also fixes their
    // order, which is that of the table numbers.
    EXPECT_THAT(withoutPrimaryKey, ElementsAre("ar", "gl", "nc", "nci", "nca", "nce", "ncs"));
}

TEST(SchemaScript, IndexStatementsPerDialect)
{
    const DBAdapter dictionary;
    // The empty text is the rule for SQLite, whose script carries no index statements.
    EXPECT_EQ(dictionary.getIndexScript(nullptr, sqliteDialect()), "");
    // The order counts, because the statements are joined in it and compared as one text.
    const QStringList columns{"a.assignment_id",
                              "a.invoice_id",
                              "a.owner_invoice_id",
                              "a.owner",
                              "a.customer",
                              "a.rentobject",
                              "a.start_date",
                              "cu.guest_id",
                              "ow.owner_id",
                              "ro.rentobject_id",
                              "pa.payment_id",
                              "pc.priceclass_id",
                              "pcd.priceclass_details_id"};
    QString mysql;
    QString firebird;
    for (const QString &qualified : columns) {
        // Splits at the dot: "a.invoice_id" gives the table "a" and the column "invoice_id".
        const QString table = qualified.section(u'.', 0, 0);
        const QString column = qualified.section(u'.', 1);
        mysql += QStringLiteral("ALTER TABLE `%1` ADD INDEX (`%2`);\n").arg(table, column);
        // The index takes the column's name, and Firebird wants index names unique in the whole
        // database, not just within a table. The thirteen column names above are all different,
        // which a further entry would have to keep up.
        firebird += QStringLiteral("CREATE INDEX %2 ON %1(%2);\n").arg(table, column);
    }
    EXPECT_EQ(dictionary.getIndexScript(nullptr, mySqlDialect()), mysql);
    EXPECT_EQ(dictionary.getIndexScript(nullptr, firebirdDialect()), firebird);
    // Pins the text the loop built to a written-out statement, so that a slip in the loop's own
    // pattern is noticed too.
    EXPECT_TRUE(mysql.startsWith("ALTER TABLE `a` ADD INDEX (`assignment_id`);\n"));
    EXPECT_TRUE(firebird.startsWith("CREATE INDEX assignment_id ON a(assignment_id);\n"));
}

TEST(SchemaScript, VarcharSizesOfTheSizedTexts)
{
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::Text1), "1");
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::Text30), "30");
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::Text255), "255");
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::Text1024), "1024");
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::Text4096), "4096");
    // Types without a size give an empty text rather than "0", so a caller has to treat them apart
    // before turning the size into a number.
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::Integer), "");
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::LongText), "");
    EXPECT_EQ(DBAdapter::getVarcharSize(SqlType::UnlimitedText), "");
}

TEST(SchemaScript, UnknownConnectionTypesWriteTheMySqlSchema)
{
    const DBAdapter dictionary;
    const QString mySqlScript = dictionary.getSchemaScript(mySqlDialect());
    // Two of these differ from a known name only in case, which shows that names are compared
    // exactly and that everything else falls back to MySQL instead of failing.
    for (const char *other : {"", "FIREBIRD", "sqlite", "Oracle"})
        EXPECT_EQ(dictionary.getSchemaScript(SqlDialect::forConnectionType(other)), mySqlScript) << other;
}

// Reads the table names out of a script in the order of their statements, repeated ones included.
QStringList createdTables(const QString &script)
{
    // Multiline mode lets ^ match at every line start; without it only the first statement of the
    // script would be found. "CREATE TABLE pcd (" yields "pcd".
    static const QRegularExpression create(QStringLiteral("^CREATE TABLE (\\w+) \\("),
                                           QRegularExpression::MultilineOption);
    QStringList tables;
    for (const auto &match : create.globalMatch(script))
        tables << match.captured(1);
    return tables;
}

class SchemaFile : public ::testing::Test {
protected:
    // Reads the bytes as they are on disk, without text mode, which could turn CR LF into LF on
    // reading. A file that can't be opened gives "<missing>", so it is not mistaken for an empty
    // one.
    QByteArray written(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every test has its own fixture and so a fresh, empty folder, which is removed with its files
    // at the end.
    QTemporaryDir folder;
    DBAdapter dictionary;
};

TEST_F(SchemaFile, ScriptHoldsEveryTableInCreationOrderThenTheIndexesWithCrLf)
{
    const QString fileName = folder.filePath("schema.sql");
    const QString script = dictionary.createTables(nullptr, fileName, firebirdDialect());

    EXPECT_THAT(createdTables(script),
                ElementsAre("a", "ai", "oi", "ar", "cu", "ow", "ro", "sa", "sv", "pc", "pcd", "en", "dc", "gl", "event",
                            "tg", "ts", "sg", "re", "nc", "nci", "nca", "nce", "ncs", "pa"));
    // The payments table comes last and the indexes directly after it, as they need their tables
    // to exist when the script is run from top to bottom.
    EXPECT_TRUE(script.endsWith(dictionary.getCreateTableScript(DBTables::PA, firebirdDialect()) +
                                dictionary.getIndexScript(nullptr, firebirdDialect())));
    EXPECT_TRUE(script.startsWith(dictionary.getCreateTableScript(DBTables::AS, firebirdDialect())));

    const QByteArray file = written(fileName);
    // The returned script keeps plain LF; only the file gets CR LF.
    EXPECT_EQ(file, script.toUtf8().replace("\n", "\r\n"));
    EXPECT_TRUE(file.startsWith("CREATE TABLE a (amount  VARCHAR(30)\r\n,assignment_date BIGINT\r\n"));
    EXPECT_TRUE(file.contains(", PRIMARY KEY(assignment_id));\r\n\r\nCREATE TABLE ai ("));
    EXPECT_TRUE(file.endsWith("CREATE INDEX priceclass_details_id ON pcd(priceclass_details_id);\r\n"));
    // A line break without its CR would count on the left side only and make the two numbers
    // differ.
    EXPECT_EQ(file.count('\n'), file.count("\r\n"));
}

TEST_F(SchemaFile, SqliteScriptHasNoIndexes)
{
    const QString script = dictionary.createTables(nullptr, folder.filePath("sqlite.sql"), sqliteDialect());
    EXPECT_EQ(createdTables(script).size(), 25);
    EXPECT_FALSE(script.contains("INDEX"));
    EXPECT_TRUE(script.endsWith(");\n\n"));
    // With SQLite the key stands inside its column, so the last statement closes on a line of its
    // own right after the last column.
    EXPECT_TRUE(written(folder.filePath("sqlite.sql")).endsWith(",voucher_id text\r\n);\r\n\r\n"));
}

TEST_F(SchemaFile, NoFileNameWritesNothing)
{
    // Without a file name and a connection the script has nowhere to go, and the call returns an
    // empty text instead of the script.
    EXPECT_EQ(dictionary.createTables(nullptr, QString(), mySqlDialect()), "");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(SchemaFile, UnwritableFileRaises)
{
    // The folder "missing" does not exist and opening a file does not create one, so the open
    // fails on every platform without touching permissions.
    const QString fileName = folder.filePath("missing/schema.sql");
    try {
        dictionary.createTables(nullptr, fileName, mySqlDialect());
        // Reached only if createTables returns normally. An exception of another type passes the
        // handler below and fails the test as well.
        FAIL() << "no error";
    } catch (const DBAdapterError &error) {
        // The path has to be in the message, so that whoever reads it knows which file could not
        // be written.
        EXPECT_TRUE(error.message().contains(fileName)) << error.message().toStdString();
    }
}

} // namespace
