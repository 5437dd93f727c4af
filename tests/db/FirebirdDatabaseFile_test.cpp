#include "db/FirebirdDatabaseFile.h"

#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {

class FirebirdDatabaseFileTest : public EngineTest {
protected:
    FirebirdDatabaseFile::Location location() const
    {
        return {db->host(), db->port(), db->databaseName(), db->user(), db->password()};
    }
};

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(FirebirdDatabaseFileTest, TestDatabase::Firebird);

// A drop refused while another connection holds the database leaves no attachment of its own
// behind: once that connection is gone, the database can be dropped.
TEST_P(FirebirdDatabaseFileTest, ARefusedDropLeavesTheDatabaseFreeToDropOnceItsConnectionIsGone)
{
    const QString name = QStringLiteral("holding");
    {
        QSqlDatabase holding = db->open(name);
        ASSERT_TRUE(holding.isOpen());
        EXPECT_NE(FirebirdDatabaseFile::drop(location()), QString());
        holding.close();
    }
    QSqlDatabase::removeDatabase(name);

    EXPECT_EQ(FirebirdDatabaseFile::drop(location()), QString());
    // As the test found it, for the fixture's own drop.
    EXPECT_EQ(FirebirdDatabaseFile::create(location()), QString());
}

} // namespace
