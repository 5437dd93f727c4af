#include "main/IndexStepBeside.h"
#include "main/StartUpHarness.h"

#include "app/GlKeys.h"
#include "chart/BelegungsPlan.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqliteIndexBuildBeside.h"
#include "support/SqliteIndexNames.h"

#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The program's own SQLite database, made by a first start, counted large, so that the next
// start builds the indexes it lacks beside the user's work.
class MainFormIndexStepBeside : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(harness.start().startUpOk(), 1);
        IndexStepBeside::setLargeFrom(0);
        for (const QString &index : Dropped)
            ASSERT_TRUE(harness.mainForm->SQL().Execute("DROP INDEX " + index));
        // The VAT check runs at the next start, and finds nothing.
        harness.globals->setGlobalValue(GlKeys::NoWrongNet19Check, "");
        harness.dialogs.clear();
    }

    void TearDown() override { IndexStepBeside::setLargeFrom(IndexStepBeside::DefaultLargeFrom); }

    QStringList indexes() { return sqliteIndexNames(harness.mainForm->SQL()); }

    QLabel *progress() { return harness.mainForm->findChild<QLabel *>("IndexBuildProgress"); }

    bool waitForTheBuild()
    {
        return QTest::qWaitFor([this] { return progress() == nullptr; }, 30000);
    }

    // The one the chart's load waits for, the one it reads through once built, one the checks
    // read through, and two others.
    const QStringList Dropped{"a_rentobject_end_date", "a_stay_length", "a_other_rate_arrival", "a_company_id",
                              "oi_company_id"};
    StartUpHarness harness;
};

// The chart's load finds the indexes it reads through built; the others are built after the
// start, the status bar telling which, and the VAT check runs once its index is built.
TEST_F(MainFormIndexStepBeside, TheStartWaitsForTheChartsIndexesAndBuildsTheOthersBeside)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    EXPECT_TRUE(indexes().contains("a_rentobject_end_date"));
    EXPECT_NE(harness.mainForm->indexStepBeside(), nullptr);
    // The status bar goes on to the indexes after the chart's, unless the last has ended already;
    // the next one may not have begun the moment the chart's has ended.
    const QRegularExpression afterTheCharts(R"(^Suchindizes werden in der DB angelegt \([2-5] von 5\)$)");
    QString told;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            told = progress() ? progress()->text() : QString();
            return told.isEmpty() || afterTheCharts.match(told).hasMatch();
        },
        30000))
        << told.toStdString();

    ASSERT_TRUE(waitForTheBuild());
    for (const QString &index : Dropped)
        EXPECT_TRUE(indexes().contains(index)) << index.toStdString();
    EXPECT_EQ(harness.globals->getGlobalValue(GlKeys::NoWrongNet19Check), "1");
    EXPECT_EQ(harness.shownDialogs(), StartUpHarness::basicDataNotices());
}

// The chart does not wait for the index of long stays: it finds them among its objects' whole
// histories until that index is built, and through it from then on, while the rest is still built.
TEST_F(MainFormIndexStepBeside, TheChartReadsTheLongStaysThroughTheirIndexFromWhenItIsBuilt)
{
    SqliteIndexBuildBeside::setHoldBeforeCommit(1s);
    const auto noHold = qScopeGuard([] { SqliteIndexBuildBeside::setHoldBeforeCommit(0s); });
    ASSERT_EQ(harness.start().startUpOk(), 1);
    KxSQL &sql = harness.mainForm->SQL();
    const DBAdapter &dictionary = DBAdapter::getInstance();
    EXPECT_FALSE(indexes().contains("a_stay_length"));
    EXPECT_FALSE(SearchIndexes::readsStayLengthsByIndex(sql, dictionary));

    ASSERT_TRUE(QTest::qWaitFor([&] { return SearchIndexes::readsStayLengthsByIndex(sql, dictionary); }, 30000));
    EXPECT_FALSE(indexes().contains("a_other_rate_arrival"));
    EXPECT_NE(progress(), nullptr);
    ASSERT_TRUE(waitForTheBuild());
}

// The chart does not wait for the indexes its bookings' payments are read through, which only its
// hint tells: it reads them once those are built, after the index of long stays.
TEST_F(MainFormIndexStepBeside, TheChartReadsItsBookingsPaymentsFromWhenTheirIndexesAreBuilt)
{
    for (const QString &index : {"pa_assignment_id", "pa_invoice_id"})
        ASSERT_TRUE(harness.mainForm->SQL().Execute("DROP INDEX " + index));
    SqliteIndexBuildBeside::setHoldBeforeCommit(1s);
    const auto noHold = qScopeGuard([] { SqliteIndexBuildBeside::setHoldBeforeCommit(0s); });
    harness.programChart = true;
    ASSERT_EQ(harness.start().startUpOk(), 1);
    auto *chart = harness.mainForm->findChild<TBelegungsPlan *>();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->model().paymentsReadable());

    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->model().paymentsReadable(); }, 30000));
    for (const char *index : {"a_stay_length", "pa_assignment_id", "pa_invoice_id"})
        EXPECT_TRUE(indexes().contains(index)) << index;
    EXPECT_FALSE(indexes().contains("a_other_rate_arrival"));
    ASSERT_TRUE(waitForTheBuild());
    EXPECT_EQ(harness.shownDialogs(), StartUpHarness::basicDataNotices());
}

// The program ends while the indexes may still be built: the database stays whole, and the next
// start builds what it lacks.
TEST_F(MainFormIndexStepBeside, AProgramEndDuringTheBuildLeavesTheRestToTheNextStart)
{
    ASSERT_EQ(harness.start().startUpOk(), 1);
    harness.endWindow();

    ASSERT_EQ(harness.start().startUpOk(), 1);
    KxSQL &sql = harness.mainForm->SQL();
    ASSERT_TRUE(sql.Query("PRAGMA integrity_check"));
    EXPECT_EQ(sql.getDataSet().field(0).asString(), "ok");
    ASSERT_TRUE(waitForTheBuild());
    for (const QString &index : Dropped)
        EXPECT_TRUE(indexes().contains(index)) << index.toStdString();
}

// A refused index is told once all have ended, with what it means.
TEST_F(MainFormIndexStepBeside, ARefusedIndexIsToldOnceTheBuildHasEnded)
{
    // A table of that name stands where the index of companies would be built.
    ASSERT_TRUE(harness.mainForm->SQL().Execute("CREATE TABLE a_company_id (x INT)"));
    ASSERT_EQ(harness.start().startUpOk(), 1);
    ASSERT_TRUE(waitForTheBuild());

    // Before or after the notices of the start, as the build ends.
    const QStringList shown = harness.shownDialogs();
    ASSERT_EQ(shown.size(), StartUpHarness::basicDataNotices().size() + 1) << shown.join('\n').toStdString();
    const QList<DialogRequest> told = harness.dialogs.requests();
    const auto refusal = std::find_if(told.begin(), told.end(), [](const DialogRequest &request) {
        return request.text.startsWith("Folgende Suchindizes konnten in der Datenbank nicht angelegt werden");
    });
    ASSERT_NE(refusal, told.end()) << shown.join('\n').toStdString();
    EXPECT_TRUE(refusal->text.contains("a_company_id")) << refusal->text.toStdString();
}

} // namespace
