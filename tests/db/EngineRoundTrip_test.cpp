/*
 * Writes three names with awkward characters through Qt's SQL classes and reads them back, to show
 * that the engine and its driver keep text and integers as they are.
 */
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

class EngineRoundTrip : public EngineTest {};

// Each engine hands out a fresh database that takes UTF-8 text and integers unchanged.
TEST_P(EngineRoundTrip, CreateInsertSelect)
{
    QSqlDatabase connection = db->open(QStringLiteral("roundtrip"));
    {
        ASSERT_TRUE(connection.isOpen()) << connection.lastError().text().toStdString();
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec("CREATE TABLE roundtrip (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(100))"))
            << query.lastError().text().toStdString();
        // Firebird lets statements use a new table only after the transaction that created it has
        // committed.
        if (db->engine() == TestDatabase::Firebird)
            connection.commit();
        const QStringList names{"Haus 'See'", "Grüße ✓ 日本", "C:\\pfad;\"x\""};
        ASSERT_TRUE(query.prepare("INSERT INTO roundtrip (ID, NAME) VALUES (?, ?)"));
        for (int i = 0; i < names.size(); ++i) {
            query.addBindValue(i + 1);
            query.addBindValue(names[i]);
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
        ASSERT_TRUE(query.exec("SELECT ID, NAME FROM roundtrip ORDER BY ID"));
        QStringList read;
        while (query.next()) {
            // The name is appended after this check, so the first row expects 0 + 1.
            EXPECT_EQ(query.value(0).toInt(), read.size() + 1);
            read << query.value(1).toString();
        }
        EXPECT_EQ(read, names);
    }
    connection.close();
    // Qt wants no handle or query left when a connection is removed: the block above ends the
    // query, this line the handle.
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("roundtrip"));
}

BRELVO_INSTANTIATE_ENGINE_TESTS(EngineRoundTrip);

} // namespace
