#include "main/IndexStepBeside.h"
#include "main/ProgramWindowOnEngine.h"
#include "support/ConnectionEndedByServer.h"

#include "chart/BelegungsPlan.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/ServerIndexBuildBeside.h"
#include "db/SqlDialect.h"
#include "widgets/KxXPSpeedButton.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace std::chrono_literals;

namespace {

// Runs the step within the widget's first paint, before the widget paints.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget &widget, std::function<void()> step) : m_step(std::move(step))
    {
        widget.installEventFilter(this);
    }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            m_step();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
    bool m_seen = false;
};

// The program's own window on a server database that lacks the indexes of the chart's load, of
// the start's checks and of the company choices, counted large, so that the next start builds
// them beside the user's work. Each index waits a while before it is built, as on a large agency.
class IndexStepBesideOnServer : public ProgramWindowOnEngine {
protected:
    void SetUp() override
    {
        ProgramWindowOnEngine::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        KxSQL &sql = mainForm().SQL();
        const QString bookings = dictionary().getTableName(DBTables::AS);
        QList<QVariantList> rows;
        for (qint64 id = 1; id <= Bookings; ++id)
            rows << QVariantList{id, 1300000000 + id * 86400, 1300000000 + id * 86400 + 604800};
        ASSERT_TRUE(sql.ExecutePrepared(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                            .arg(bookings, field("ID"), field("START_DATE"), field("END_DATE")),
                                        rows));
        for (const auto &[index, ofExpression] : Dropped) {
            const QString table = index.section(u'_', 0, 0);
            for (const QString &statement : sql.dialect().dropIndexStatements(index, table, ofExpression))
                ASSERT_TRUE(sql.Execute(statement)) << statement.toStdString();
        }
        IndexStepBeside::setLargeFrom(0);
        ServerIndexBuildBeside::setPauseBeforeEach(PauseBeforeEach);
    }

    void TearDown() override
    {
        harness.reset();
        ServerIndexBuildBeside::setPauseBeforeEach(0ms);
        ServerIndexBuildBeside::setHeldLimit(2s);
        IndexStepBeside::setLargeFrom(IndexStepBeside::DefaultLargeFrom);
        ProgramWindowOnEngine::TearDown();
    }

    static DBAdapter &dictionary() { return DBAdapter::getInstance(); }
    static QString field(const QString &key) { return dictionary().getFieldName(DBTables::AS, key); }

    QLabel *progress() const { return mainForm().findChild<QLabel *>(QStringLiteral("IndexBuildProgress")); }
    bool waitForTheBuild() const
    {
        return QTest::qWaitFor([this] { return progress() == nullptr; }, 60000);
    }

    static QStringList heldIndexes(KxSQL &sql)
    {
        EXPECT_TRUE(sql.Query(sql.dialect().indexNamesQuery()));
        QStringList names;
        for (KxDataSet &rows = sql.getDataSet(); !rows.eof(); rows.next())
            names << rows.field(0).asString().trimmed().toLower();
        return names;
    }

    // No column or trigger of the last index is left without the index.
    void expectNothingOfTheLastIndex(KxSQL &sql)
    {
        ASSERT_TRUE(sql.Query(sql.dialect().heldValueColumnsQuery()));
        for (KxDataSet &rows = sql.getDataSet(); !rows.eof(); rows.next())
            EXPECT_NE(rows.field(1).asString().toLower(), Dropped.last().first) << "half an index was left";
    }

    // The next start, with no pause before each index, builds what the last one left.
    void expectTheNextStartToBuildTheRest()
    {
        ServerIndexBuildBeside::setPauseBeforeEach(0ms);
        harness->start();
        ASSERT_TRUE(harness->showStarted());
        ASSERT_TRUE(waitForTheBuild());
        expectEveryIndexAndRow();
    }

    void expectEveryIndexAndRow()
    {
        const QStringList held = heldIndexes(mainForm().SQL());
        for (const auto &[index, ofExpression] : Dropped)
            EXPECT_TRUE(held.contains(index)) << index.toStdString();
        KxSQL &sql = mainForm().SQL();
        ASSERT_TRUE(sql.Query("SELECT COUNT(*) FROM " + dictionary().getTableName(DBTables::AS)));
        EXPECT_EQ(sql.getDataSet().field(0).asInteger(), Bookings);
    }

    // Another workstation's transaction that holds a table back from its indexes: on MariaDB one
    // that read it, on Firebird, whose readers never hold an index back, one that wrote a row of it
    // (firebirdWrite).
    void holdTable(KxSQL &otherWorkstation, DBTable table, const QString &firebirdWrite)
    {
        ASSERT_EQ(otherWorkstation.setDBConnectionMode(QStringLiteral("Test")), 1);
        if (db->engine() == TestDatabase::Firebird) {
            ASSERT_TRUE(otherWorkstation.StartTransaction());
            ASSERT_TRUE(otherWorkstation.Execute(firebirdWrite)) << firebirdWrite.toStdString();
        } else {
            ASSERT_TRUE(otherWorkstation.Execute(QStringLiteral("START TRANSACTION")));
            ASSERT_TRUE(otherWorkstation.Query("SELECT COUNT(*) FROM " + dictionary().getTableName(table)));
        }
    }
    void holdOwnerStatements(KxSQL &otherWorkstation)
    {
        const QString id = dictionary().getFieldName(DBTables::OI, QStringLiteral("ID"));
        holdTable(otherWorkstation, DBTables::OI,
                  QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(dictionary().getTableName(DBTables::OI), id));
    }
    void holdBookings(KxSQL &otherWorkstation)
    {
        holdTable(otherWorkstation, DBTables::AS,
                  QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 = 1")
                      .arg(dictionary().getTableName(DBTables::AS), field("END_DATE"), field("ID")));
    }
    void releaseTable(KxSQL &otherWorkstation)
    {
        ASSERT_TRUE(db->engine() == TestDatabase::Firebird ? otherWorkstation.CommitTransaction()
                                                           : otherWorkstation.Execute(QStringLiteral("COMMIT")));
    }

    // The server's number of the build's connection while it works on the owner statements'
    // index: on MariaDB its statement waits for the other workstation's read, on Firebird it asks
    // for that workstation's writes again and again. Empty when none is found within seconds.
    QString buildingConnectionId()
    {
        const QString query =
            db->engine() == TestDatabase::Firebird
                ? QStringLiteral("SELECT MON$ATTACHMENT_ID FROM MON$STATEMENTS WHERE MON$SQL_TEXT CONTAINING "
                                 "'UPPER(''oi'')' AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                : QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND INFO LIKE "
                                 "'%oi_company_id%' AND ID <> CONNECTION_ID()");
        KxSQL watcher;
        EXPECT_EQ(watcher.setDBConnectionMode(QStringLiteral("Test")), 1);
        QString id;
        // The id found is the answer; none after the wait says the build was not seen.
        std::ignore = QTest::qWaitFor(
            [&] {
                if (watcher.Query(query) && watcher.isDataAvailable())
                    id = watcher.getDataSet().field(0).asString();
                return !id.isEmpty();
            },
            30000);
        return id;
    }

    static constexpr int Bookings = 1000;
    static constexpr std::chrono::milliseconds PauseBeforeEach = 600ms;
    // Each index, and whether it holds an expression's value in a column of its own.
    const QList<std::pair<QString, bool>> Dropped{
        {"a_rentobject_end_date", false}, {"a_stay_length", true}, {"a_other_rate_arrival", true},
        {"a_imported_invoice", true},     {"a_company_id", true},  {"oi_company_id", true}};
};

// The chart is there and takes a click, reading the bookings of the next year, while the indexes
// are still built; they are all built beside it, and the bookings are kept.
TEST_P(IndexStepBesideOnServer, TheChartTakesAClickWhileTheIndexesAreBuiltBeside)
{
    const QDeadlineTimer shown(30s);
    harness->start();
    ASSERT_TRUE(harness->showStarted());
    ASSERT_NE(progress(), nullptr) << "the build ended before the chart was there";
    EXPECT_TRUE(progress()->text().startsWith("Suchindizes werden in der DB angelegt (1 von "))
        << progress()->text().toStdString();

    auto *yearForward = mainForm().findChild<TKxXPSpeedButton *>(QStringLiteral("BTN_YEAR_FORWARD"));
    auto *year = mainForm().findChild<TKxXPSpeedButton *>(QStringLiteral("BTN_YEAR"));
    ASSERT_NE(yearForward, nullptr);
    const int yearBefore = year->caption().toInt();
    QTest::mouseClick(yearForward, Qt::LeftButton);
    EXPECT_EQ(year->caption().toInt(), yearBefore + 1);
    EXPECT_NE(progress(), nullptr) << "the click waited for the build";

    ASSERT_TRUE(waitForTheBuild());
    expectEveryIndexAndRow();
    EXPECT_FALSE(shown.hasExpired());
}

// The chart's first read runs alone: at an older agency's first start it and every index of the
// step pass over the whole bookings table, and side by side each takes longer. No index is built
// while the chart draws itself the first time, however long its read takes; the build starts
// once it has drawn, and builds them all.
TEST_P(IndexStepBesideOnServer, TheIndexesAreBuiltOnceTheChartHasDrawnItself)
{
    ServerIndexBuildBeside::setPauseBeforeEach(0ms);
    harness->start();
    auto *chart = mainForm().findChild<TBelegungsPlan *>();
    ASSERT_NE(chart, nullptr);
    KxSQL watcher;
    ASSERT_EQ(watcher.setDBConnectionMode(QStringLiteral("Test")), 1);
    QStringList builtWhileDrawing;
    // A long first read: the paint waits, the build's thread would meanwhile build what it can.
    const FirstPaintWatch whileDrawing(*chart, [&] {
        const QDeadlineTimer read(2s);
        while (builtWhileDrawing.isEmpty() && !read.hasExpired()) {
            const QStringList held = heldIndexes(watcher);
            for (const auto &[index, ofExpression] : Dropped) {
                if (held.contains(index))
                    builtWhileDrawing << index;
            }
            QThread::msleep(50);
        }
    });
    ASSERT_TRUE(harness->showStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return whileDrawing.seen(); }, 30000));
    EXPECT_EQ(builtWhileDrawing, QStringList()) << "indexes were built while the chart drew itself";
    ASSERT_TRUE(waitForTheBuild());
    expectEveryIndexAndRow();
}

// A window that does not draw its chart (started minimised) leaves the indexes waiting no longer
// than a few seconds.
TEST_P(IndexStepBesideOnServer, TheIndexesAreBuiltAlsoWhereTheChartIsNotDrawn)
{
    ServerIndexBuildBeside::setPauseBeforeEach(0ms);
    harness->start();
    ASSERT_EQ(mainForm().startUpOk(), 1);
    ASSERT_FALSE(mainForm().isVisible());
    ASSERT_TRUE(waitForTheBuild());
    expectEveryIndexAndRow();
}

// The chart reads its bookings' payments, which only its hint tells, once their indexes are built:
// read before, each load would read every payment once per booking, holding the tables for
// seconds at a million bookings, and an index of the step, which waits for its table's readers at
// its end, would give up at every start.
TEST_P(IndexStepBesideOnServer, TheChartReadsItsBookingsPaymentsFromWhenTheirIndexesAreBuilt)
{
    KxSQL &sql = mainForm().SQL();
    const QString payments = dictionary().getTableName(DBTables::PA);
    for (const QString &index : {QStringLiteral("pa_assignment_id"), QStringLiteral("pa_invoice_id")}) {
        for (const QString &statement : sql.dialect().dropIndexStatements(index, payments, false))
            ASSERT_TRUE(sql.Execute(statement)) << statement.toStdString();
    }
    harness->start();
    ASSERT_TRUE(harness->showStarted());
    auto *chart = mainForm().findChild<TBelegungsPlan *>();
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->model().paymentsReadable());

    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->model().paymentsReadable(); }, 60000));
    const QStringList held = heldIndexes(mainForm().SQL());
    for (const char *index : {"a_stay_length", "pa_assignment_id", "pa_invoice_id"})
        EXPECT_TRUE(held.contains(QString::fromLatin1(index))) << index;
    ASSERT_TRUE(waitForTheBuild());
    expectEveryIndexAndRow();
}

// The start's checks of the bookings run once the indexes they read through are built, while the
// others are still building: by then their reads go through those indexes, not through the whole
// table, which at a million bookings would hold the window for seconds after the chart took its
// first click.
TEST_P(IndexStepBesideOnServer, TheChecksReadThroughTheIndexesBuiltForThem)
{
    harness->start();
    ASSERT_TRUE(harness->showStarted());
    IndexStepBeside *step = mainForm().indexStepBeside();
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(step->building());
    KxSQL &sql = mainForm().SQL();
    QStringList readAtTheChecks;
    bool othersStillBuilding = false;
    step->whenCheckIndexesBuilt([&] {
        readAtTheChecks << SearchIndexes::importedInvoice(sql, dictionary())
                        << SearchIndexes::otherRateArrival(sql, dictionary());
        othersStillBuilding = step->building();
    });
    ASSERT_TRUE(waitForTheBuild());
    ASSERT_EQ(readAtTheChecks.size(), 2);
    EXPECT_TRUE(othersStillBuilding);
    for (const QString &read : readAtTheChecks)
        EXPECT_FALSE(read.contains(QStringLiteral("CASE"))) << read.toStdString();
    EXPECT_EQ(readAtTheChecks, (QStringList{SearchIndexes::importedInvoice(sql, dictionary()),
                                            SearchIndexes::otherRateArrival(sql, dictionary())}));
}

// The program ends while the last index waits for a transaction of another workstation that holds
// its table: the end stops the wait in hand at once, the database lacks that index and nothing of
// it, the next start builds what it lacks, and every booking is kept.
TEST_P(IndexStepBesideOnServer, AProgramEndDuringTheBuildLeavesTheRestToTheNextStart)
{
    KxSQL otherWorkstation;
    holdOwnerStatements(otherWorkstation);
    ServerIndexBuildBeside::setPauseBeforeEach(100ms);

    harness->start();
    ASSERT_TRUE(harness->showStarted());
    const QString last = QStringLiteral("(%1 von %1)").arg(Dropped.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress() && progress()->text().endsWith(last); }, 30000));
    QTest::qWait(500);
    ASSERT_NE(progress(), nullptr) << "the last index did not wait";
    const QDeadlineTimer endWithin(5s);
    harness->endWindow();
    EXPECT_FALSE(endWithin.hasExpired()) << "the end waited for the index in hand";
    releaseTable(otherWorkstation);
    const QStringList held = heldIndexes(otherWorkstation);
    EXPECT_FALSE(held.contains(Dropped.last().first)) << "the build went on after the end";
    expectNothingOfTheLastIndex(otherWorkstation);

    expectTheNextStartToBuildTheRest();
}

// Another workstation's transaction holds a table's index back, and every read (MariaDB) or write
// (Firebird) of the table would wait behind the index: the index gives up within seconds, once,
// so that the program's work goes on, the other indexes are built, and the next start builds that
// one.
TEST_P(IndexStepBesideOnServer, AnIndexHeldBackByAnotherWorkstationLeavesTheReadsGoing)
{
    KxSQL otherWorkstation;
    holdOwnerStatements(otherWorkstation);
    const QString ownerStatements = "SELECT COUNT(*) FROM " + dictionary().getTableName(DBTables::OI);
    ServerIndexBuildBeside::setPauseBeforeEach(100ms);

    harness->start();
    ASSERT_TRUE(harness->showStarted());
    const QString last = QStringLiteral("(%1 von %1)").arg(Dropped.size());
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress() && progress()->text().endsWith(last); }, 30000));
    const QDeadlineTimer givenUpWithin(10s);
    QTest::qWait(300);
    const QDeadlineTimer readWithin(5s);
    EXPECT_TRUE(mainForm().SQL().Query(ownerStatements));
    EXPECT_FALSE(readWithin.hasExpired());
    ASSERT_TRUE(waitForTheBuild());
    EXPECT_FALSE(givenUpWithin.hasExpired()) << "the held index was tried again and again";
    const QStringList held = heldIndexes(mainForm().SQL());
    EXPECT_FALSE(held.contains(Dropped.last().first));
    // The other workstation's write holds back the indexes of its own table alone.
    for (const auto &[index, ofExpression] : Dropped.first(Dropped.size() - 1))
        EXPECT_TRUE(held.contains(index)) << index.toStdString();

    releaseTable(otherWorkstation);
    expectTheNextStartToBuildTheRest();
}

// Another workstation's transaction holds the bookings, the table of most of the indexes. Each
// of them would wait for it, and on MariaDB every read of the bookings, the chart's too, waits
// behind the index in hand: the first of them gives up within seconds, the others of that table
// are left to the next start with it, rather than each holding the reads back again, and the
// index of the other table is built.
TEST_P(IndexStepBesideOnServer, AHeldTableLeavesAllItsIndexesToTheNextStartAtOnce)
{
    KxSQL otherWorkstation;
    holdBookings(otherWorkstation);
    ServerIndexBuildBeside::setPauseBeforeEach(100ms);

    // Five indexes of the bookings, each given up on its own, take 10 s at the least.
    const QDeadlineTimer givenUpWithin(9s);
    harness->start();
    ASSERT_TRUE(harness->showStarted());
    ASSERT_TRUE(waitForTheBuild());
    EXPECT_FALSE(givenUpWithin.hasExpired()) << "each index of the held table waited for it";
    const QStringList held = heldIndexes(mainForm().SQL());
    const QString bookings = dictionary().getTableName(DBTables::AS).toLower();
    for (const auto &[index, ofExpression] : Dropped)
        EXPECT_EQ(held.contains(index), !index.startsWith(bookings + u'_')) << index.toStdString();

    releaseTable(otherWorkstation);
    expectTheNextStartToBuildTheRest();
}

// The server ends the build's connection while its last index waits: the build ends without a
// word, the indexes built before stay, nothing of that index is left half-made, the window reads
// on, and the next start builds the rest.
TEST_P(IndexStepBesideOnServer, ABuildWhoseConnectionTheServerEndedLeavesTheRestToTheNextStart)
{
    KxSQL otherWorkstation;
    holdOwnerStatements(otherWorkstation);
    ServerIndexBuildBeside::setPauseBeforeEach(100ms);
    // The last index waits until the server ends its connection, however long the test takes to
    // find it.
    ServerIndexBuildBeside::setHeldLimit(120s);

    harness->start();
    ASSERT_TRUE(harness->showStarted());
    // The notices of the test database's missing basic data.
    harness->dialogs.clear();
    const QString building = buildingConnectionId();
    ASSERT_FALSE(building.isEmpty()) << "the build never reached the held table";
    ConnectionEndedByServer ended(*db, building, 0ms);
    ASSERT_TRUE(ended.wait().isEmpty()) << ended.wait().toStdString();
    ASSERT_TRUE(waitForTheBuild());
    for (const DialogRequest &told : harness->dialogs.requests())
        ADD_FAILURE() << "the program's own build was told: " << told.text.toStdString();
    EXPECT_TRUE(mainForm().SQL().Query("SELECT COUNT(*) FROM " + dictionary().getTableName(DBTables::OI)));
    releaseTable(otherWorkstation);
    const QStringList held = heldIndexes(otherWorkstation);
    for (const auto &[index, ofExpression] : Dropped)
        EXPECT_EQ(held.contains(index), index != Dropped.last().first) << index.toStdString();
    expectNothingOfTheLastIndex(otherWorkstation);

    expectTheNextStartToBuildTheRest();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(IndexStepBesideOnServer, TestDatabase::MySQL, TestDatabase::Firebird);

} // namespace
