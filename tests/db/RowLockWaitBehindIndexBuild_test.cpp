// This workstation's index build beside the user's work holds a table's writes for longer than the
// answer limit, as an index of a large table does on Firebird: a save of the user's waits for it,
// says that it waits for the program's own build, and is stored once after it; no outage is told.
#include "db/DatabaseWait.h"
#include "db/KxDataSet.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/ServerIndexBuildBeside.h"
#include "db/SqlDialect.h"
#include "support/KxsqlEngineTest.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Short for a test, long enough for a busy machine's answers.
constexpr std::chrono::seconds TestAnswerLimit{3};
// How long the build holds the table's writes: well beyond the answer limit.
constexpr std::chrono::milliseconds HeldByTheBuild{7000};

const QString OwnBuildStart = QStringLiteral("Der Brelvo legt gerade die Suchindizes der Datenbank an.");

class RowLockWaitBehindIndexBuild : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        ServerAnswerLimit::set(TestAnswerLimit);
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (!sql->dialect().indexBuildHoldsWrites())
            GTEST_SKIP() << "only Firebird holds a table's writes while it builds an index";
        createGuestTable(2);
        DatabaseWait::setNotice([this](const QString &awaited) { told << awaited; });
        ServerIndexBuildBeside::setHoldTableBeforeEach(HeldByTheBuild);
    }
    void TearDown() override
    {
        ServerIndexBuildBeside::setHoldTableBeforeEach(0ms);
        DatabaseWait::setNotice(nullptr);
        KxsqlEngineTest::TearDown();
        ServerAnswerLimit::set(ServerAnswerLimit::Standard);
    }

    bool theBuildHoldsTheTable()
    {
        const QString query = sql->dialect().openWritesQuery(QStringLiteral("cu"));
        return QTest::qWaitFor([&] { return sql->Query(query) && !sql->getDataSet().eof(); }, 10000);
    }

    QStringList told;
};

TEST_P(RowLockWaitBehindIndexBuild, ASaveWaitsForTheOwnBuildBeyondTheAnswerLimitAndIsStoredAfterIt)
{
    const SearchIndexes::Index index{QStringLiteral("cu_name"),
                                     QStringLiteral("cu"),
                                     {QStringLiteral("NAME")},
                                     false,
                                     {QStringLiteral("CREATE INDEX cu_name ON cu (NAME)")}};
    ServerIndexBuildBeside build(*sql, {index});
    std::optional<IndexBuildBeside::Failures> finished;
    build.start({}, [&](const IndexBuildBeside::Failures &failures) { finished = failures; });
    ASSERT_TRUE(theBuildHoldsTheTable());

    QElapsedTimer save;
    save.start();
    EXPECT_TRUE(sql->Update("cu", "NAME", "Gast 2b", "WHERE ID = 2"));
    const qint64 waited = save.elapsed();
    // The figure of the longest wait of a save during a first start after an upgrade, at this scale.
    RecordProperty("saveWaitMs", static_cast<int>(waited));

    EXPECT_GT(waited, std::chrono::milliseconds(TestAnswerLimit).count()) << "the save waited for the build";
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(OwnBuildStart)) << told.first().toStdString();
    EXPECT_TRUE(errors.errors().isEmpty()) << errors.told();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.has_value(); }, 60000));
    EXPECT_TRUE(finished->isEmpty());
    ASSERT_TRUE(sql->Query("SELECT NAME FROM cu WHERE ID = 2"));
    EXPECT_EQ(sql->getDataSet().field(0).asString(), "Gast 2b");
}

BRELVO_INSTANTIATE_ENGINE_TESTS(RowLockWaitBehindIndexBuild);

} // namespace
