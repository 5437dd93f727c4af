// The checks the start runs over every booking, on an agency's long history: each engine reads
// them through their indexes, in a bounded range or a join, never a step run anew per booking.

#include "db/DBAdapter.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "main/StartUpChecks.h"
#include "main/VatCorrection2007.h"
#include "support/LongBlockAgencyTest.h"
#include "support/QueryPlans.h"

#include <gtest/gtest.h>

namespace {

QString field(const char *key)
{
    return DBAdapter::getInstance().getFieldName(DBTables::AS, QString::fromLatin1(key));
}

QString bookings()
{
    return DBAdapter::getInstance().getTableName(DBTables::AS);
}

// The long history as a start finds it: every booking invoiced and at 19 %, and among them
// imported bookings sharing their numbers and bookings of another rate; the statistics weighed
// as the servers keep them.
class StartUpCheckPlans : public LongBlockAgencyTest {
protected:
    void SetUp() override
    {
        LongBlockAgencyTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        execute(QStringLiteral("UPDATE %1 SET %2 = %3, %4 = 19, %5 = '1'")
                    .arg(bookings(), field("INVOICE_ID"), field("ID"), field("NET"), field("TYPE")));
        // Every 97th booking shares the number of the one before, both imported; every 89th has 16 %.
        execute(QStringLiteral("UPDATE %1 SET %2 = %3 - 1 WHERE %4")
                    .arg(bookings(), field("INVOICE_ID"), field("ID"), remainder(field("ID"), 97, 0)));
        execute(QStringLiteral("UPDATE %1 SET %2 = 'OLDBOOKING=1' WHERE %3 OR %4")
                    .arg(bookings(), field("USER"), remainder(field("ID"), 97, 0), remainder(field("ID"), 97, 96)));
        execute(QStringLiteral("UPDATE %1 SET %2 = 16, %3 = %4 WHERE %5")
                    .arg(bookings(), field("NET"), field("START_DATE"))
                    .arg(VatCorrection2007::FirstDay + 86400)
                    .arg(remainder(field("ID"), 89, 0)));
        weighBookingIndexes();
    }

    // The condition that the column's value leaves the remainder when divided.
    QString remainder(const QString &column, int divisor, int rest) const
    {
        const QString form = db->engine() == TestDatabase::Firebird ? QStringLiteral("MOD(%1, %2) = %3")
                                                                    : QStringLiteral("%1 % %2 = %3");
        return form.arg(column).arg(divisor).arg(rest);
    }

    void execute(const QString &statement)
    {
        ASSERT_TRUE(mainSql->Execute(statement))
            << statement.toStdString() << mainErrors.tags().join(", ").toStdString();
    }

    // The engine weighs the bookings' indexes on the rows they hold now, as it does in time.
    void weighBookingIndexes()
    {
        if (db->engine() == TestDatabase::MySQL) {
            ASSERT_TRUE(mainSql->Query(QStringLiteral("ANALYZE TABLE ") + bookings()));
        } else if (db->engine() == TestDatabase::SQLite) {
            execute(QStringLiteral("ANALYZE"));
        } else {
            ASSERT_TRUE(mainSql->Query(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE "
                                                      "RDB$RELATION_NAME = '%1'")
                                           .arg(bookings().toUpper())));
            QStringList names;
            KxDataSet &rows = mainSql->getDataSet();
            for (rows.first(); !rows.eof(); rows.next())
                names << rows.field(0).asString().trimmed();
            for (const QString &name : names)
                execute(mainSql->dialect().weighIndexStatement(name));
        }
    }

    QStringList rowsOf(const QString &statement)
    {
        QStringList rows;
        EXPECT_TRUE(mainSql->Query(statement)) << statement.toStdString();
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next())
            rows << data.field(0).asString() + u'/' + data.field(1).asString();
        rows.sort();
        return rows;
    }

    // The start's statements over the bookings, by their names.
    QList<std::pair<const char *, QString>> checks()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        return {{"shared invoice numbers", StartUpChecks::sharedInvoiceNumbersQuery(dictionary)},
                {"bookings of shared numbers", StartUpChecks::bookingsOfInvoiceNumbers(dictionary, "96,193,290")},
                {"wrong VAT rates", StartUpChecks::wrongNet19Bookings(dictionary)}};
    }
};

TEST_P(StartUpCheckPlans, EveryCheckReadsTheBookingsThroughAnIndexWithoutADependentStep)
{
    for (const auto &[name, statement] : checks()) {
        const QStringList plan = enginePlan(*db, statement);
        SCOPED_TRACE(testing::Message() << name << "\n"
                                        << statement.toStdString() << "\n"
                                        << plan.join(u'\n').toStdString());
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(plan.first().startsWith(QStringLiteral("no plan")));
        EXPECT_EQ(dependentSteps(*db, statement), QStringList());
        // The bookings by their name, and where a check reads them by number, by its name for them.
        EXPECT_FALSE(planReadsWhole(*db, plan, bookings()));
        EXPECT_FALSE(planReadsWhole(*db, plan, QStringLiteral("b")));
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

// The checks find what their former statements found, which asked for the numbers and the rates
// "IN (...)".
TEST_P(StartUpCheckPlans, TheChecksFindWhatTheirFormerStatementsFound)
{
    const QString invoice = field("INVOICE_ID");
    const QString id = field("ID");
    const QString formerShared =
        QStringLiteral("SELECT COUNT(%1),%1 FROM %2 WHERE %1 IN (SELECT %1 FROM %2 WHERE %1 > 0 GROUP BY %1 HAVING "
                       "COUNT(%1) > 1 UNION ALL SELECT %1 FROM %2 WHERE %1 < 0 GROUP BY %1 HAVING COUNT(%1) > 1) AND "
                       "(%3 LIKE '%OLDBOOKING%' OR %3 LIKE '%BRV97_BOOKING%') GROUP BY %1 HAVING COUNT(%1) > 1")
            .arg(invoice, bookings(), field("USER"));
    const QString formerRates =
        QStringLiteral("SELECT %1,%2 FROM %3 WHERE (%4='1' OR %4='2') AND %5 >= %6 AND %1 IN (SELECT %1 FROM %3 "
                       "WHERE %7) ORDER BY %1")
            .arg(id, invoice, bookings(), field("TYPE"), field("START_DATE"))
            .arg(VatCorrection2007::FirstDay)
            .arg(SearchIndexes::otherRateThan19(DBAdapter::getInstance()));
    const QStringList shared = rowsOf(StartUpChecks::sharedInvoiceNumbersQuery(DBAdapter::getInstance()));
    EXPECT_FALSE(shared.isEmpty()) << "the history holds shared numbers";
    EXPECT_EQ(shared, rowsOf(formerShared));
    const QStringList rates = rowsOf(StartUpChecks::wrongNet19Bookings(DBAdapter::getInstance()));
    EXPECT_FALSE(rates.isEmpty()) << "the history holds other rates";
    EXPECT_EQ(rates, rowsOf(formerRates));
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.tags().join(", ").toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(StartUpCheckPlans);

} // namespace
