#include "db/SearchIndexes.h"

#include "db/SqlDialect.h"
#include "support/MainConnectionTest.h"

#include <gtest/gtest.h>

namespace {

class SearchIndexesTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        DBAdapter::getInstance().createTables(mainSql.get(), {}, mainSql->dialect());
    }

    QStringList missingNames()
    {
        QStringList names;
        for (const SearchIndexes::Index &index : SearchIndexes::missing(*mainSql, DBAdapter::getInstance()))
            names << index.name;
        return names;
    }
};

// A new database holds every index; one from before some of them lacks just those, which are
// built one after the other, each announced with its number and their count. The servers' schema
// script writes the indexes itself, so nothing is missing there.
TEST_P(SearchIndexesTest, OnlyTheIndexesTheDatabaseLacksAreBuiltEachAnnounced)
{
    EXPECT_EQ(missingNames(), QStringList());
    if (!mainSql->dialect().createsSearchIndexes())
        return;
    for (const char *name : {"a_stay_length", "oi_company_id"})
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DROP INDEX ") + name));
    EXPECT_EQ(missingNames(), QStringList({"oi_company_id", "a_stay_length"}));

    QList<std::pair<int, int>> announced;
    SearchIndexes::create(*mainSql, SearchIndexes::missing(*mainSql, DBAdapter::getInstance()),
                          [&announced](int number, int count) {
                              announced << std::pair{number, count};
                          });
    EXPECT_EQ(announced, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(missingNames(), QStringList());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(SearchIndexesTest);

class SqliteIndexBuild : public SearchIndexesTest {
protected:
    int cacheSize() { return mainSql->Query("PRAGMA cache_size") ? mainSql->getDataSet().field(0).asInteger() : 0; }
};

// SQLite sorts an index's keys in memory of the page cache's size: the build runs with SQLite's
// default, and the session's large cache for the lists is back afterwards.
TEST_P(SqliteIndexBuild, IndexesAreBuiltWithTheDefaultSortMemoryAndTheCacheIsSetBack)
{
    const int sessionCache = cacheSize();
    ASSERT_EQ(sessionCache, -65536);
    for (const char *name : {"a_stay_length", "oi_company_id"})
        ASSERT_TRUE(mainSql->Execute(QStringLiteral("DROP INDEX ") + name));

    QList<int> whileBuilding;
    SearchIndexes::create(*mainSql, SearchIndexes::missing(*mainSql, DBAdapter::getInstance()),
                          [&](int, int) { whileBuilding << cacheSize(); });
    EXPECT_EQ(whileBuilding, (QList<int>{-2000, -2000}));
    EXPECT_EQ(cacheSize(), sessionCache);
    EXPECT_TRUE(missingNames().isEmpty());
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(SqliteIndexBuild, TestDatabase::SQLite);

} // namespace
