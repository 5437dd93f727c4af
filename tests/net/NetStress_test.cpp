#include "CoordinationTest.h"
#include "support/OpenedSession.h"
#include "support/RaceMeeting.h"

#include <QMap>
#include <QThread>
#include <future>
#include <numeric>
#include <thread>

namespace {

// Instances at full speed, each in a thread of its own with its own connection, on the real
// clock; a wait for a lock naps briefly instead of a whole second.
class NetStress : public CoordinationTest {
protected:
    // Runs work(net, index) in `count` threads, each with a registered session of its own, which
    // meet one another at the meeting; the first failure of any goes on to the test.
    void runConcurrently(int count, RaceMeeting &meeting, const std::function<void(NetControl &, int)> &work)
    {
        std::vector<std::unique_ptr<KxSQL>> connections;
        recorders.resize(count);
        for (int i = 0; i < count; ++i) {
            connections.push_back(connection->connect());
            recorders[i].attachTo(*connections.back());
        }
        std::vector<std::future<void>> parts;
        for (int i = 0; i < count; ++i) {
            parts.push_back(std::async(std::launch::async, [&, i, sql = std::move(connections[i])]() mutable {
                meeting.attend([&] {
                    NetControl net(
                        std::move(sql), clock, [](int) { QThread::usleep(2000); },
                        SessionIdentity{QStringLiteral("STRESS-%1").arg(i), QStringLiteral("PC-%1/user").arg(i)});
                    openSession(net);
                    work(net, i);
                });
            }));
        }
        for (std::future<void> &part : parts)
            part.get();
    }

    // What the engines report when two transactions write one row at once: refused statements
    // that the instances try again.
    QStringList unexpectedErrors() const
    {
        QStringList unexpected;
        for (const ErrorRecorder &recorder : recorders) {
            for (const ReportedError &error : recorder.errors()) {
                if (!error.message.contains("335544336") && !error.message.contains("Deadlock"))
                    unexpected << error.where + ": " + error.message;
            }
        }
        return unexpected;
    }

    SystemClock clock;
    std::vector<ErrorRecorder> recorders;
};

TEST_P(NetStress, ThreeConnectionsDrawDistinctIdsFromOldAndNewCounters)
{
    ASSERT_TRUE(observer->Execute("INSERT INTO nci (idx, name, lck) VALUES (1000, 'CU', '')"));
    const QStringList names = {"CU", "NEW-1", "NEW-2", "NEW-3"};
    constexpr int Draws = 200;
    std::vector<QList<std::pair<QString, int>>> drawn(3);
    RaceMeeting start(3);
    runConcurrently(3, start, [&](NetControl &net, int index) {
        start.meet();
        for (int i = 0; i < Draws; ++i) {
            const QString &name = names[(i + index) % names.size()];
            drawn[index].append({name, net.getNextId(name)});
        }
    });

    QMap<QString, QList<int>> idsByName;
    for (const auto &ofThread : drawn) {
        for (const auto &[name, id] : ofThread)
            idsByName[name].append(id);
    }
    for (auto ids = idsByName.begin(); ids != idsByName.end(); ++ids) {
        std::sort(ids->begin(), ids->end());
        const int first = ids.key() == "CU" ? 1000 : 1;
        QList<int> expected(ids->size());
        std::iota(expected.begin(), expected.end(), first);
        EXPECT_EQ(*ids, expected) << ids.key().toStdString();
        EXPECT_EQ(column("SELECT idx FROM nci WHERE name = '" + ids.key() + "'"),
                  QStringList{QString::number(first + ids->size())});
    }
    EXPECT_EQ(count("nci"), names.size());
    EXPECT_EQ(unexpectedErrors(), QStringList());
}

TEST_P(NetStress, TwoConnectionsNeverBothLockOverlappingPeriods)
{
    constexpr int Rounds = 150;
    constexpr int64_t Day = 86400;
    constexpr int64_t August1 = 1754006400;
    std::vector<std::vector<bool>> locked(2, std::vector<bool>(Rounds));
    RaceMeeting together(2);
    runConcurrently(2, together, [&](NetControl &net, int index) {
        const int64_t start = August1 + index * 2 * Day;
        for (int round = 0; round < Rounds; ++round) {
            together.meet();
            // Every fourth round both ask at the same moment, where both may withdraw; in the
            // others the second asks a little later, so that some rounds must grant the lock.
            if (index == 1)
                std::this_thread::sleep_for(std::chrono::microseconds(round % 4 * 1500));
            locked[index][round] = net.lockPeriod(start, start + 3 * Day, round);
            together.meet();
            net.unlockPeriod(start, start + 3 * Day, round);
        }
    });

    int granted = 0;
    for (int round = 0; round < Rounds; ++round) {
        EXPECT_FALSE(locked[0][round] && locked[1][round]) << "round " << round;
        granted += locked[0][round] || locked[1][round];
    }
    EXPECT_GT(granted, 0);
    EXPECT_EQ(count("nca"), 0);
    EXPECT_EQ(unexpectedErrors(), QStringList());
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetStress);
// Where the server commits nothing by itself, or ends a transaction at its first lock wait.
BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(NetStress, "MySQL --autocommit=0", "MySQL --innodb-rollback-on-timeout=ON");

} // namespace
