/*
 * Fills small tables on one SQLite connection, reads them through SqliteRows::read and checks the
 * cells against the Qt driver's or against values written out here. A read fills three outputs
 * that belong together: the column names, a flat list of values row after row, and a store of
 * texts. A text's place in the value list stays invalid until ReaderRows or KxDataSet joins the
 * store to it.
 */
#include "db/KxDataSet.h"
#include "db/SqliteRows.h"
#include "support/ReaderRows.h"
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
        // The handle is dropped before the name is removed: Qt warns of a connection still in use
        // otherwise, and the next test adds the same name again.
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("sqliterows"));
    }

    std::pair<QStringList, QVariantList> driverRows(const QString &statement)
    {
        return ReaderRows::ofDriver(connection, statement);
    }

    // The names and values the reader gives, each value read as the program reads it.
    std::pair<QStringList, QVariantList> readerRows(const QString &statement)
    {
        QStringList names;
        QVariantList values;
        SqliteRowTexts texts;
        const QSqlError error = SqliteRows::read(connection, statement, names, values, texts);
        // EXPECT, not ASSERT: an ASSERT returns without a value, which a method with a result
        // cannot do.
        EXPECT_FALSE(error.isValid()) << error.text().toStdString();
        return ReaderRows::asTheProgramReads(std::move(names), std::move(values), std::move(texts));
    }

    // A refused statement ends this helper alone; the failure is recorded, but the calling test
    // runs on.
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
    execute(QStringLiteral("CREATE TABLE t (id Integer, name text, amount text, data blob, rate real, note blob)"));
    const QString snapshot = QStringLiteral("Müller|Anna|Seestraße 5|24103 Kiel|✓").repeated(20);
    execute(QStringLiteral("INSERT INTO t VALUES (1, 'Grüße ✓ 日本', '12,50', x'00ff41', 19.5, '%1')").arg(snapshot));
    // The id needs more than 32 bits, and the empty text beside the NULLs shows whether the two
    // are kept apart.
    execute(QStringLiteral("INSERT INTO t VALUES (-9000000000, '', NULL, NULL, NULL, NULL)"));
    // The text column turns the 7 into '7', while the blob columns convert nothing, so the '' and
    // the note stay texts there.
    execute(QStringLiteral("INSERT INTO t VALUES (NULL, 'Haus \"See\"', 7, '', 0.1, '%1')").arg(snapshot.left(63)));
    const QString statement =
        QStringLiteral("SELECT id, name AS \"Name\", amount, data, rate, id * 2, t.name, note FROM t ORDER BY rowid");
    const auto [names, values] = driverRows(statement);
    const auto [readNames, read] = readerRows(statement);
    EXPECT_EQ(readNames, names);
    ASSERT_EQ(read.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Type and null state are compared on their own, because QVariant's equality lets
        // differences pass: an int equals a long long of the same value, and a null string equals
        // an empty one.
        EXPECT_EQ(read[i].typeId(), values[i].typeId()) << i;
        EXPECT_EQ(read[i].isNull(), values[i].isNull()) << i;
        EXPECT_EQ(read[i], values[i]) << i;
    }
    // Cell 7 is the first row's note, the last of eight columns. Comparing it with the literal
    // catches a fault that reader and driver might share.
    EXPECT_EQ(read[7].toString(), snapshot);
}

// A text stays the engine's bytes until its cell is read, then it is the text the driver gives,
// found by any spelling of its column, row by row. A value read stays as it was while other
// cells of its row are read.
TEST_F(SqliteRowsTest, ATextIsConvertedWhenItsCellIsRead)
{
    execute(QStringLiteral("CREATE TABLE t (id Integer, snapshot blob, name text)"));
    // The letter follows the id: row 1 holds a hundred 'b', row 2 'c' and row 3 'd'.
    for (int id = 1; id <= 3; ++id)
        execute(
            QStringLiteral("INSERT INTO t VALUES (%1, '%2', 'Haus %1')").arg(id).arg(QString(100, QChar(u'a' + id))));
    QStringList names;
    QVariantList values;
    SqliteRowTexts texts;
    ASSERT_FALSE(SqliteRows::read(connection, QStringLiteral("SELECT id, t.snapshot, name FROM t ORDER BY id"), names,
                                  values, texts)
                     .isValid());
    EXPECT_FALSE(values[1].isValid()) << "kept as bytes";
    EXPECT_FALSE(values[2].isValid()) << "kept as bytes";
    KxDataSet rows;
    rows.open(names, values, std::move(texts));
    // This moves to the second row, so its text is fetched before any of the first row's.
    rows.next();
    EXPECT_EQ(rows.fieldByName("SNAPSHOT").asString(), QString(100, u'c'));
    EXPECT_EQ(rows.fieldByName("t.snapshot").asString(), QString(100, u'c'));
    rows.first();
    // The reference is held while cells 2 and 1 are read, so a value kept in a shared buffer or
    // moved by a later read would show below.
    const QVariant &snapshot = rows.value(1);
    EXPECT_EQ(rows.value(2), QVariant(QStringLiteral("Haus 1")));
    EXPECT_EQ(rows.value(1), QVariant(QString(100, u'b')));
    EXPECT_EQ(snapshot, QVariant(QString(100, u'b')));
    EXPECT_EQ(rows.field(0).asInteger(), 1);
    for (qlonglong id = 1; !rows.eof(); rows.next(), ++id) {
        EXPECT_EQ(rows.field(2).asString(), QStringLiteral("Haus %1").arg(id));
        EXPECT_EQ(rows.field(1).asString(), QString(100, QChar(u'a' + int(id))));
    }
}

// Text written as Windows-1252 by other software is read so, value by value; valid UTF-8 as
// the engine holds it.
TEST_F(SqliteRowsTest, TextThatIsNotUtf8IsReadAsWindows1252)
{
    // Some literals are split because a hex escape takes in each hex digit that follows: "\xB0C"
    // would be one escape, not a degree sign and a C. A stored U+FFFD is valid UTF-8 and must not
    // be mistaken for a failed decoding, and a leading byte order mark is dropped.
    const struct {
        QByteArray stored;
        QString read;
    } cases[] = {
        {"30\xB0"
         "C",
         QStringLiteral("30°C")},
        {"M\xE4rz", QStringLiteral("März")},
        {"5\x80 und \x81", QStringLiteral("5€ und \u0081")},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x9C\x93",
         QStringLiteral("Grüße ✓")},
        {"\xEF\xBF\xBD", QStringLiteral("\uFFFD")},
        {"\xEF\xBB\xBF"
         "Bad",
         QStringLiteral("Bad")},
        {"\xC3", QStringLiteral("Ã")},
        {QByteArray("M\xE4rz ").repeated(20), QStringLiteral("März ").repeated(20)},
        {QByteArray("M\xC3\xA4rz ").repeated(20), QStringLiteral("März ").repeated(20)},
    };
    execute(QStringLiteral("CREATE TABLE t (id Integer, name text)"));
    // The cast stores the bytes unchanged as text, where a QString would arrive as UTF-8:
    // "M\xE4rz" goes in as x'4de4727a'.
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i)
        execute(QStringLiteral("INSERT INTO t VALUES (%1, CAST(x'%2' AS TEXT))")
                    .arg(i)
                    .arg(QString::fromLatin1(cases[i].stored.toHex())));
    const auto [names, values] = readerRows(QStringLiteral("SELECT name FROM t ORDER BY id"));
    ASSERT_EQ(values.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i].toString(), cases[i].read) << i;
}

TEST_F(SqliteRowsTest, ReadsTheConnectionsOpenTransactionAndTellsTheEnginesError)
{
    execute(QStringLiteral("CREATE TABLE t (id Integer)"));
    // The row inserted next is uncommitted, so a reader with a connection of its own would not
    // find it.
    ASSERT_TRUE(connection.transaction());
    execute(QStringLiteral("INSERT INTO t VALUES (5)"));
    QStringList names;
    QVariantList values;
    SqliteRowTexts texts;
    EXPECT_FALSE(SqliteRows::read(connection, QStringLiteral("SELECT id FROM t"), names, values, texts).isValid());
    EXPECT_EQ(values, QVariantList({QVariant(qlonglong(5))}));
    connection.rollback();

    const QSqlError error =
        SqliteRows::read(connection, QStringLiteral("SELECT id FROM nowhere"), names, values, texts);
    EXPECT_TRUE(error.isValid());
    // databaseText() is the engine's message alone; text() would add the driver's.
    EXPECT_EQ(error.databaseText(), QStringLiteral("no such table: nowhere"));
}

} // namespace
