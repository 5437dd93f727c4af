#include "reports/PaymentListStatements.h"
#include "support/LongBlockAgencyTest.h"
#include "support/QueryPlans.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

QString dayOf(int year, int month, int day)
{
    return QString::number(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

// The long history with a payment linked to each booking, read by the payment list's year by
// arrival.
class PaymentListEnginePlans : public PaidLongBlockAgencyTest {};

// The payments linked to the year's bookings are read through those bookings, on every engine:
// Firebird keeps the order of a left join, so a join from the payments read every payment of the
// history first.
TEST_P(PaymentListEnginePlans, TheLinkedPaymentsAreReadThroughTheYearsBookings)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString selection =
        PaymentListStatements::selection(dictionary, {0, dayOf(2025, 1, 1), dayOf(2025, 12, 31), QString()});
    const SelectParts linked = PaymentListStatements::linkedPayments(dictionary, selection, QString());
    const QString statement =
        QStringLiteral("SELECT ") + linked.fields + QStringLiteral(" FROM ") + linked.table + linked.condition;
    const QStringList plan = enginePlan(*db, statement);
    SCOPED_TRACE(testing::Message() << statement.toStdString() << "\n" << plan.join(u'\n').toStdString());
    EXPECT_FALSE(planReadsWhole(*db, plan, dictionary.getTableName(DBTables::PA)));
    EXPECT_FALSE(planReadsWhole(*db, plan, dictionary.getTableName(DBTables::AS)));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PaymentListEnginePlans);

} // namespace
