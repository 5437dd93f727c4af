#include "db/SqliteRows.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// The SQLite reader hands out each value as Qt's SQLite driver does, on the driver's own
// connection, so that the program reads the same values through either.
class SqliteRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = database.open(QStringLiteral("sqliterows"));
        ASSERT_TRUE(connection.isOpen()) << connection.lastError().text().toStdString();
    }
    void TearDown() override
    {
        connection.close();
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("sqliterows"));
    }

    // The names and values the driver gives, row by row.
    std::pair<QStringList, QVariantList> driverRows(const QString &statement)
    {
        QSqlQuery query(connection);
        query.setForwardOnly(true);
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        QStringList names;
        for (int i = 0; i < query.record().count(); ++i)
            names << query.record().fieldName(i);
        QVariantList values;
        while (query.next()) {
            for (int i = 0; i < names.size(); ++i)
                values << query.value(i);
        }
        return {names, values};
    }

    void execute(const QString &statement)
    {
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }

    TestDatabase database{TestDatabase::SQLite};
    QSqlDatabase connection;
};

TEST_F(SqliteRowsTest, EveryKindOfValueComesAsTheDriverGivesIt)
{
    ASSERT_TRUE(SqliteRows::canRead(connection));
    execute(QStringLiteral("CREATE TABLE t (id Integer, name text, amount text, data blob, rate real)"));
    execute(QStringLiteral("INSERT INTO t VALUES (1, 'Grüße ✓ 日本', '12,50', x'00ff41', 19.5)"));
    execute(QStringLiteral("INSERT INTO t VALUES (-9000000000, '', NULL, NULL, NULL)"));
    execute(QStringLiteral("INSERT INTO t VALUES (NULL, 'Haus \"See\"', 7, '', 0.1)"));
    const QString statement =
        QStringLiteral("SELECT id, name AS \"Name\", amount, data, rate, id * 2, t.name FROM t ORDER BY rowid");
    const auto [names, values] = driverRows(statement);
    QStringList readNames;
    QVariantList read;
    EXPECT_FALSE(SqliteRows::read(connection, statement, readNames, read).isValid());
    EXPECT_EQ(readNames, names);
    ASSERT_EQ(read.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        EXPECT_EQ(read[i].typeId(), values[i].typeId()) << i;
        EXPECT_EQ(read[i].isNull(), values[i].isNull()) << i;
        EXPECT_EQ(read[i], values[i]) << i;
    }
}

TEST_F(SqliteRowsTest, ReadsTheConnectionsOpenTransactionAndTellsTheEnginesError)
{
    execute(QStringLiteral("CREATE TABLE t (id Integer)"));
    ASSERT_TRUE(connection.transaction());
    execute(QStringLiteral("INSERT INTO t VALUES (5)"));
    QStringList names;
    QVariantList values;
    EXPECT_FALSE(SqliteRows::read(connection, QStringLiteral("SELECT id FROM t"), names, values).isValid());
    EXPECT_EQ(values, QVariantList({QVariant(qlonglong(5))}));
    connection.rollback();

    const QSqlError error = SqliteRows::read(connection, QStringLiteral("SELECT id FROM nowhere"), names, values);
    EXPECT_TRUE(error.isValid());
    EXPECT_EQ(error.databaseText(), QStringLiteral("no such table: nowhere"));
}

} // namespace
