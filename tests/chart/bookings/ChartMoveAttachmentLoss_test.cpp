// A loop of moves on a server that ends one of the workstation's connections in its midst, and
// keeps going past the time the program waits for one answer.
#include "ChartMoveFixture.h"
#include "db/KxSqlError.h"
#include "support/ConnectionEndedByServer.h"
#include "support/ConnectionEndedByServerTest.h"
#include "support/DatabaseOutage.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <optional>
#include <random>

namespace {

// How long the moves go on after the connection was ended.
constexpr std::chrono::milliseconds MovesAfterTheLoss = 4 * ShortAnswerLimit;

class ChartMoveAttachmentLoss : public ConnectionEndedByServerTest<ChartMoveTest> {
protected:
    void SetUp() override
    {
        ConnectionEndedByServerTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        const ServerAnswerLimit::LongWork settingUp;
        ownNetSql = connect(netErrors).release();
        own = std::make_unique<NetControl>(
            std::unique_ptr<KxSQL>(ownNetSql), clock, [](int) {},
            SessionIdentity{QStringLiteral("OWN"), QStringLiteral("OWN/user")});
        own->tick();
        servicesSql = connect(servicesErrors);
        probe = db->open(QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        storeBooking(1);
    }

    void TearDown() override
    {
        servicesSql.reset();
        const QString name = probe.connectionName();
        probe.close();
        probe = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        ConnectionEndedByServerTest::TearDown();
    }

    // A plain connection of the same process that the program's handling of its own connections
    // must never disturb.
    bool probeAnswers()
    {
        QSqlQuery query(probe);
        return query.exec(db->engine() == TestDatabase::MySQL ? QStringLiteral("SELECT 1")
                                                              : QStringLiteral("SELECT 1 FROM RDB$DATABASE")) &&
               query.next();
    }

    // Moves booking 10 to start on the day; false, with the reason, when the move did not
    // happen, was told or threw.
    bool moveTo(int startDay, QString &why)
    {
        const int stored = startDay == 3 ? 1 : 3;
        dialogs.clear();
        try {
            load();
            moved(10, range(day(6, stored), day(6, stored + 7), 0), range(day(6, startDay), day(6, startDay + 7), 0));
            drag->updateBooking();
        } catch (const KxSqlError &error) {
            why = QStringLiteral("threw: ") + error.message();
            return false;
        } catch (const std::exception &error) {
            why = QStringLiteral("threw: ") + QString::fromUtf8(error.what());
            return false;
        }
        if (!messages().isEmpty()) {
            why = QStringLiteral("told: ") + messages().join(QStringLiteral(" | "));
            return false;
        }
        if (!mainErrors.tags().isEmpty()) {
            why = QStringLiteral("reported: ") + mainErrors.tags().join(QStringLiteral(", "));
            mainErrors.clear();
            return false;
        }
        return true;
    }

    KxSQL *ownNetSql = nullptr;
    ErrorRecorder servicesErrors;
    std::unique_ptr<KxSQL> servicesSql; // used now and then, as the program's services use theirs
    QSqlDatabase probe;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ChartMoveAttachmentLoss);

// One connection of the workstation (the main one, the coordination's, the services') is ended by
// the server at some moment of a loop of moves; the moves go on well past the limit of one answer.
// The move that meets the loss may fail and be told; every move after it works, so do the
// coordination's tick and the services' statements, and a plain connection of the process is never
// disturbed.
TEST_P(ChartMoveAttachmentLoss, EveryMoveAfterTheFirstToldFailureWorks)
{
    enum Lost { Main, Coordination, Services };
    // A coordination row whose answer was lost inside a move is owed until the session gives it
    // back; that loss is ended between two moves here.
    const struct {
        const char *what;
        Lost lost;
        bool betweenMoves;
    } cases[] = {{"the main connection", Main, false},
                 {"the coordination's", Coordination, true},
                 {"the services'", Services, false}};
    std::mt19937 random(20261215);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxSQL &victim = c.lost == Main ? *mainSql : c.lost == Coordination ? *ownNetSql : *servicesSql;
        const QString victimId = serverConnectionId(*db, victim);
        int startDay = 1;
        int probeFailures = 0;
        FailuresAfterTheLoss failures;
        std::optional<ConnectionEndedByServer> ended;
        if (!c.betweenMoves)
            ended.emplace(*db, victimId, std::chrono::milliseconds(random() % 500));
        QElapsedTimer sinceTheStart;
        sinceTheStart.start();
        for (int move = 0; sinceTheStart.elapsed() < 500 + MovesAfterTheLoss.count(); ++move) {
            if (c.betweenMoves && move == 3) {
                ended.emplace(*db, victimId, std::chrono::milliseconds(0));
                EXPECT_EQ(ended->wait(), QString());
            }
            startDay = startDay == 1 ? 3 : 1;
            QString why;
            if (!moveTo(startDay, why)) {
                startDay = startDay == 1 ? 3 : 1;
                failures.add(why);
            }
            if (move % 10 == 0) {
                clock.setUtcSeconds(clock.utcSeconds() + 5);
                try {
                    own->tick();
                } catch (const KxSqlError &error) {
                    failures.add(QStringLiteral("tick: ") + error.message());
                }
                const QString told = toldByOutage([&] {
                    if (!servicesSql->Query(QStringLiteral("SELECT COUNT(*) FROM ") +
                                            DBAdapter::getInstance().getTableName(DBTables::AS)))
                        failures.add(QStringLiteral("services: ") + servicesErrors.tags().join(QStringLiteral(", ")));
                });
                if (!told.isEmpty())
                    failures.add(QStringLiteral("services: ") + told);
            }
            if (!probeAnswers())
                ++probeFailures;
        }
        EXPECT_EQ(ended->wait(), QString());
        EXPECT_EQ(failures.afterTheFirst, 0) << failures.told();
        EXPECT_EQ(probeFailures, 0);
        EXPECT_EQ(bookingValue(10, "START_DATE"), num(day(6, startDay)));
        netErrors.clear();
        mainErrors.clear();
        servicesErrors.clear();
    }
}

} // namespace
