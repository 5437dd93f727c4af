/*
 * Races two workstations over the same bookings in one test database and checks that a pair of
 * bookings ends under a single statement, whichever workstation wins. The fixture inserts bookings
 * in pairs and afterwards compares the marks on the bookings with the statement rows. The first
 * test forces the order: the second workstation runs to its end inside the first one's stage hook.
 * The other test lets both work through the same pairs at once, meeting before each pair.
 */
#include "OwnersDatabaseTest.h"
#include "support/RacingWorkstation.h"

#include "owners/OwnerInvoice.h"

#include <QSet>
#include <QThread>
#include <future>

namespace {

// One workstation of the agency, racing another.
class Workstation : public RacingWorkstation {
public:
    Workstation(const KxsqlTestConnection &connection, const QString &sessionId)
        : RacingWorkstation(connection, sessionId, {"1"})
    {
    }

    // The statements written.
    QStringList settle(const QStringList &bookingIds, OwnerInvoice::StageHook hook = {})
    {
        // A new builder per call keeps the returned list to this call's statements, so a caller
        // can append the lists and count them.
        OwnerInvoice builder(*sql, *net, companies, clock, m_converter);
        builder.setStageHook(std::move(hook));
        builder.createOwnerInvoice(bookingIds);
        return builder.statements();
    }

private:
    RecordingConverter m_converter;
};

class OwnerInvoiceRace : public OwnersDatabaseTest {
protected:
    void SetUp() override
    {
        OwnersDatabaseTest::SetUp();
        // A skip or failure in the base SetUp returns only from that function, so it has to be
        // checked here before the tables are created.
        if (IsSkipped() || HasFailure())
            return;
        createCoordinationTables();
    }

    std::future<WorkstationResult> elsewhere(const QString &sessionId, std::function<QStringList(Workstation &)> work,
                                             RaceMeeting *meeting = nullptr)
    {
        return onAnotherWorkstation<Workstation>(*connection, sessionId, std::move(work), meeting);
    }

    void insertPair(int first)
    {
        // Both bookings belong to owner 7 and start unsettled (0), so one statement for the pair
        // sums 100,00 + 100,00 = 200,00.
        for (int id : {first, first + 1})
            insertRow(DBTables::AS, Columns{{"N:ID", QString::number(id)},
                                            {"N:OWNER", "7"},
                                            {"N:OWNER_INVOICE_ID", "0"},
                                            {"COMPANY_ID", "1"},
                                            {"OW_RENTVAL", "100,00"}} +
                                        bookingSnapshots(id));
    }

    // Every statement row is carried by bookings, and the bookings of each pair by one statement.
    void expectOneStatementPerPair(int pairs)
    {
        const QStringList statements = column("SELECT owner_invoice_id FROM oi");
        EXPECT_EQ(statements.size(), pairs);
        const QStringList marks = column("SELECT owner_invoice_id FROM a ORDER BY assignment_id");
        // Must stop here on a mismatch, because the loop indexes marks up to 2 * pairs - 1.
        ASSERT_EQ(marks.size(), 2 * pairs);
        for (int pair = 0; pair < pairs; ++pair) {
            EXPECT_EQ(marks[2 * pair], marks[2 * pair + 1]) << "pair " << pair;
            EXPECT_TRUE(statements.contains(marks[2 * pair])) << "pair " << pair;
        }
        // The loop alone would accept two pairs sharing one statement; counting the distinct marks
        // rules that out.
        EXPECT_EQ(QSet<QString>(marks.begin(), marks.end()).size(), pairs);
        EXPECT_EQ(column("SELECT DISTINCT amount FROM oi"), QStringList{"200,00"});
    }
};

TEST_P(OwnerInvoiceRace, TheSecondFinishingBetweenTheFirstsReadAndMarkingWins)
{
    insertPair(17);
    Workstation first(*connection, "FIRST");
    WorkstationResult second;
    const QStringList won = first.settle({"17", "18"}, [&](OwnerInvoice::WriteStage stage) {
        // get() holds the first workstation between its reading and its marking until the second
        // has finished. The isEmpty() test keeps a later attempt of the first from starting
        // another run.
        if (stage == OwnerInvoice::WriteStage::NumbersDrawn && second.written.isEmpty())
            second = elsewhere("SECOND", [](Workstation &other) { return other.settle({"17", "18"}); }).get();
    });
    EXPECT_EQ(won, QStringList());
    EXPECT_EQ(second.written.size(), 1);
    expectOneStatementPerPair(1);
    EXPECT_EQ(first.unexpectedErrors(), QStringList());
    EXPECT_EQ(second.errors, QStringList());
}

TEST_P(OwnerInvoiceRace, TwoWorkstationsSettlingTheSameBookingsEndWithOneStatementEach)
{
    constexpr int Pairs = 8;
    QList<QStringList> pairs;
    for (int pair = 0; pair < Pairs; ++pair) {
        insertPair(10 * (pair + 1));
        pairs << QStringList{QString::number(10 * (pair + 1)), QString::number(10 * (pair + 1) + 1)};
    }
    RaceMeeting together(2);
    const auto settleAll = [&](Workstation &workstation) {
        QStringList statements;
        for (const QStringList &pair : pairs) {
            // Without meeting before each pair, a workstation that is ahead could settle the
            // remaining pairs uncontested.
            together.meet();
            statements << workstation.settle(pair);
        }
        return statements;
    };
    std::future<WorkstationResult> one = elsewhere("ONE", settleAll, &together);
    std::future<WorkstationResult> two = elsewhere("TWO", settleAll, &together);
    const WorkstationResult first = one.get();
    const WorkstationResult second = two.get();
    EXPECT_EQ(first.errors, QStringList());
    EXPECT_EQ(second.errors, QStringList());
    EXPECT_EQ(first.written.size() + second.written.size(), Pairs);
    expectOneStatementPerPair(Pairs);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(OwnerInvoiceRace);

} // namespace
