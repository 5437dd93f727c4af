/*
 * Runs the same statement through Qt's driver and through MariaDbRows::read and compares column
 * names, value types, nulls and values. Both sides give their rows as one flat list, row after
 * row. The tests tell three answers of read() apart: none when the result is left to the driver,
 * an error object that is not valid on success, and a valid error when the server refuses the
 * statement. All of it happens on one named connection, opened for each test and removed after it.
 */
#include "db/KxDataSet.h"
#include "db/MariaDbRows.h"
#include "db/SqliteRowTexts.h"
#include "support/ReaderRows.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// The MariaDB reader hands out each value as Qt's MariaDB driver does, on the driver's own
// connection, so that the program reads the same values through either.
class MariaDbRowsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        connection = db->open(QStringLiteral("mariadbrows"));
        ASSERT_TRUE(connection.isOpen()) << connection.lastError().text().toStdString();
    }
    void TearDown() override
    {
        // The order matters: Qt wants no QSqlDatabase object to refer to a connection when it is
        // removed, so the member is emptied first. The base cleans up only once this connection is
        // gone.
        connection.close();
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("mariadbrows"));
        EngineTest::TearDown();
    }

    std::pair<QStringList, QVariantList> driverRows(const QString &statement)
    {
        return ReaderRows::ofDriver(connection, statement);
    }

    // The names and values the reader gives, each value read as the program reads it; nothing
    // where the reader leaves the statement to the driver.
    std::optional<std::pair<QStringList, QVariantList>> readerRows(const QString &statement)
    {
        QStringList names;
        QVariantList values;
        SqliteRowTexts texts;
        const std::optional<QSqlError> error = MariaDbRows::read(connection, statement, names, values, texts);
        // No error object at all means that the reader declined, which is different from an object
        // without an error, the sign of success.
        if (!error)
            return std::nullopt;
        EXPECT_FALSE(error->isValid()) << error->text().toStdString();
        // The texts belong to the values and are handed over with them, so that both are turned
        // into what the program would see.
        return ReaderRows::asTheProgramReads(std::move(names), std::move(values), std::move(texts));
    }

    // The assertion only leaves this helper: after a refused statement the test is marked as
    // failed, but its next lines still run.
    void execute(const QString &statement)
    {
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }

    QSqlDatabase connection;
};

TEST_P(MariaDbRowsTest, EveryKindOfValueComesAsTheDriverGivesIt)
{
    ASSERT_TRUE(MariaDbRows::canRead(connection));
    execute(QStringLiteral(
        "CREATE TABLE t (id INT PRIMARY KEY, tiny TINYINT, utiny TINYINT UNSIGNED, small SMALLINT, usmall SMALLINT "
        "UNSIGNED, medium MEDIUMINT, whole INT UNSIGNED, big BIGINT, ubig BIGINT UNSIGNED, rate FLOAT, amount DOUBLE, "
        "price DECIMAL(12,2), name VARCHAR(100), code CHAR(3), note LONGTEXT, kept_bin VARCHAR(20) COLLATE "
        "utf8mb4_bin, data BLOB, raw VARBINARY(10), kind ENUM('a','b'), year_of YEAR)"));
    // One piece takes 44 bytes in UTF-8, so 2000 of them make 88,000 bytes, more than a 64 KB
    // buffer holds. The emoji needs four bytes in UTF-8 and two units in a QString.
    const QString snapshot = QStringLiteral("Müller|Anna|Seestraße 5|24103 Kiel|✓😀").repeated(2000);
    // Holds values at the edges of their types: 18446744073709551615 fits no signed 64-bit number,
    // and the blob contains a zero byte and a byte that is not valid UTF-8, so handling it as text
    // would damage it.
    execute(QStringLiteral("INSERT INTO t VALUES (1, -128, 255, -32768, 65535, -8388608, 4294967295, "
                           "-9000000000000000000, 18446744073709551615, 19.5, 0.1, 12345678.91, 'Grüße ✓ 日本', 'abc', "
                           "'%1', 'Bin', x'00ff41', x'0102', 'b', 2024)")
                .arg(snapshot));
    // Zeros and empty texts here, nulls in row 3: the reader must keep the two apart.
    execute(QStringLiteral("INSERT INTO t VALUES (2, 0, 0, 0, 0, 0, 0, 0, 0, -0.25, 1e300, -0.01, '', '', '', '', '', "
                           "'', 'a', 1999)"));
    execute(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
    // The added columns are computed, so their types come from the server and not from the table's
    // definition.
    const QString statement = QStringLiteral(
        "SELECT t.*, id * 2, CONCAT(name, id) AS joined, COUNT(*) OVER () AS counted, SUM(price) OVER () AS total, "
        "CAST(note AS CHAR(10)) AS short_note, NULL AS nothing FROM t ORDER BY id");
    const auto [names, values] = driverRows(statement);
    const auto read = readerRows(statement);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->first, names);
    // The loop indexes the reader's list by the driver's size, so unequal lengths must end the
    // test first.
    ASSERT_EQ(read->second.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The statement gives 26 columns, so value 27 is column 1, tiny, of row 1, both counted
        // from 0.
        const QString where = names[i % names.size()] + QStringLiteral(" of row ") + QString::number(i / names.size());
        // Types and nulls are compared separately because equal QVariants may still differ in
        // them: an int 1 equals a qlonglong 1.
        EXPECT_EQ(read->second[i].typeId(), values[i].typeId()) << where.toStdString();
        EXPECT_EQ(read->second[i].isNull(), values[i].isNull()) << where.toStdString();
        EXPECT_EQ(read->second[i], values[i]) << where.toStdString();
    }
    // Checked against the source text as well, since the comparison above would miss a cut that
    // both sides made alike.
    EXPECT_EQ(read->second[names.indexOf(QStringLiteral("note"))].toString(), snapshot);
}

// Dates, times and bits are read by the driver, which makes its own values of them; the reader
// reads nothing of such a result, and a statement that fails tells the server's error as the
// driver does.
TEST_P(MariaDbRowsTest, LeavesDatesToTheDriverAndTellsTheServersError)
{
    execute(QStringLiteral("CREATE TABLE t (id INT, day DATE, flags BIT(3))"));
    execute(QStringLiteral("INSERT INTO t VALUES (1, '2024-02-29', b'101')"));
    // Each statement pairs the readable id with one column the reader does not take; that single
    // column is enough to leave the whole result to the driver.
    for (const QString &statement :
         {QStringLiteral("SELECT id, day FROM t"), QStringLiteral("SELECT id, CAST('10:00' AS TIME) FROM t"),
          QStringLiteral("SELECT id, NOW() FROM t"), QStringLiteral("SELECT id, flags FROM t")})
        EXPECT_FALSE(readerRows(statement).has_value()) << statement.toStdString();
    // The same table is read once those columns are not selected, so the result's columns decide,
    // not the table's.
    EXPECT_EQ(readerRows(QStringLiteral("SELECT id FROM t"))->second, QVariantList({QVariant(1)}));

    QSqlQuery driver(connection);
    ASSERT_FALSE(driver.exec(QStringLiteral("SELECT id FROM nowhere")));
    QStringList names;
    QVariantList values;
    SqliteRowTexts texts;
    const std::optional<QSqlError> error =
        MariaDbRows::read(connection, QStringLiteral("SELECT id FROM nowhere"), names, values, texts);
    // A refused statement has to come back as an error and not as the empty answer that would pass
    // it on to the driver.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->text(), driver.lastError().text());
    EXPECT_EQ(error->nativeErrorCode(), driver.lastError().nativeErrorCode());
    EXPECT_EQ(error->type(), driver.lastError().type());
}

// The reader runs on the driver's connection: it sees the connection's open transaction, and the
// driver's next statement runs after it.
TEST_P(MariaDbRowsTest, ReadsTheConnectionsOpenTransaction)
{
    // The engine is named because the rollback below needs a table that supports transactions.
    execute(QStringLiteral("CREATE TABLE t (id INT) ENGINE=InnoDB"));
    ASSERT_TRUE(connection.transaction());
    execute(QStringLiteral("INSERT INTO t VALUES (5)"));
    EXPECT_EQ(readerRows(QStringLiteral("SELECT id FROM t"))->second, QVariantList({QVariant(5)}));
    connection.rollback();
    // A result without rows is still an answer from the reader, with an empty list of values.
    EXPECT_EQ(readerRows(QStringLiteral("SELECT id FROM t"))->second, QVariantList());
    // The server accepts no new statement while an earlier result is still unread, so this also
    // shows that the reader finished its own.
    EXPECT_EQ(driverRows(QStringLiteral("SELECT COUNT(*) FROM t")).second, QVariantList({QVariant(qlonglong(0))}));
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(MariaDbRowsTest, TestDatabase::MySQL);

} // namespace
