// The checks the start runs over every booking, on an agency's long history: each engine reads
// them through their indexes, in a bounded range or a join, never a step run anew per booking.

#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "db/DBAdapter.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "main/StartUpChecks.h"
#include "main/VatCorrection2007.h"
#include "platform/CivilTime.h"
#include "support/LongBlockAgencyTest.h"
#include "support/MiniTables.h"
#include "support/QueryPlans.h"
#include "support/RowsRead.h"
#include "support/SchemaLacks.h"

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
// imported bookings (of both marks) sharing their numbers above and below 0, imported bookings
// whose number only a booking of the agency's own shares, imported bookings of number 0 or none,
// and bookings of other rates (16, 7, 0) from 2007 on and before, some right at 16 % in the second
// half of 2020 as the agency's VAT table has it; the statistics weighed as the
// servers keep them.
class StartUpCheckPlans : public LongBlockAgencyTest {
protected:
    // The months of 2020 the agency's VAT table gives 16 % for.
    static qint64 reducedFrom() { return civilSecondsOf(QDate(2020, 7, 1)); }
    static qint64 reducedUntil() { return civilSecondsOf(QDate(2021, 1, 1)); }

    void SetUp() override
    {
        LongBlockAgencyTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        // The additions first, so that the engines keep their values on every write below.
        SearchIndexes::createMissing(*mainSql, DBAdapter::getInstance());
        createTable(DBTables::GL);
        ASSERT_TRUE(GlTable::write(*mainSql, GlKeys::GlobalTax,
                                   miniTable({"DATE", "VALUE"}, {{QString::number(VatCorrection2007::FirstDay), "19"},
                                                                 {QString::number(reducedFrom()), "16"},
                                                                 {QString::number(reducedUntil()), "19"}})));
        execute(QStringLiteral("UPDATE %1 SET %2 = %3, %4 = 19, %5 = '1'")
                    .arg(bookings(), field("INVOICE_ID"), field("ID"), field("NET"), field("TYPE")));
        const QString invoice = field("INVOICE_ID");
        const QString id = field("ID");
        struct Change {
            const char *set;
            int divisor;
            int rest;
        };
        const Change changes[] = {
            // Every 97th shares the number of the one before, both imported.
            {"{invoice} = {id} - 1", 97, 0},
            {"{user} = 'OLDBOOKING=1'", 97, 0},
            {"{user} = 'OLDBOOKING=1'", 97, 96},
            // Every 101st and the one after carry the first's number below 0, both imported.
            {"{invoice} = -{invoice}", 101, 0},
            {"{invoice} = 1 - {invoice}", 101, 1},
            {"{user} = 'BRV97_BOOKING=1'", 101, 0},
            {"{user} = 'x OLDBOOKING=1'", 101, 1},
            // Every 103rd, imported, shares the number of the one before, which is not.
            {"{invoice} = {id} - 1", 103, 0},
            {"{user} = 'OLDBOOKING=1'", 103, 0},
            // Imported pairs of number 0, and of none.
            {"{invoice} = 0", 107, 0},
            {"{invoice} = 0", 107, 1},
            {"{user} = 'OLDBOOKING=1'", 107, 0},
            {"{user} = 'OLDBOOKING=1'", 107, 1},
            {"{invoice} = NULL", 109, 0},
            {"{invoice} = NULL", 109, 1},
            {"{user} = 'BRV97_BOOKING=1'", 109, 0},
            {"{user} = 'BRV97_BOOKING=1'", 109, 1},
            // Other rates from 2007 on, and other rates and 19 before.
            {"{net} = 16, {arrival} = {first} + 86400", 89, 0},
            {"{net} = 7, {arrival} = {first}", 83, 0},
            {"{net} = 0, {arrival} = {first} + 1", 79, 0},
            {"{net} = 16, {arrival} = {first} - 1", 73, 0},
            {"{net} = 19, {arrival} = {first} - 86400", 71, 0},
            {"{net} = NULL, {arrival} = {first}", 67, 0},
            // Right at 16 % in the second half of 2020, as the agency's VAT table has it.
            {"{net} = 16, {arrival} = {reduced}", 61, 0},
        };
        const std::pair<const char *, QString> names[] = {{"{invoice}", invoice},
                                                          {"{id}", id},
                                                          {"{user}", field("USER")},
                                                          {"{net}", field("NET")},
                                                          {"{arrival}", field("START_DATE")},
                                                          {"{first}", QString::number(VatCorrection2007::FirstDay)},
                                                          {"{reduced}", QString::number(reducedFrom())}};
        for (const Change &change : changes) {
            QString set = QString::fromLatin1(change.set);
            for (const auto &[name, value] : names)
                set.replace(QString::fromLatin1(name), value);
            execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(bookings(), set, remainder(id, change.divisor, change.rest)));
        }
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
        ASSERT_TRUE(mainSql->Execute(statement)) << statement.toStdString() << mainErrors.told();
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

    // The rows as "first/second", in the statement's order.
    QStringList rowsOf(const QString &statement)
    {
        QStringList rows;
        EXPECT_TRUE(mainSql->Query(statement)) << statement.toStdString();
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next())
            rows << data.field(0).asString() + u'/' + data.field(1).asString();
        return rows;
    }

    QStringList sortedRowsOf(const QString &statement)
    {
        QStringList rows = rowsOf(statement);
        rows.sort();
        return rows;
    }

    // The start's statements over the bookings, by their names, with the index each reads and
    // whether the engine may walk that index in its order: from a bound, past the NULLs of the
    // other bookings, but not from its first entry, as for the numbers of either sign.
    struct Check {
        const char *name;
        QString statement;
        QString index;
        bool walkedInOrder = true;
    };
    QList<Check> checks()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        return {{"shared invoice numbers", StartUpChecks::sharedInvoiceNumbersQuery(*mainSql, dictionary),
                 bookings() + QStringLiteral("_imported_invoice"), false},
                {"bookings of shared numbers", StartUpChecks::bookingsOfInvoiceNumbers(dictionary, "96,193,290"),
                 field("INVOICE_ID")},
                {"wrong VAT rates", StartUpChecks::wrongNet19Bookings(*mainSql, dictionary),
                 bookings() + QStringLiteral("_other_rate_arrival")}};
    }

    // The checks find what the statements they replace found: the shared numbers as asked
    // "IN (...)", joined to the numbers all bookings share, and of the imported bookings alone;
    // the other rates in booking order as asked of every booking.
    void expectTheFormerRows()
    {
        const QString invoice = field("INVOICE_ID");
        const QString id = field("ID");
        const auto imported = [](const QString &prefix) {
            return QStringLiteral("(%1%2 LIKE '%OLDBOOKING%' OR %1%2 LIKE '%BRV97_BOOKING%')")
                .arg(prefix, field("USER"));
        };
        const QString sharedIn = QStringLiteral("SELECT %1 FROM %2 WHERE %1 %3 GROUP BY %1 HAVING COUNT(%1) > 1");
        const QString formerShared[] = {
            QStringLiteral("SELECT COUNT(%1),%1 FROM %2 WHERE %1 IN (%3 UNION ALL %4) AND %5 GROUP BY %1 "
                           "HAVING COUNT(%1) > 1")
                .arg(invoice, bookings(), sharedIn.arg(invoice, bookings(), QStringLiteral("> 0")),
                     sharedIn.arg(invoice, bookings(), QStringLiteral("< 0")), imported({})),
            QStringLiteral("SELECT COUNT(b.%1),b.%1 FROM %2 b INNER JOIN (%3 UNION ALL %4) s ON b.%1 = s.%1 WHERE "
                           "%5 GROUP BY b.%1 HAVING COUNT(b.%1) > 1")
                .arg(invoice, bookings(), sharedIn.arg(invoice, bookings(), QStringLiteral("> 0")),
                     sharedIn.arg(invoice, bookings(), QStringLiteral("< 0")), imported(QStringLiteral("b."))),
            QStringLiteral("SELECT COUNT(%1),%1 FROM %2 WHERE %1 <> 0 AND %3 GROUP BY %1 HAVING COUNT(%1) > 1")
                .arg(invoice, bookings(), imported({})),
        };
        const QString formerRates =
            QStringLiteral("SELECT %1,%2 FROM %3 WHERE (%4='1' OR %4='2') AND %5 <> 19 AND %6 >= %7 AND NOT (%6 >= "
                           "%8 AND %6 < %9) ORDER BY %1")
                .arg(id, invoice, bookings(), field("TYPE"), field("NET"), field("START_DATE"),
                     QString::number(VatCorrection2007::FirstDay))
                .arg(reducedFrom())
                .arg(reducedUntil());
        const QStringList shared =
            sortedRowsOf(StartUpChecks::sharedInvoiceNumbersQuery(*mainSql, DBAdapter::getInstance()));
        EXPECT_TRUE(shared.contains(QStringLiteral("2/96"))) << shared.join(u' ').toStdString();
        EXPECT_TRUE(shared.contains(QStringLiteral("2/-101"))) << shared.join(u' ').toStdString();
        const QStringList rates = rowsOf(StartUpChecks::wrongNet19Bookings(*mainSql, DBAdapter::getInstance()));
        EXPECT_FALSE(rates.isEmpty()) << "the history holds other rates";
        // The former statements read the bookings once per number, which is why they were
        // replaced: MariaDB's first form takes seconds on this history, and beyond the answer
        // limit on a busy test server, where it would be cut as an outage.
        const ServerAnswerLimit::LongWork formerStatements;
        for (const QString &former : formerShared)
            EXPECT_EQ(shared, sortedRowsOf(former)) << former.toStdString();
        EXPECT_EQ(rates, rowsOf(formerRates));
        EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
    }
};

TEST_P(StartUpCheckPlans, EveryCheckReadsTheBookingsThroughAnIndexWithoutADependentStep)
{
    for (const Check &check : checks()) {
        const QStringList plan = enginePlan(*db, check.statement);
        SCOPED_TRACE(testing::Message() << check.name << "\n"
                                        << check.statement.toStdString() << "\n"
                                        << plan.join(u'\n').toStdString());
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(plan.first().startsWith(QStringLiteral("no plan")));
        EXPECT_EQ(dependentSteps(*db, check.statement), QStringList());
        // The bookings by their name, and where a check reads them by number, by its name for them.
        EXPECT_FALSE(planReadsWhole(*db, plan, bookings()));
        EXPECT_FALSE(planReadsWhole(*db, plan, QStringLiteral("b")));
        EXPECT_TRUE(plan.join(u'\n').contains(check.index, Qt::CaseInsensitive));
        // Firebird's "ORDER <index>" walks the index from its first entry where no bound leads in.
        if (db->engine() == TestDatabase::Firebird && !check.walkedInOrder)
            EXPECT_FALSE(plan.join(u'\n').contains(QStringLiteral(" ORDER "), Qt::CaseInsensitive));
    }
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

// The check of rates reads the bookings of other rates of the 19 % periods alone: never those
// rightly at 16 % in the second half of 2020, however many, which an agency's database holds by the
// ten thousand. MariaDB and Firebird count what it read; SQLite's plan bounds each search.
TEST_P(StartUpCheckPlans, TheCheckOfRatesReadsNoBookingOfAPeriodAtAnotherRate)
{
    ASSERT_TRUE(mainSql->Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 16 AND %3 >= %4 AND %3 < %5")
                                   .arg(bookings(), field("NET"), field("START_DATE"))
                                   .arg(reducedFrom())
                                   .arg(reducedUntil())));
    const qint64 rightlyReduced = mainSql->getDataSet().field(0).asLargeInt();
    ASSERT_GT(rightlyReduced, 20);
    const QString check = StartUpChecks::wrongNet19Bookings(*mainSql, DBAdapter::getInstance());
    const std::optional<qint64> before = rowsReadSoFar(*db, *mainSql, bookings());
    if (!before) {
        const QStringList searches = planLines(*mainSql, check, {QStringLiteral("SEARCH")}, bookings());
        ASSERT_EQ(searches.size(), 2) << searches.join(u'\n').toStdString();
        for (const QString &search : searches)
            EXPECT_TRUE(search.endsWith(QStringLiteral("_other_rate_arrival (<expr>>? AND <expr><?)")))
                << search.toStdString();
        return;
    }
    const qsizetype wrong = rowsOf(check).size();
    const std::optional<qint64> after = rowsReadSoFar(*db, *mainSql, bookings());
    ASSERT_TRUE(after);
    // A search per period, and each one's step past its last row.
    EXPECT_LE(*after - *before, wrong + 4) << "of " << rightlyReduced << " rightly at 16 %";
    EXPECT_TRUE(mainErrors.tags().isEmpty()) << mainErrors.told();
}

TEST_P(StartUpCheckPlans, TheChecksFindWhatTheirFormerStatementsFound)
{
    expectTheFormerRows();
}

// Where the index step could not add the checks' held values (their columns, triggers or indexes;
// or every statement of the step refused to the user), the checks read the plain expressions:
// never refused, the same rows.
TEST_P(StartUpCheckPlans, OnADatabaseLackingTheIndexStepsAdditionsTheChecksFindTheSame)
{
    checkOnLackingSchemas(*db, *connection, mainSql, [this] { expectTheFormerRows(); });
}

BRELVO_INSTANTIATE_ENGINE_TESTS(StartUpCheckPlans);

} // namespace
