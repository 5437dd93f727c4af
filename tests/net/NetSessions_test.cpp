/*
 * Follows the life of session rows in table ncs and the choice of the one time server named in nc.
 * Each session refreshes its own row as it ticks; the time server stamps rows in the watchdog
 * columns, a refresh clears the stamp, and a session that stays silent is removed together with
 * its events. The tests drive workstations with differing clocks through stops, pauses and clock
 * jumps, then read the rows directly. An unchanged time_start is the recurring proof that a row
 * was kept and not removed and registered anew.
 */
#include "CoordinationTest.h"

#include "app/SystemValues.h"

#include <QRegularExpression>

namespace {

class NetSessions : public CoordinationTest {
protected:
    // The columns of a session row as texts: name, time_val, time_start, timeserver_hash,
    // watchdog_hash, watchdog_time.
    QStringList sessionRow(const QString &sessionId)
    {
        QStringList row;
        // Each column is read by its own query. A missing or doubled session yields a text such as
        // "<0 rows>" in its place, so the list keeps six entries and callers can index it without
        // a check.
        for (const char *name :
             {"name", "time_val", "time_start", "timeserver_hash", "watchdog_hash", "watchdog_time"}) {
            const QStringList value =
                column(QStringLiteral("SELECT %1 FROM ncs WHERE uniqueid = '%2'").arg(QLatin1String(name), sessionId));
            row << (value.size() == 1 ? value.first() : QStringLiteral("<%1 rows>").arg(value.size()));
        }
        return row;
    }

    bool hasSession(const QString &sessionId) { return count("ncs", "WHERE uniqueid = '" + sessionId + "'") > 0; }

    // Three workstations whose clocks disagree, run until they have settled on a time server.
    void startThree()
    {
        // The offsets are 0, 37 and -3600 seconds; an hour's difference between clocks must not
        // make a live session look dead.
        network->add("SESSION-A", 0);
        network->add("SESSION-B", 37);
        network->add("SESSION-C", -3600);
        network->run(60);
        ASSERT_TRUE(network->agreedTimeServer());
    }

    // Returns the first running workstation other than the excluded one, in the order they were
    // added. It may return the time server, if that is not the one excluded.
    Workstation &someoneBut(const Workstation &excluded)
    {
        for (Workstation &workstation : network->workstations()) {
            if (&workstation != &excluded && !workstation.stopped)
                return workstation;
        }
        throw std::logic_error("no other workstation");
    }
};

TEST_P(NetSessions, FirstSessionRegistersBecomesTimeServerAndStampsItself)
{
    Workstation &first = network->add("SESSION-A", 5);
    // Taken before the tick and shifted by the workstation's 5 seconds, since a row carries the
    // time of its own session's clock.
    const QString now = QString::number(network->time() + 5);
    first.net->tick();

    // The time server column is still empty, because the row is written before the session has
    // taken the role; the watchdog stamp comes after that and already carries its own id.
    EXPECT_EQ(sessionRow("SESSION-A"), QStringList({"PC-1/user", now, now, "", "SESSION-A", now}));
    EXPECT_EQ(column("SELECT uniqueid FROM nc WHERE time_server = 1"), QStringList{"SESSION-A"});
    EXPECT_EQ(count("nc"), 1);
    EXPECT_EQ(first.net->getTimeServerId(), "SESSION-A");

    // The next refresh names the time server and clears the stamp.
    network->run(12);
    QStringList refreshed = sessionRow("SESSION-A");
    // Taking out time_val leaves the five columns that can be compared exactly. The new stamp must
    // be at least 11 seconds later, which shows that a refresh took place within the 12 seconds.
    EXPECT_GT(refreshed.takeAt(1).toLongLong(), now.toLongLong() + 10);
    EXPECT_EQ(refreshed, QStringList({"PC-1/user", now, "SESSION-A", "", "0"}));
}

TEST_P(NetSessions, SecondSessionAdoptsTheTimeServer)
{
    Workstation &first = network->add("SESSION-A");
    first.net->tick();
    Workstation &second = network->add("SESSION-B", -20);
    const QString now = QString::number(network->time() - 20);
    second.net->tick();

    // Neither watchdog column is written (WATCHDOG_TIME then holds the column's default).
    EXPECT_EQ(sessionRow("SESSION-B").mid(0, 5), QStringList({"PC-2/user", now, now, "", ""}));
    EXPECT_EQ(second.net->getTimeServerId(), "SESSION-A");
    EXPECT_EQ(column("SELECT uniqueid FROM nc"), QStringList{"SESSION-A"});

    network->run(100);
    EXPECT_EQ(network->agreedTimeServer(), &first);
    EXPECT_EQ(sessionRow("SESSION-B")[3], "SESSION-A");
    // Refreshes move time_val but leave time_start at the first registration.
    EXPECT_EQ(sessionRow("SESSION-B")[2], now);
}

TEST_P(NetSessions, StoppedSessionGoesWithItsEventsWithin70Seconds)
{
    startThree();
    Workstation &server = *network->agreedTimeServer();
    Workstation &stopping = someoneBut(server);
    // With SESSION-A as time server, stopping is SESSION-B and staying is SESSION-A itself.
    Workstation &staying = someoneBut(stopping);
    ASSERT_TRUE(stopping.net->sendEvent(staying.id(), "MESSAGE", "an staying"));
    ASSERT_TRUE(staying.net->sendEvent(stopping.id(), "MESSAGE", "an stopping"));
    // Matches events in both directions; the two sent above give one as sender and one as
    // receiver, and both must vanish with the session.
    const QString ofStopping = QStringLiteral("WHERE sender = '%1' OR receiver = '%1'").arg(stopping.id());
    ASSERT_EQ(count("nce", ofStopping), 2);

    stopping.stopped = true;
    const int64_t stoppedAt = network->time();
    EXPECT_TRUE(network->run(70, [&] { return !hasSession(stopping.id()); }));
    EXPECT_EQ(count("nce", ofStopping), 0) << "after " << network->time() - stoppedAt << " s";

    // Runs on well past the removal, to show that the watchdog leaves the two survivors and the
    // role alone.
    network->run(120);
    EXPECT_EQ(network->agreedTimeServer(), &server);
    EXPECT_EQ(count("ncs"), 2);
}

TEST_P(NetSessions, StoppedTimeServerIsReplacedByOneWithin60SecondsAndGoesWithin110)
{
    startThree();
    Workstation &oldServer = *network->agreedTimeServer();
    oldServer.stopped = true;
    const int64_t stoppedAt = network->time();

    // Agreement among the running sessions is not enough: nc must also hold exactly one row, that
    // of the new server.
    const auto agreedOnANewOne = [&] {
        Workstation *server = network->agreedTimeServer();
        return server && server != &oldServer && column("SELECT uniqueid FROM nc") == QStringList{server->id()};
    };
    ASSERT_TRUE(network->run(60, agreedOnANewOne));
    Workstation *newServer = network->agreedTimeServer();
    // The 110 seconds count from the stop, not from the replacement: if that took 50 seconds, 60
    // remain.
    EXPECT_TRUE(network->run(stoppedAt + 110 - network->time(), [&] { return !hasSession(oldServer.id()); }));

    // The choice stands.
    network->run(200, [&] {
        EXPECT_EQ(network->agreedTimeServer(), newServer);
        // Used as the stop condition, this ends the run at the first failure instead of repeating
        // the message for the remaining time.
        return HasFailure();
    });
    EXPECT_EQ(count("ncs"), 2);
}

TEST_P(NetSessions, SessionsPausing15SecondsAreNeverRemoved)
{
    startThree();
    QStringList started;
    for (Workstation &workstation : network->workstations())
        started << sessionRow(workstation.id())[2];

    // Ten minutes in which every workstation, the time server included, stops ticking for 15
    // seconds again and again.
    for (int round = 0; round < 15; ++round) {
        Workstation &pausing = network->workstations()[round % 3];
        pausing.pausedUntil = network->time() + 15;
        network->run(40, [&] {
            for (Workstation &workstation : network->workstations())
                EXPECT_TRUE(hasSession(workstation.id()))
                    << workstation.id().toStdString() << " at " << network->time();
            return HasFailure();
        });
    }
    QStringList startedNow;
    for (Workstation &workstation : network->workstations())
        startedNow << sessionRow(workstation.id())[2];
    // The check during the run could miss a row that was removed and registered again in between;
    // a changed start would reveal it.
    EXPECT_EQ(startedNow, started);
}

// Over twenty minutes of live sessions the time server keeps its role, and an hour's jump of
// the wall clocks, as daylight saving makes it, changes nothing.
TEST_P(NetSessions, LiveTimeServerStaysAndAWallClockJumpChangesNothing)
{
    startThree();
    Workstation *server = network->agreedTimeServer();
    QStringList started;
    for (Workstation &workstation : network->workstations())
        started << sessionRow(workstation.id())[2];

    const auto serverStays = [&] {
        EXPECT_EQ(network->agreedTimeServer(), server) << "at " << network->time();
        return HasFailure();
    };
    network->run(600, serverStays);
    // One clock jumps forward, one back and the third stays, so any use of wall time would set the
    // sessions up to two hours apart.
    network->workstations()[0].clock.shiftWallClock(3600);
    network->workstations()[1].clock.shiftWallClock(-3600);
    network->run(600, serverStays);

    for (int i = 0; i < 3; ++i) {
        Workstation &workstation = network->workstations()[i];
        const QStringList row = sessionRow(workstation.id());
        EXPECT_EQ(row[2], started[i]);
        // The refresh stamps real seconds.
        EXPECT_NEAR(row[1].toLongLong(), workstation.clock.utcSeconds(), 12);
    }
}

TEST_P(NetSessions, SessionRefreshedWhileTheWatchdogDecidesSurvives)
{
    Workstation &server = network->add("SESSION-A");
    Workstation &late = network->add("SESSION-B");
    network->run(40);
    // The pause outlasts the test, so that the session is silent long enough to be stamped; column
    // 4 of its row, watchdog_hash, then shows the server's id.
    late.pausedUntil = network->time() + 1000;
    ASSERT_TRUE(network->run(40, [&] { return sessionRow(late.id())[4] == server.id(); }));

    // At the next watchdog run, right after the server has read the rows it stamped, the late
    // session refreshes.
    bool refreshed = false;
    // Places the refresh between the server's read and its removal of silent sessions. The server
    // therefore has to decide by the row as it is when deleting, not as it was read.
    server.sql->OnSelectComplete = [&](KxSQL *, const QString &statement) {
        if (!refreshed && statement.startsWith("SELECT watchdog_time")) {
            refreshed = true;
            // Ticked directly, since the network does not tick a paused workstation.
            late.net->tick();
        }
    };
    const QString started = sessionRow(late.id())[2];
    ASSERT_TRUE(network->run(40, [&] { return refreshed; }));
    EXPECT_EQ(sessionRow(late.id())[2], started);
}

// A session whose refresh another connection writes, as the program's index build does while it
// holds an SQLite file, is written as its tick writes it and lives through the watchdog's runs.
TEST_P(NetSessions, SessionRefreshedThroughAnotherConnectionLivesAsATickingOne)
{
    Workstation &server = network->add("SESSION-A");
    Workstation &kept = network->add("SESSION-B", 7);
    // Keeps the session from ticking during the whole test, so that its row lives by the
    // observer's statements alone.
    kept.pausedUntil = network->time() + 100000;
    const auto refreshThroughObserver = [&] {
        const SessionRefresh refresh = kept.net->sessionRefresh();
        ASSERT_TRUE(observer->Execute(refresh.update)) << refresh.update.toStdString();
        // The update comes first and the insert follows only if no row was there. The first call
        // thus registers the session, and later ones leave time_start as it was.
        if (observer->rowsAffected() == 0)
            ASSERT_TRUE(observer->Execute(refresh.insert)) << refresh.insert.toStdString();
    };
    network->run(5);
    const QString started = QString::number(network->time() + 7);
    refreshThroughObserver();
    // As its first tick writes it, before it has read the time server.
    EXPECT_EQ(sessionRow(kept.id()).mid(0, 5), QStringList({"PC-2/user", started, started, "", ""}));

    // Twelve rounds of 11 seconds cover 132 seconds, longer than the 70 within which a silent
    // session is removed.
    for (int refresh = 0; refresh < 12; ++refresh) {
        network->run(11);
        ASSERT_TRUE(hasSession(kept.id())) << "after " << refresh << " refreshes";
        refreshThroughObserver();
    }
    const QStringList row = sessionRow(kept.id());
    EXPECT_EQ(row[2], started);
    EXPECT_EQ(row[1], QString::number(network->time() + 7));
    // Empty again even if the watchdog had stamped the row, because the refresh statement clears
    // the stamp as a tick does.
    EXPECT_EQ(row[4], "");
    EXPECT_EQ(server.net->getTimeServerId(), server.id());
}

TEST_P(NetSessions, SessionNamesAndIdsWithQuotesAreSafe)
{
    // Combines a single quote, a backslash before another quote, a statement end, a comment start
    // and a double quote. The backslash matters where the engine reads it as an escape, as MySQL
    // does by default.
    const QString quoted = "O'Hara\\';--\"";
    Workstation &odd = network->add(quoted);
    Workstation &plain = network->add("SESSION-B");
    // Ticks first and so becomes the time server, which makes the other session read the quoted id
    // back from nc.
    odd.net->tick();
    plain.net->tick();

    EXPECT_EQ(plain.net->getTimeServerId(), quoted);
    EXPECT_EQ(plain.net->getSessionName(quoted), "PC-1/user");
    EXPECT_EQ(plain.net->getSessionName("unknown"), "");
    EXPECT_EQ(count("ncs"), 2);
    ASSERT_TRUE(plain.net->sendEvent(quoted, "MESSAGE", "x"));
    ASSERT_EQ(odd.net->getEvents().size(), 1);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetSessions);
// Where the server commits nothing by itself.
BRELVO_INSTANTIATE_ON_SERVERS_WITH_OPTIONS(NetSessions, "MySQL --autocommit=0");

TEST(SessionIdentity, IdIsAnUpperCaseDigestAndTheNameNamesComputerAndUser)
{
    const SessionIdentity identity = SessionIdentity::ofThisProcess(1750000000);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(identity.id).hasMatch()) << identity.id.toStdString();
    EXPECT_EQ(identity.name, GetLocalComputerName() + "/" + GetLocalUserName());
    // Two identities made for the same second must differ, so the start time alone can't determine
    // the id.
    EXPECT_NE(SessionIdentity::ofThisProcess(1750000000).id, identity.id);
}

} // namespace
