#include "chart/BookingLoad.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "support/LongBlockAgencyTest.h"
#include "support/QueryPlans.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

qint64 at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

// The generator numbers its objects from 1 on: half of them.
const QList<qint64> Shown{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

// The statement of a month's payments of the shown objects, as the chart's load reads them.
QString monthsPayments(KxSQL &sql)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    return QStringLiteral("SELECT %1 FROM %2 ")
               .arg(BookingLoad::paymentFields(dictionary), dictionary.getTableName(DBTables::PA)) +
           BookingLoad::paymentsCondition(sql, dictionary, Shown, at(2025, 6, 1), at(2025, 6, 30));
}

// The statement of a month's bookings of the shown objects, as the chart's load reads them.
QString monthsLoad(KxSQL &sql)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    return QStringLiteral("SELECT %1 FROM %2")
               .arg(BookingLoad::fieldList(sql.dialect(), dictionary).fields(), dictionary.getTableName(DBTables::AS)) +
           BookingLoad::condition(sql, dictionary, Shown, at(2025, 6, 1), at(2025, 6, 30));
}

// The statement's plan reads neither bookings nor payments whole; the plans name the payments and
// bookings of the payments' pairs by their aliases.
void expectNoTableReadWhole(const TestDatabase &db, const QString &statement)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QStringList plan = enginePlan(db, statement);
    SCOPED_TRACE(testing::Message() << statement.toStdString() << "\n" << plan.join(u'\n').toStdString());
    for (const QString &read : {dictionary.getTableName(DBTables::PA), dictionary.getTableName(DBTables::AS),
                                QStringLiteral("counted"), QStringLiteral("invoiced")})
        EXPECT_FALSE(planReadsWhole(db, plan, read)) << read.toStdString();
}

// The long history with a payment for each booking, and a chart showing half of the objects.
class ChartLoadPlansTest : public PaidLongBlockAgencyTest {};

// A month's load and its payments read the shown objects' ends around the month and the few long
// stays, each through its index: neither the index of starts (from the history's first stay on) nor
// a whole table.
TEST_P(ChartLoadPlansTest, TheLoadReadsTheShownObjectsEndsAroundItsDaysAndTheLongStays)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString payments = dictionary.getTableName(DBTables::PA);
    for (const QString &statement : {monthsLoad(*mainSql), monthsPayments(*mainSql)}) {
        const QStringList plan = enginePlan(*db, statement);
        const QString text = plan.join(u' ');
        SCOPED_TRACE(testing::Message() << statement.toStdString() << "\n" << plan.join(u'\n').toStdString());
        EXPECT_FALSE(planReadsWhole(*db, plan, bookings));
        EXPECT_FALSE(planReadsWhole(*db, plan, payments));
        EXPECT_TRUE(text.contains(bookings + QStringLiteral("_rentobject_end_date"), Qt::CaseInsensitive));
        EXPECT_TRUE(text.contains(bookings + QStringLiteral("_stay_length"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QStringLiteral("start_date"), Qt::CaseInsensitive));
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartLoadPlansTest);

// The payments' indexes made while the table held the first few payments, and never weighed
// since, as in an agency's first weeks.
class ChartLoadPlansOnEarlyWeights : public PaidLongBlockAgencyTest {
protected:
    ChartLoadPlansOnEarlyWeights() : PaidLongBlockAgencyTest(Indexes::AfterFirstPayments) {}
};

// The month's payments are still read from its bookings on: Firebird judged the payments' index of
// bookings by a few payments and read every payment of the history, looking up its booking (20 s
// for a chart at a million bookings). MariaDB weighs a table's indexes anew by itself once a tenth
// of its rows changed; SQLite keeps no weights of its own.
TEST_P(ChartLoadPlansOnEarlyWeights, ThePaymentsAreReadFromTheMonthsBookings)
{
    expectNoTableReadWhole(*db, monthsPayments(*mainSql));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ChartLoadPlansOnEarlyWeights, TestDatabase::SQLite, TestDatabase::Firebird);

// The bookings table as the earlier version left it on Firebird, with its primary key alone: a first
// start's chart reads it before the index step has built the indexes beside it.
class ChartLoadPlansOnEarlierVersionsBookings : public PaidLongBlockAgencyTest {
protected:
    void SetUp() override
    {
        PaidLongBlockAgencyTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString bookings = dictionary.getTableName(DBTables::AS);
        ASSERT_TRUE(
            mainSql->Query(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE "
                                          "RDB$RELATION_NAME = '%1' AND RDB$INDEX_NAME NOT STARTING WITH 'RDB$'")
                               .arg(bookings.toUpper())));
        QStringList names;
        for (KxDataSet &rows = mainSql->getDataSet(); !rows.eof(); rows.next())
            names << rows.field(0).asString();
        // The step's own, named after the table, take the column and the trigger of an expression's
        // value with them; the schema's are named after their column.
        for (const QString &name : std::as_const(names)) {
            const bool ofStep = name.startsWith(bookings.toUpper() + u'_');
            for (const QString &statement : mainSql->dialect().dropIndexStatements(name, bookings, ofStep))
                ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
        }
        SearchIndexes::readWholeAdditions(*mainSql, dictionary);
        ASSERT_FALSE(SearchIndexes::readsStayLengthsByIndex(*mainSql, dictionary));
    }
};

// The load reads its bookings in one plain pass and looks up the object of each it keeps: joined to
// the objects, the bookings were tested against the list of shown objects before the bounds on
// their dates, which only a few pass, as Firebird tests the conditions on an outer join's bookings
// from the last to the first (a chart at a million bookings waited 3.4 s for what 2 s read).
TEST_P(ChartLoadPlansOnEarlierVersionsBookings, TheBookingsAreReadAloneTheirObjectsLookedUpByKey)
{
    const QString load = monthsLoad(*mainSql);
    const QStringList plan = enginePlan(*db, load);
    SCOPED_TRACE(testing::Message() << load.toStdString() << "\n" << plan.join(u'\n').toStdString());
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_EQ(plan.last().trimmed(), QStringLiteral("PLAN SORT (A NATURAL)"));
    const QStringList perBooking = dependentSteps(*db, load);
    EXPECT_EQ(perBooking.size(), 2);
    for (const QString &step : perBooking)
        EXPECT_TRUE(step.contains(QStringLiteral("(RO INDEX (RDB$PRIMARY"))) << step.toStdString();
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ChartLoadPlansOnEarlierVersionsBookings, TestDatabase::Firebird);

// A first start after the upgrade on SQLite, whose earlier version made none of the indexes of the
// step: the chart loads once the indexes it waits for are built, and reads its bookings' payments
// once theirs are, while the others are still being built beside it.
class ChartLoadPlansAtFirstStart : public LongBlockAgencyTest {
protected:
    void SetUp() override
    {
        LongBlockAgencyTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::PA);
        payEveryBooking();
        dropEveryIndex();
        inStartOrder = SearchIndexes::inStartOrder(SearchIndexes::missing(*mainSql, DBAdapter::getInstance()));
    }

    // Builds the indexes the start reads up to the group that are not built yet, in start order.
    void buildUpTo(SearchIndexes::ReadAtStart group)
    {
        const qsizetype upTo = SearchIndexes::readUpTo(inStartOrder, group);
        ASSERT_TRUE(SearchIndexes::create(*mainSql, inStartOrder.mid(built, upTo - built)).isEmpty());
        built = upTo;
    }

    void dropEveryIndex()
    {
        ASSERT_TRUE(
            mainSql->Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")));
        QStringList names;
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.field(0).asString();
        for (const QString &name : std::as_const(names))
            ASSERT_TRUE(mainSql->Execute(QStringLiteral("DROP INDEX ") + name));
    }

    QList<SearchIndexes::Index> inStartOrder;
    qsizetype built = 0;
};

// Neither the load nor, once their indexes are built, its payments read a table whole: without the
// indexes of invoices the payments on a booking's invoice were read from every payment once per
// loaded booking (a first start at a million bookings waited 11 s for its chart). Without the
// index of stay lengths the load reads the shown objects' stays from the first day on, not their
// whole histories. Only SQLite's chart waits for its indexes; on the servers it loads beside the
// whole build.
TEST_P(ChartLoadPlansAtFirstStart, NoTableIsReadWhole)
{
    using SearchIndexes::ReadAtStart;
    buildUpTo(ReadAtStart::ByChart);
    const QString load = monthsLoad(*mainSql);
    expectNoTableReadWhole(*db, load);
    const QString plan = enginePlan(*db, load).join(u'\n');
    EXPECT_TRUE(plan.contains(QStringLiteral("a_rentobject_end_date (rentobject=? AND end_date>?)")))
        << plan.toStdString();

    buildUpTo(ReadAtStart::ByChartsPayments);
    expectNoTableReadWhole(*db, monthsPayments(*mainSql));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(ChartLoadPlansAtFirstStart, TestDatabase::SQLite);

} // namespace
