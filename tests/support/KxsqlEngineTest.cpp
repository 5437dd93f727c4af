/*
 * Connects a component to the test's database and makes tables through it; a statement that fails
 * ends its helper with the errors recorded so far.
 */
#include "support/KxsqlEngineTest.h"

void KxsqlEngineTest::SetUp()
{
    EngineTest::SetUp();
    // A skip or a fatal failure in the base's SetUp() returns from that function alone, so this
    // one has to stop by itself before it uses db.
    if (IsSkipped() || HasFailure())
        return;
    connection = std::make_unique<KxsqlTestConnection>(*db);
    sql = connection->connect();
    ASSERT_TRUE(sql);
    errors.attachTo(*sql);
}

void KxsqlEngineTest::TearDown()
{
    // Components detach before the database is dropped.
    sql.reset();
    connection.reset();
    EngineTest::TearDown();
}

void KxsqlEngineTest::createTable(const QString &definition)
{
    const QString engine = db->engine() == TestDatabase::MySQL ? QStringLiteral(" ENGINE=InnoDB") : QString();
    ASSERT_TRUE(sql->Execute(definition + engine)) << errors.told();
}

void KxsqlEngineTest::createGuestTable(int guests)
{
    createTable(QStringLiteral("CREATE TABLE cu (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(50))"));
    for (int id = 1; id <= guests; ++id)
        ASSERT_TRUE(sql->Execute(QStringLiteral("INSERT INTO cu (ID, NAME) VALUES (%1, 'Gast %1')").arg(id)));
}
