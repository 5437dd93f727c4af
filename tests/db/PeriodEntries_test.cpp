#include "db/PeriodEntries.h"

#include "db/KxDataSet.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "support/LongBlockAgencyTest.h"
#include "support/QueryPlans.h"
#include "support/SchemaLacks.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr qint64 Day = 86400;

qint64 at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

struct Entry {
    int object;
    qint64 start;
    qint64 end;
};

// Years of stays of three objects, each as long as the one before plus a day, from one night to
// seven weeks, so that stays of just six weeks (the longest read by the range of starts or ends)
// and of a day more lie among them; entries whose start lies a week, six weeks or seven weeks
// after their end; a block of 3,650 days among the history, one to the end of 2037 and one in the
// far future.
std::vector<Entry> longHistory()
{
    std::vector<Entry> entries;
    for (int object = 1; object <= 3; ++object) {
        qint64 start = at(2016, 1, object);
        for (int nights = 1; start < at(2027, 1, 1); nights = nights % 49 + 1) {
            entries.push_back({object, start, start + nights * Day});
            start += (nights + 3 * object) * Day;
        }
    }
    entries.push_back({1, at(2020, 3, 8), at(2020, 3, 1)});
    entries.push_back({2, at(2022, 6, 12), at(2022, 5, 1)});
    entries.push_back({3, at(2023, 7, 20), at(2023, 6, 1)});
    entries.push_back({3, at(2014, 4, 1), at(2014, 4, 1) + 3650 * Day});
    entries.push_back({2, at(2026, 5, 20), at(2037, 12, 31)});
    entries.push_back({1, at(2037, 1, 10), at(2037, 1, 20)});
    return entries;
}

// The bookings of a long history in a database the program created, with its indexes.
class PeriodEntriesTest : public ProgramTablesTest {
protected:
    void SetUp() override
    {
        ProgramTablesTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        int id = 0;
        for (const Entry &entry : longHistory()) {
            insertRow(DBTables::AS, {{QStringLiteral("N:ID"), QString::number(++id)},
                                     {QStringLiteral("N:RENTOBJECT"), QString::number(entry.object)},
                                     {QStringLiteral("N:START_DATE"), QString::number(entry.start)},
                                     {QStringLiteral("N:END_DATE"), QString::number(entry.end)}});
        }
    }

    static QString column(const char *key)
    {
        return DBAdapter::getInstance().getFullFieldName(DBTables::AS, QString::fromLatin1(key));
    }

    QStringList ids(const QString &condition)
    {
        const QString table = DBAdapter::getInstance().getTableName(DBTables::AS);
        const QString id = column("ID");
        EXPECT_TRUE(
            mainSql->Select(table, id, QStringLiteral("WHERE ") + condition + QStringLiteral(" ORDER BY ") + id))
            << condition.toStdString();
        QStringList found;
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            found << rows.field(0).asString();
        return found;
    }

    // For periods of one day, a week, a month and a year on and around the days of the long stays
    // and the reversed entries, and given with their end first: each bounded condition selects the
    // rows its unbounded form selects. Every nth of those days only, where the reads run often.
    void expectBoundedSelectsWhatUnboundedSelects(std::size_t everyNth = 1)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        const QString start = column("START_DATE");
        const QString end = column("END_DATE");
        const QString object = column("RENTOBJECT");
        std::vector<qint64> days{at(2016, 1, 1),  at(2018, 2, 3),  at(2020, 3, 1),  at(2020, 3, 5),
                                 at(2022, 5, 20), at(2022, 6, 12), at(2024, 3, 30), at(2024, 4, 1),
                                 at(2026, 5, 25), at(2030, 1, 1),  at(2037, 1, 15)};
        for (const Entry &entry : longHistory()) {
            if (entry.end - entry.start >= 40 * Day || entry.end < entry.start)
                days.insert(days.end(), {entry.start - Day, entry.start, entry.end, entry.end + Day});
        }
        int compared = 0;
        for (std::size_t dayIndex = 0; dayIndex < days.size(); dayIndex += everyNth) {
            const qint64 day = days[dayIndex];
            for (const qint64 length : {0LL, 7 * Day, 31 * Day, 365 * Day, -9 * Day}) {
                const QString from = QString::number(day);
                const QString to = QString::number(day + length);
                SCOPED_TRACE(testing::Message() << from.toStdString() << " to " << to.toStdString());
                const QString touching = QStringLiteral("%1 >= %2 AND %3 <= %4").arg(end, from, start, to);
                EXPECT_EQ(ids(PeriodEntries::touching(*mainSql, dictionary, from, to)), ids(touching)) << "touching";
                const QString low = QString::number(std::min(day, day + length));
                const QString high = QString::number(std::max(day, day + length));
                const QStringList unbounded{
                    QStringLiteral("%1 >= %2 AND %1 <= %3").arg(start, low, high),
                    QStringLiteral("%1 >= %2 AND %1 <= %3").arg(end, low, high),
                    QStringLiteral("(%1 >= %2 AND %3 <= %4 OR %3 >= %2 AND %1 <= %4)").arg(end, low, start, high),
                };
                for (const QString &condition : unbounded) {
                    const QStringList expected = ids(condition);
                    EXPECT_EQ(ids(condition + PeriodEntries::startsNear(*mainSql, dictionary, from, to)), expected)
                        << condition.toStdString();
                    for (int chosen = 1; chosen <= 3; ++chosen) {
                        const QString ofObject = QStringLiteral("%1 = %2").arg(object).arg(chosen);
                        EXPECT_EQ(ids(condition + QStringLiteral(" AND ") + ofObject +
                                      PeriodEntries::endsNear(*mainSql, dictionary, {chosen}, from, to)),
                                  ids(condition + QStringLiteral(" AND ") + ofObject))
                            << condition.toStdString() << " of object " << chosen;
                    }
                }
                ++compared;
            }
        }
        EXPECT_GT(compared, static_cast<int>(100 / everyNth));
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    }
};

TEST_P(PeriodEntriesTest, TheBoundedConditionsSelectWhatTheUnboundedOnesSelect)
{
    expectBoundedSelectsWhatUnboundedSelects();
}

// Where the index step could not add what the period reads use (the column of stay lengths, its
// trigger, the generated columns, the index; or every statement of the step refused to the user),
// the reads use the plain stay length: never refused, every row found.
TEST_P(PeriodEntriesTest, OnADatabaseLackingTheIndexStepsAdditionsTheReadsSelectTheSame)
{
    checkOnLackingSchemas(*db, *connection, mainSql, [this] { expectBoundedSelectsWhatUnboundedSelects(4); });
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PeriodEntriesTest);

// The plans for a year's statistic, the touching entries and a free check among the long history:
// the stays are read through the range of starts, or of the object's ends, around the period and
// through the index of stay lengths, never the whole table; the free check reads the object's ends
// by a range bounded on both sides, not the object's whole history.
class PeriodEntriesPlansTest : public PeriodEntriesTest {};

TEST_P(PeriodEntriesPlansTest, TheStaysAroundThePeriodAreReadThroughBoundedIndexRanges)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString table = dictionary.getTableName(DBTables::AS);
    const QString start = column("START_DATE");
    const QString end = column("END_DATE");
    const QString from = QString::number(at(2024, 1, 1));
    const QString to = QString::number(at(2024, 12, 31));
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(column("ID"), table);
    const QString statistic =
        select +
        QStringLiteral("(%1 >= %2 AND %1 <= %3 OR %4 >= %2 AND %4 <= %3 OR %1 <= %3 AND %4 >= %2)")
            .arg(start, from, to, end) +
        PeriodEntries::startsNear(*mainSql, dictionary, from, to);
    const QString ofObject = column("RENTOBJECT") + QStringLiteral(" = 2");
    const QString day = QString::number(at(2024, 3, 30));
    const QString week = QString::number(at(2024, 4, 6));
    const QString freeCheck =
        select +
        QStringLiteral(
            "(%1 + 0 >= %2 AND %1 + 0 <= %2 OR %3 + 0 >= %4 AND %3 + 0 <= %4 OR %1 + 0 < %4 AND %3 + 0 > %2) AND ")
            .arg(start, day, end, week) +
        ofObject + PeriodEntries::endsNear(*mainSql, dictionary, {2}, day, week);
    const QString touching = select + PeriodEntries::touching(*mainSql, dictionary, from, to);
    const QString stayLengths = table + QStringLiteral("_stay_length");
    for (const QString &statement : {statistic, freeCheck, touching}) {
        const QStringList plan = enginePlan(*db, statement);
        SCOPED_TRACE(testing::Message() << statement.toStdString() << "\n" << plan.join(u'\n').toStdString());
        EXPECT_FALSE(planReadsWhole(*db, plan, table));
        EXPECT_TRUE(plan.join(u' ').contains(stayLengths, Qt::CaseInsensitive));
        EXPECT_FALSE(plan.join(u' ').contains(QStringLiteral("(rentobject=?)")));
    }
    const QString freeCheckPlan = enginePlan(*db, freeCheck).join(u' ');
    EXPECT_TRUE(freeCheckPlan.contains(table + QStringLiteral("_rentobject_end_date"), Qt::CaseInsensitive))
        << freeCheckPlan.toStdString();
    EXPECT_TRUE(freeCheckPlan.contains(QStringLiteral("rentobject=? AND end_date>? AND end_date<?")))
        << freeCheckPlan.toStdString();
}

// The servers' planners weigh the alternatives by the table's statistics, which a history of a few
// thousand rows does not give; SQLite plans by the indexes alone.
BRELVO_INSTANTIATE_ENGINE_TEST_FOR(PeriodEntriesPlansTest, TestDatabase::SQLite);

// The free check among a long history reads the object's ends around the days and the few long
// stays, each through its index, neither the index of starts (from the first stay of the history
// on) nor the whole table.
class PeriodEntriesAgencyPlansTest : public LongBlockAgencyTest {};

TEST_P(PeriodEntriesAgencyPlansTest, TheFreeCheckReadsTheObjectsEndsAroundItsDaysAndTheLongStays)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString table = dictionary.getTableName(DBTables::AS);
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFullFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QString start = column("START_DATE");
    const QString end = column("END_DATE");
    const QString ofObject = column("RENTOBJECT") + QStringLiteral(" = 7");
    const QString day = QString::number(at(2025, 6, 14));
    const QString week = QString::number(at(2025, 6, 21));
    const QString freeCheck =
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(column("ID"), table) +
        QStringLiteral(
            "(%1 + 0 >= %2 AND %1 + 0 <= %2 OR %3 + 0 >= %4 AND %3 + 0 <= %4 OR %1 + 0 < %4 AND %3 + 0 > %2) AND ")
            .arg(start, day, end, week) +
        ofObject + PeriodEntries::endsNear(*mainSql, dictionary, {7}, day, week);
    const QStringList plan = enginePlan(*db, freeCheck);
    const QString text = plan.join(u' ');
    SCOPED_TRACE(testing::Message() << freeCheck.toStdString() << "\n" << plan.join(u'\n').toStdString());
    EXPECT_FALSE(planReadsWhole(*db, plan, table));
    EXPECT_TRUE(text.contains(table + QStringLiteral("_rentobject_end_date"), Qt::CaseInsensitive));
    EXPECT_TRUE(text.contains(table + QStringLiteral("_stay_length"), Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains(QStringLiteral("start_date"), Qt::CaseInsensitive));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// While the index of stay lengths is still missing (a first start after the upgrade builds it
// beside the chart), the chart's load and the free check find the long stays among the objects'
// histories, not by reading the stay length of every booking of the table.
TEST_P(PeriodEntriesAgencyPlansTest, WithoutTheIndexOfStayLengthsTheLongStaysAreReadByTheirObjects)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString table = dictionary.getTableName(DBTables::AS);
    for (const QString &statement : mainSql->dialect().dropIndexStatements(table + QStringLiteral("_stay_length"),
                                                                          table, true))
        ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString();
    SearchIndexes::readWholeAdditions(*mainSql, dictionary);
    const auto column = [&dictionary](const char *key) {
        return dictionary.getFullFieldName(DBTables::AS, QString::fromLatin1(key));
    };
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(column("ID"), table);
    const QString from = QString::number(at(2025, 6, 14));
    const QString to = QString::number(at(2025, 8, 31));
    const QString chartLoad = select +
                              QStringLiteral("%1 + 0 >= %2 AND %3 + 0 <= %4").arg(column("END_DATE"), from,
                                                                                  column("START_DATE"), to) +
                              PeriodEntries::endsNear(*mainSql, dictionary, {3, 7, 12}, from, to) +
                              QStringLiteral(" AND %1 + 0 IN (3, 7, 12)").arg(column("RENTOBJECT"));
    const QString freeCheck = select +
                              QStringLiteral("%1 + 0 < %2 AND %3 + 0 > %4 AND %5 = 7")
                                  .arg(column("START_DATE"), to, column("END_DATE"), from, column("RENTOBJECT")) +
                              PeriodEntries::endsNear(*mainSql, dictionary, {7}, from, to);
    for (const QString &statement : {chartLoad, freeCheck}) {
        const QStringList plan = enginePlan(*db, statement);
        SCOPED_TRACE(testing::Message() << statement.toStdString() << "\n" << plan.join(u'\n').toStdString());
        EXPECT_FALSE(planReadsWhole(*db, plan, table));
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PeriodEntriesAgencyPlansTest);

// Firebird reads each alternative through every index a bound of it names and keeps the rows all
// of them found: the entries touching a year read the starts around it and the few long stays
// through the index of stay lengths alone; the bound on their start, read through the index of
// starts too, would reach back to the first stay of the history.
class PeriodEntriesFirebirdPlansTest : public PeriodEntriesAgencyPlansTest {};

TEST_P(PeriodEntriesFirebirdPlansTest, TheTouchingEntriesReadTheLongStaysByTheirLengthAlone)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString table = dictionary.getTableName(DBTables::AS);
    const QString touching =
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(dictionary.getFullFieldName(DBTables::AS, "ID"), table) +
        PeriodEntries::touching(*mainSql, dictionary, QString::number(at(2025, 1, 1)),
                                QString::number(at(2025, 12, 31)));
    const QStringList plan = enginePlan(*db, touching);
    const QString text = plan.join(u' ');
    SCOPED_TRACE(testing::Message() << touching.toStdString() << "\n" << text.toStdString());
    EXPECT_FALSE(planReadsWhole(*db, plan, table));
    EXPECT_TRUE(text.contains(table + QStringLiteral("_stay_length"), Qt::CaseInsensitive));
    EXPECT_EQ(text.count(QStringLiteral("start_date"), Qt::CaseInsensitive), 1);
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(PeriodEntriesFirebirdPlansTest, TestDatabase::Firebird);

} // namespace
