#include "BillingDatabaseTest.h"
#include "support/RacingWorkstation.h"

#include "billing/Invoice.h"

#include <QSet>
#include <QThread>
#include <chrono>
#include <future>

namespace {

// One workstation of the agency, racing another.
class Workstation : public RacingWorkstation {
public:
    Workstation(const KxsqlTestConnection &connection, const QString &sessionId)
        : RacingWorkstation(connection, sessionId, {"1", "a-1 b"})
    {
    }

    // The invoice written; empty when none was.
    QString invoiceBooking(int bookingId, Invoice::StageHook hook = {})
    {
        Invoice invoice(*sql, *net, companies, clock);
        invoice.setStageHook(std::move(hook));
        return invoice.createInvoice(QString::number(bookingId));
    }
};

class InvoiceRace : public BillingDatabaseTest {
protected:
    void SetUp() override
    {
        BillingDatabaseTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createCoordinationTables();
    }

    // Runs the work on a workstation of its own in a thread of its own, as another computer would.
    std::future<WorkstationResult> elsewhere(const QString &sessionId, std::function<QStringList(Workstation &)> work,
                                             RaceMeeting *meeting = nullptr)
    {
        return onAnotherWorkstation<Workstation>(*connection, sessionId, std::move(work), meeting);
    }

    // One invoice row, which holds the booking and its payment; nothing else was written.
    void expectOneInvoiceHolding(const QString &invoiceId)
    {
        EXPECT_EQ(column("SELECT invoice_id FROM ai"), QStringList{invoiceId});
        EXPECT_EQ(column("SELECT invoice_id FROM a WHERE assignment_id = 1"), QStringList{invoiceId});
        EXPECT_EQ(rows("SELECT assignment_id, invoice_id FROM pa WHERE payment_id = 1").value(0),
                  QStringList({"0", invoiceId}));
        EXPECT_EQ(column("SELECT payments_val FROM ai"), QStringList{"100,00"});
    }

    // A booking not invoiced yet, plain or imported, with a payment assigned to it.
    void insertContestedBooking(const QString &marker)
    {
        insertBooking(1, "0", "1", marker);
        insertPayment(1, "100,00", 1, 0, 1);
    }

    static QList<QString> markers() { return {QString(), miniTable({"NAME", "VALUE"}, {{"OLDBOOKING", "1"}})}; }
};

TEST_P(InvoiceRace, TheSecondFinishingBetweenTheFirstsReadAndClaimWins)
{
    for (const QString &marker : markers()) {
        SCOPED_TRACE(marker.isEmpty() ? "plain booking" : "imported booking");
        insertContestedBooking(marker);
        Workstation first(*connection, "FIRST");
        WorkstationResult second;
        const QString won = first.invoiceBooking(1, [&](Invoice::WriteStage stage) {
            if (stage == Invoice::WriteStage::NumbersDrawn)
                second =
                    elsewhere("SECOND", [](Workstation &other) { return QStringList{other.invoiceBooking(1)}; }).get();
        });
        EXPECT_EQ(won, "");
        ASSERT_EQ(second.written.size(), 1);
        EXPECT_NE(second.written.first(), "");
        expectOneInvoiceHolding(second.written.first());
        EXPECT_EQ(first.unexpectedErrors(), QStringList());
        EXPECT_EQ(second.errors, QStringList());
        for (const char *table : {"a", "ai", "pa"})
            mainSql->Execute(QStringLiteral("DELETE FROM ") + table);
    }
}

TEST_P(InvoiceRace, TheSecondClaimingWhileTheFirstHoldsItsClaimWritesNothing)
{
    using namespace std::chrono_literals;
    for (const QString &marker : markers()) {
        SCOPED_TRACE(marker.isEmpty() ? "plain booking" : "imported booking");
        insertContestedBooking(marker);
        Workstation first(*connection, "FIRST");
        // The test and the second meet when the second's workstation stands, and again when the
        // first holds its claim.
        RaceMeeting meeting(2);
        std::promise<void> secondClaiming;
        std::future<WorkstationResult> second = elsewhere(
            "SECOND",
            [&](Workstation &other) {
                meeting.meet();
                meeting.meet();
                return QStringList{other.invoiceBooking(1, [&](Invoice::WriteStage stage) {
                    if (stage == Invoice::WriteStage::Claiming)
                        secondClaiming.set_value();
                })};
            },
            &meeting);
        std::future_status secondReachedItsClaim = std::future_status::timeout;
        const QString won = meeting.attend([&] {
            meeting.meet();
            bool released = false;
            const QString invoice = first.invoiceBooking(1, [&](Invoice::WriteStage stage) {
                if (stage != Invoice::WriteStage::Claimed)
                    return;
                // The claim is held while the second reads and tries its own. On SQLite, where one
                // connection writes at a time, the second cannot draw its numbers before the first
                // commits, but it has read the booking before.
                meeting.meet();
                released = true;
                secondReachedItsClaim = secondClaiming.get_future().wait_for(3s);
                QThread::msleep(300);
            });
            if (!released)
                meeting.meet();
            return invoice;
        });
        const WorkstationResult lost = second.get();
        if (db->engine() != TestDatabase::SQLite) {
            EXPECT_EQ(secondReachedItsClaim, std::future_status::ready);
        }
        EXPECT_NE(won, "");
        EXPECT_EQ(lost.written, QStringList{""});
        expectOneInvoiceHolding(won);
        EXPECT_EQ(first.unexpectedErrors(), QStringList());
        EXPECT_EQ(lost.errors, QStringList());
        for (const char *table : {"a", "ai", "pa"})
            mainSql->Execute(QStringLiteral("DELETE FROM ") + table);
    }
}

TEST_P(InvoiceRace, TwoWorkstationsInvoicingManyBookingsNeverRepeatANumber)
{
    constexpr int Bookings = 12;
    for (int booking = 1; booking <= Bookings; ++booking)
        insertBooking(booking, "0", "a-1 b");
    RaceMeeting together(2);
    const auto invoiceAll = [&](Workstation &workstation) {
        together.meet();
        QStringList invoices;
        for (int booking = 1; booking <= Bookings; ++booking)
            invoices << workstation.invoiceBooking(booking);
        return invoices;
    };
    std::future<WorkstationResult> one = elsewhere("ONE", invoiceAll, &together);
    std::future<WorkstationResult> two = elsewhere("TWO", invoiceAll, &together);
    const WorkstationResult first = one.get();
    const WorkstationResult second = two.get();
    EXPECT_EQ(first.errors, QStringList());
    EXPECT_EQ(second.errors, QStringList());

    const QStringList ids = column("SELECT invoice_id FROM ai");
    const QStringList companyIds = column("SELECT company_invoice_id FROM ai");
    EXPECT_EQ(ids.size(), Bookings);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(QSet<QString>(companyIds.begin(), companyIds.end()).size(), companyIds.size());
    EXPECT_EQ(column("SELECT DISTINCT company_id FROM ai"), QStringList{"a-1 b"});
    // Every booking on an invoice of its own, written by one of the two.
    const QStringList onBookings = column("SELECT invoice_id FROM a ORDER BY assignment_id");
    EXPECT_EQ(QSet<QString>(onBookings.begin(), onBookings.end()), QSet<QString>(ids.begin(), ids.end()));
    for (int booking = 0; booking < Bookings; ++booking) {
        const QString byFirst = first.written.value(booking);
        const QString bySecond = second.written.value(booking);
        EXPECT_TRUE(byFirst.isEmpty() != bySecond.isEmpty()) << "booking " << booking + 1;
        EXPECT_EQ(onBookings.value(booking), byFirst + bySecond);
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(InvoiceRace);
// Where the server commits nothing by itself, or ends a transaction at its first lock wait.
BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(InvoiceRace, "MySQL --autocommit=0",
                                           "MySQL --innodb-rollback-on-timeout=ON");

} // namespace
