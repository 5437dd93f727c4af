// An invoice whose making the database stops answering between two of its writes, on the
// database engines: the numbers' draw on the coordination's connection, then the claim of the
// booking, the invoice row, the payments' move and the paid sums in one transaction.
#include "BillingDatabaseTest.h"
#include "billing/Invoice.h"
#include "support/OutageBetweenWrites.h"
#include "support/RacingWorkstation.h"

#include <QSet>

namespace {

class InvoiceOutage : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createCoordinationTables();
    }

    // Booking 1 of company 1 without an invoice, and a payment of 100,00 on it.
    void bookUninvoiced()
    {
        for (const char *table : {"a", "ai", "pa"})
            ASSERT_TRUE(mainSql->Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        insertBooking(1, "0", "1");
        insertPayment(1, "100,00", 1, 0, 1);
    }

    QString bookingInvoice(int bookingId)
    {
        return value(QStringLiteral("SELECT invoice_id FROM a WHERE assignment_id = %1").arg(bookingId));
    }

    // The counters' locks some session holds.
    int counterLocks()
    {
        const QString lock = DBAdapter::getInstance().getFieldName(DBTables::NCI, QStringLiteral("LOCK"));
        return value(QStringLiteral("SELECT COUNT(*) FROM nci WHERE %1 IS NOT NULL AND %1 <> ''").arg(lock)).toInt();
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoiceOutage);

// Whatever write the outage follows, the invoice stops with the outage told and nothing besides:
// no invoice row, the booking and its payment as they were, no counter's lock left once the
// session's clean-up has run. The same invoice made afterwards gets numbers no invoice had: the
// numbers drawn before the outage stay unused, a gap and never a repeat.
TEST_P(InvoiceOutage, AnOutageBetweenTwoWritesMakesNoInvoiceAndTheNextOneRepeatsNoNumber)
{
    const struct {
        const char *what;
        bool onCounters; // on the coordination's connection, else on the main one
        int after;       // the write of that connection the outage follows
        // A server's connection, ended once, connects anew at the statement after the one that
        // met the end. Here that one is the read of the counter's release, which owes the lock
        // to the session's next tick: the invoice goes on, whole.
        bool goesOnOnAServer = false;
    } cases[] = {
        // The counter's first draw makes its row, locked.
        {"the invoice counter's lock taken", true, 1},
        {"the invoice number drawn, before the company's", true, 3, true},
        {"the booking claimed", false, 1},
        {"the invoice row written", false, 2},
        {"the payments moved onto it", false, 3},
    };
    RacingWorkstation station(*connection, QStringLiteral("A"), {"1"});
    const auto invoiceBooking = [&] {
        return Invoice(*station.sql, *station.net, station.companies, station.clock).createInvoice(QStringLiteral("1"));
    };
    QSet<QString> invoiceNumbers;
    QSet<QString> companyNumbers;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bookUninvoiced();
        const bool stops = !c.goesOnOnAServer || db->engine() == TestDatabase::SQLite;
        {
            OutageBetweenWrites outage(*db, c.onCounters ? *station.netSql : *station.sql, QString(), c.after);
            const QString told = toldByOutage(invoiceBooking);
            EXPECT_TRUE(outage.begun());
            if (stops)
                EXPECT_TRUE(outage.tells(told)) << told.toStdString();
            else
                EXPECT_EQ(told, QString());
        }
        EXPECT_TRUE(station.unexpectedErrors().isEmpty()) << station.unexpectedErrors().join('\n').toStdString();
        if (stops) {
            EXPECT_EQ(count("ai"), 0);
            EXPECT_EQ(bookingInvoice(1), "0");
            EXPECT_EQ(rows("SELECT assignment_id, invoice_id FROM pa").value(0), QStringList({"1", "0"}));
        }
        station.net->tick();
        EXPECT_EQ(counterLocks(), 0);

        const QString made = stops ? invoiceBooking() : bookingInvoice(1);
        ASSERT_NE(made, "0");
        ASSERT_FALSE(made.isEmpty());
        EXPECT_EQ(bookingInvoice(1), made);
        EXPECT_EQ(rows("SELECT assignment_id, invoice_id FROM pa").value(0), QStringList({"0", made}));
        EXPECT_EQ(column("SELECT payments_val FROM ai"), QStringList{"100,00"});
        EXPECT_FALSE(invoiceNumbers.contains(made)) << made.toStdString();
        const QString companyNumber = value("SELECT company_invoice_id FROM ai");
        EXPECT_FALSE(companyNumbers.contains(companyNumber)) << companyNumber.toStdString();
        invoiceNumbers << made;
        companyNumbers << companyNumber;
        EXPECT_EQ(counterLocks(), 0);
        EXPECT_TRUE(station.unexpectedErrors().isEmpty()) << station.unexpectedErrors().join('\n').toStdString();
    }
}

} // namespace
