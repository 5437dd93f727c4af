#include "db/SqlDialect.h"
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
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(PaymentListEnginePlans);

// A database the program made holds its indexes from the start, while its tables are empty; the
// payments come later, as in every agency's first years.
class PaymentsAfterTheirIndexes : public PaidLongBlockAgencyTest {
protected:
    PaymentsAfterTheirIndexes() : PaidLongBlockAgencyTest(Indexes::BeforePayments) {}
};

// The start has Firebird weigh the indexes it weighed on an empty table, which it judges useless
// for a join until then (the payment list read every payment of the history); the other engines
// keep their statistics themselves.
TEST_P(PaymentsAfterTheirIndexes, TheStartWeighsTheIndexesOfTablesFilledSince)
{
    const auto unweighed = [this] {
        EXPECT_TRUE(mainSql->Query(mainSql->dialect().unweighedIndexesQuery()));
        QStringList names;
        KxDataSet &rows = mainSql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            names << rows.field(0).asString().trimmed().toLower();
        return names;
    };
    const QString paymentLinks = QStringLiteral("pa_assignment_id");
    ASSERT_TRUE(unweighed().contains(paymentLinks));
    SearchIndexes::weighUnweighed(*mainSql);
    EXPECT_FALSE(unweighed().contains(paymentLinks));
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const QString selection =
        PaymentListStatements::selection(dictionary, {0, dayOf(2025, 1, 1), dayOf(2025, 12, 31), QString()});
    const SelectParts linked = PaymentListStatements::linkedPayments(dictionary, selection, QString());
    const QStringList plan = enginePlan(*db, QStringLiteral("SELECT ") + linked.fields + QStringLiteral(" FROM ") +
                                                 linked.table + linked.condition);
    SCOPED_TRACE(plan.join(u'\n').toStdString());
    EXPECT_FALSE(planReadsWhole(*db, plan, dictionary.getTableName(DBTables::PA)));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

BRELVO_INSTANTIATE_ENGINE_TEST_FOR(PaymentsAfterTheirIndexes, TestDatabase::Firebird);

} // namespace
