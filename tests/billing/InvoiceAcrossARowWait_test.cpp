// An invoice whose transaction waits seconds for the booking's payment, which another workstation
// has changed and not yet saved: the invoice is made whole, or told and nothing of it kept, also
// on a server that ends the whole transaction when a lock wait times out.
#include "BillingDatabaseTest.h"
#include "billing/Invoice.h"
#include "support/DatabaseOutage.h"
#include "support/HeldRowChange.h"
#include "support/RacingWorkstation.h"

namespace {

using namespace std::chrono_literals;

class InvoiceAcrossARowWait : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        if (db->engine() == TestDatabase::SQLite)
            GTEST_SKIP() << "SQLite holds the whole file; its wait is its busy handler's";
        createCoordinationTables();
        insertBooking(1, "0", "1");
        insertPayment(1, "100,00", 1, 0, 1);
    }
};

TEST_P(InvoiceAcrossARowWait, IsMadeWholeOrToldWithNothingKept)
{
    RacingWorkstation station(*connection, QStringLiteral("A"), {"1"});
    QString made;
    QString told;
    {
        const HeldRowChange held(*db, QStringLiteral("UPDATE pa SET invoice_id = 0 WHERE payment_id = 1"), 4s,
                                 HeldRowChange::End::Rollback);
        ASSERT_EQ(held.error(), QString());
        told = toldByOutage(
            [&] { made = Invoice(*station.sql, *station.net, station.companies, station.clock).createInvoice("1"); });
    }

    if (!made.isEmpty() && made != "0") {
        EXPECT_EQ(told, QString());
        EXPECT_EQ(column("SELECT invoice_id FROM ai"), QStringList{made});
        EXPECT_EQ(column("SELECT invoice_id FROM a WHERE assignment_id = 1"), QStringList{made});
        EXPECT_EQ(rows("SELECT assignment_id, invoice_id FROM pa").value(0), QStringList({"0", made}));
    } else {
        EXPECT_TRUE(told.startsWith("Die Daten wurden gerade an einem anderen Arbeitsplatz geändert."))
            << told.toStdString();
        EXPECT_EQ(count("ai"), 0);
        EXPECT_EQ(column("SELECT invoice_id FROM a WHERE assignment_id = 1"), QStringList{"0"});
        EXPECT_EQ(rows("SELECT assignment_id, invoice_id FROM pa").value(0), QStringList({"1", "0"}));
    }
    EXPECT_TRUE(station.unexpectedErrors().isEmpty()) << station.unexpectedErrors().join('\n').toStdString();
}

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoiceAcrossARowWait);
BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(InvoiceAcrossARowWait, "MySQL --innodb-rollback-on-timeout=ON");

} // namespace
