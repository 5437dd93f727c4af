#include "chart/BookingLoad.h"
#include "support/LongBlockAgencyTest.h"
#include "support/QueryPlans.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

qint64 at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

// The long history with a payment for each booking, and a chart showing half of the objects.
class ChartLoadPlansTest : public PaidLongBlockAgencyTest {
protected:
    // The generator numbers its objects from 1 on.
    const QList<qint64> shown{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
};

// A month's load and its payments read the shown objects' ends around the month and the few long
// stays, each through its index: neither the index of starts (from the history's first stay on) nor
// a whole table.
TEST_P(ChartLoadPlansTest, TheLoadReadsTheShownObjectsEndsAroundItsDaysAndTheLongStays)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString payments = dictionary.getTableName(DBTables::PA);
    const qint64 first = at(2025, 6, 1);
    const qint64 last = at(2025, 6, 30);
    const QString load = QStringLiteral("SELECT %1 FROM %2")
                             .arg(BookingLoad::fieldList(mainSql->dialect(), dictionary).fields(), bookings) +
                         BookingLoad::condition(*mainSql, dictionary, shown, first, last);
    const QString paid = QStringLiteral("SELECT %1 FROM %2 ").arg(BookingLoad::paymentFields(dictionary), payments) +
                         BookingLoad::paymentsCondition(*mainSql, dictionary, shown, first, last);
    for (const QString &statement : {load, paid}) {
        const QStringList plan = enginePlan(*db, statement);
        const QString text = plan.join(u' ');
        SCOPED_TRACE(testing::Message() << statement.toStdString() << "\n" << plan.join(u'\n').toStdString());
        EXPECT_FALSE(planReadsWhole(*db, plan, bookings));
        EXPECT_FALSE(planReadsWhole(*db, plan, payments));
        EXPECT_TRUE(text.contains(bookings + QStringLiteral("_rentobject_end_date"), Qt::CaseInsensitive));
        EXPECT_TRUE(text.contains(bookings + QStringLiteral("_stay_length"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QStringLiteral("start_date"), Qt::CaseInsensitive));
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartLoadPlansTest);

} // namespace
