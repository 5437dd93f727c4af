/*
 * Creates the dictionary's whole schema on a live database and checks what the engine made of it:
 * the columns, keys and indexes it lists, the fullest values read back, and the errors it reports.
 * SetUp opens the connection and attaches the error recorder; each test then calls createTables
 * itself and questions the same m_sql about the result. The recorder gathers errors from then on,
 * so a test can state afterwards that none occurred, or which ones did.
 */
#include "db/DBAdapter.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Each;
using ::testing::Eq;

// Characters that try escaping, multi-byte UTF-8 and characters outside the 16-bit range.
const QList<char32_t> textPattern = {U'A', U'ä', U'\'', U'\\', U';', U'"', U'€', U'ß', U'😀', U'z'};

// The length counts code points, as the pattern holds them, not QChars: ten characters run once
// through the pattern and give a QString of size 11, because the emoji takes a surrogate pair.
QString textOfLength(qsizetype characters)
{
    QString text;
    for (qsizetype i = 0; i < characters; ++i)
        text += QString::fromUcs4(&textPattern[i % textPattern.size()], 1);
    return text;
}

// Far beyond the largest sized text.
constexpr qsizetype longTextLength = 10000;

// The fullest value a column's type takes, distinct per column; integers as text.
QString fullValue(const DBField &field, int columnNumber)
{
    // Types without a declared size need their own case: getVarcharSize gives "" for them, which
    // toInt would turn into 0 and so into an empty text.
    switch (field.sqlType) {
    case SqlType::Integer:
        // Column 1 gets 2147483646, column 2 gets 2147483645, so two integer columns swapped on
        // the way to the database or back would show.
        return QString::number(2147483647 - columnNumber);
    case SqlType::LongText:
    case SqlType::UnlimitedText:
        return textOfLength(longTextLength - columnNumber);
    default:
        return textOfLength(DBAdapter::getVarcharSize(field.sqlType).toInt());
    }
}

class SchemaLive : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the connection would be opened all the same.
        if (IsSkipped() || HasFailure())
            return;
        m_connection = std::make_unique<KxsqlTestConnection>(*db);
        m_sql = m_connection->connect();
        ASSERT_TRUE(m_sql);
        // Attached only after the null check above, and before a test sends its first statement.
        m_errors.attachTo(*m_sql);
    }

    // Gives -1 when the statement fails or returns no row, a value no COUNT can have, so the
    // comparison fails instead of passing by accident.
    qlonglong count(const QString &statement)
    {
        if (!m_sql->Query(statement) || m_sql->getDataSet().isEmpty())
            return -1;
        return m_sql->getDataSet().field(0).asLargeInt();
    }

    // The script's 13 indexes (SQLite's script writes none, the program adds them, but for the seven
    // on a table's INTEGER PRIMARY KEY, which SQLite searches by itself) and nine of the program's
    // own searches on every engine.
    void expectCatalog()
    {
        if (db->engine() == TestDatabase::MySQL) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM information_schema.tables"
                            " WHERE table_schema = DATABASE() AND engine = 'InnoDB'"),
                      25);
            // The view holds one row per column of an index, and every primary key is named
            // PRIMARY, so only distinct pairs of table and index give the number of keys.
            EXPECT_EQ(count("SELECT COUNT(DISTINCT table_name, index_name) FROM information_schema.statistics"
                            " WHERE table_schema = DATABASE() AND index_name = 'PRIMARY'"),
                      18);
            EXPECT_EQ(count("SELECT COUNT(DISTINCT table_name, index_name) FROM information_schema.statistics"
                            " WHERE table_schema = DATABASE() AND index_name <> 'PRIMARY'"),
                      13 + 10);
        } else if (db->engine() == TestDatabase::Firebird) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                      18);
            // Firebird names the index behind an unnamed primary key RDB$PRIMARY and a number; the
            // name filter keeps those out, which leaves 23.
            EXPECT_EQ(count("SELECT COUNT(*) FROM RDB$INDICES"
                            " WHERE RDB$SYSTEM_FLAG = 0 AND RDB$INDEX_NAME NOT STARTING WITH 'RDB$'"),
                      13 + 10);
        } else {
            EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"), 13 - 7 + 10);
        }
    }

    DBAdapter m_dictionary;
    // Declared before m_sql and therefore destroyed after it.
    std::unique_ptr<KxsqlTestConnection> m_connection;
    std::unique_ptr<KxSQL> m_sql;
    ErrorRecorder m_errors;
};

TEST_P(SchemaLive, WholeSchemaIsCreatedOnTheConnectionAndSavedToTheFile)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath("schema.sql");
    const QString script = m_dictionary.createTables(m_sql.get(), fileName, m_sql->dialect());

    EXPECT_THAT(m_errors.tags(), ::testing::IsEmpty());
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        const QString name = m_dictionary.getTableName(table);
        // The tables are still empty, but the result of SELECT * names its columns without any
        // row.
        ASSERT_TRUE(m_sql->Query("SELECT * FROM " + name)) << name.toStdString();
        QStringList stored = m_sql->getDataSet().fieldNames();
        // Columns an engine keeps only to hold an indexed value are not in the dictionary's field
        // list, so they are taken out before the two are counted against each other.
        stored.removeIf(
            [&](const QString &column) { return SearchIndexes::holdsIndexedValue(m_dictionary, table, column); });
        EXPECT_EQ(stored.size(), qsizetype(m_dictionary.getTableFields(table).size())) << name.toStdString();
    }
    expectCatalog();
    EXPECT_EQ(script, m_dictionary.getSchemaScript(m_sql->dialect()));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), script.toUtf8().replace("\n", "\r\n"));
}

TEST_P(SchemaLive, CreatingAgainIsAnErrorOfTheConnection)
{
    m_dictionary.createTables(m_sql.get(), {}, m_sql->dialect());
    // Must hold before the second creation, since the recorder keeps the errors of both calls
    // together.
    ASSERT_THAT(m_errors.tags(), ::testing::IsEmpty());
    EXPECT_EQ(m_dictionary.createTables(m_sql.get(), {}, m_sql->dialect()), "");
    // One refusal for each of the 25 tables is the least; refused index statements can add to it.
    EXPECT_GE(m_errors.errors().size(), 25);
    EXPECT_THAT(m_errors.tags(), Each(Eq("KXSQL: EXECUTE")));
}

// Firebird knows a new table only once its CREATE TABLE is committed.
TEST_P(SchemaLive, SchemaCreatedInsideATransactionIsUsableAtOnce)
{
    KxSqlTransaction transaction(*m_sql);
    m_dictionary.createTables(m_sql.get(), {}, m_sql->dialect());
    // The "N:" before a column name marks its value as a number; names without it are texts.
    EXPECT_TRUE(m_sql->Insert("a", {"N:assignment_id", "description"}, {"1", "Sperrung"}, {}));
    EXPECT_TRUE(transaction.commit());
    EXPECT_THAT(m_errors.tags(), ::testing::IsEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM a"), 1);
}

TEST_P(SchemaLive, FullestRowOfEveryTableReadsBackUnchanged)
{
    m_dictionary.createTables(m_sql.get(), {}, m_sql->dialect());
    for (DBTable table = 0; table < DBTables::Count; ++table) {
        const QString name = m_dictionary.getTableName(table);
        QStringList keys;
        QStringList values;
        for (const auto &[key, field] : m_dictionary.getTableFields(table)) {
            const bool integer = field.sqlType == SqlType::Integer;
            keys << (integer ? "N:" : "") + field.column;
            // The key was appended just before, so the column number starts at 1, not 0.
            values << fullValue(field, int(keys.size()));
        }
        ASSERT_TRUE(m_sql->Insert(name, keys, values, {})) << name.toStdString();

        ASSERT_TRUE(m_sql->Select(name, "*", {}));
        KxDataSet &row = m_sql->getDataSet();
        // Every table gets exactly one row in this test, so a second one would mean that the
        // Select read something else.
        ASSERT_EQ(row.recordCount(), 1) << name.toStdString();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // Drops the two characters of the number mark: "N:assignment_id" is read back as
            // "assignment_id".
            const QString column = keys[i].startsWith("N:") ? keys[i].mid(2) : keys[i];
            EXPECT_EQ(row.fieldByName(column).asString(), values[i])
                << name.toStdString() << '.' << column.toStdString();
        }
    }
    EXPECT_THAT(m_errors.tags(), ::testing::IsEmpty());
}

TEST_P(SchemaLive, OptimisationIsSentForEveryTable)
{
    m_dictionary.createTables(m_sql.get(), {}, m_sql->dialect());
    QStringList sent;
    // Set only after the tables are created, so that the list holds none of the CREATE statements.
    m_sql->OnExecuteComplete = [&sent](KxSQL *, const QString &statement) { sent << statement; };
    m_dictionary.optimizeTables(m_sql.get());

    const QStringList tables{"a",  "ai",    "oi", "ar", "cu", "ow", "ro", "sa",  "sv",  "pc",  "pcd", "en", "dc",
                             "gl", "event", "tg", "ts", "sg", "re", "nc", "nci", "nca", "nce", "ncs", "pa"};
    QStringList expected;
    for (const QString &table : tables)
        expected << "OPTIMIZE TABLE " + table + ";";
    if (db->engine() == TestDatabase::MySQL) {
        // Lists are compared in order, so this also pins the sequence in which the tables are
        // optimised.
        EXPECT_EQ(sent, expected);
        EXPECT_THAT(m_errors.tags(), ::testing::IsEmpty());
    } else {
        // The statement is MySQL's; the other engines refuse every one of them.
        EXPECT_EQ(m_errors.errors().size(), 25);
        // Each also passes on an empty list; the count above is what proves that there were errors
        // to look at.
        EXPECT_THAT(m_errors.tags(), Each(Eq("KXSQL: EXECUTE")));
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SchemaLive);

} // namespace
