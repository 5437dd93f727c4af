// A loop of new bookings on a server that ends one of the workstation's connections in its midst,
// and keeps going past the time the program waits for one answer.
#include "ClaimTest.h"

#include "booking/PeriodClaim.h"
#include "db/KxSqlError.h"
#include "support/ConnectionEndedByServer.h"
#include "support/ConnectionEndedByServerTest.h"

#include <QElapsedTimer>
#include <optional>
#include <random>

namespace {

constexpr std::chrono::milliseconds LatestLoss{500};
constexpr std::chrono::milliseconds BookingsAfterTheLoss = 4 * ShortAnswerLimit;
constexpr int64_t FirstArrival = 1781049600;

class BookingLoopAttachmentLoss : public ConnectionEndedByServerTest<ClaimTest> {
protected:
    // A week's booking of its own; the reason when it was not stored.
    static QString book(RacingWorkstation &station, int week)
    {
        const int64_t arrival = FirstArrival + week * 7 * Day;
        const PeriodLock period{arrival, arrival + 7 * Day, RentObject};
        try {
            PeriodClaim claim(*station.sql, DBAdapter::getInstance(), *station.net);
            const PeriodClaim::Outcome outcome = claim.store(period, {{"N:START_DATE", QString::number(period.start)},
                                                                      {"N:END_DATE", QString::number(period.end)},
                                                                      {"RENTOBJECT", QString::number(RentObject)}});
            if (outcome != PeriodClaim::Outcome::Stored)
                return QStringLiteral("outcome %1").arg(static_cast<int>(outcome));
        } catch (const KxSqlError &error) {
            return QStringLiteral("threw: ") + error.message();
        }
        const QStringList unexpected = station.unexpectedErrors();
        station.errors.clear();
        station.netErrors.clear();
        return unexpected.join(QStringLiteral(", "));
    }
};

BRELVO_INSTANTIATE_ENGINE_TESTS(BookingLoopAttachmentLoss);

// The main connection or the coordination's is ended by the server at some moment of a loop of
// bookings, each of a week of its own; the loop goes on well past the limit of one answer. The
// booking that meets the loss may fail and be told; every booking after it is stored, and so does
// the session's tick go through.
TEST_P(BookingLoopAttachmentLoss, EveryBookingAfterTheFirstToldFailureIsStored)
{
    const struct {
        const char *what;
        bool mainConnection;
    } cases[] = {{"the main connection", true}, {"the coordination's", false}};
    std::mt19937 random(20261215);
    int week = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RacingWorkstation station(*connection, c.mainConnection ? "MAIN" : "COORDINATION");
        FailuresAfterTheLoss failures;
        const int storedBefore = count("a");
        int stored = 0;
        ConnectionEndedByServer ended(*db, serverConnectionId(*db, c.mainConnection ? *station.sql : *station.netSql),
                                      std::chrono::milliseconds(random() % LatestLoss.count()));
        QElapsedTimer sinceTheStart;
        sinceTheStart.start();
        for (int booking = 0; sinceTheStart.elapsed() < (LatestLoss + BookingsAfterTheLoss).count(); ++booking) {
            const QString why = book(station, week++);
            if (why.isEmpty())
                ++stored;
            else
                failures.add(why);
            if (booking % 10 == 0) {
                try {
                    station.net->tick();
                } catch (const KxSqlError &error) {
                    failures.add(QStringLiteral("tick: ") + error.message());
                }
            }
        }
        EXPECT_EQ(ended.wait(), QString());
        EXPECT_EQ(failures.afterTheFirst, 0) << failures.told();
        // A commit whose answer the loss took may have been kept by the server.
        EXPECT_GE(count("a"), storedBefore + stored);
        EXPECT_LE(count("a"), storedBefore + stored + failures.count);
    }
}

} // namespace
