/*
 * Exercises how sessions leave events for one another as rows of the table nce, checking both what
 * the receiving session reads and what stands in the table. A test registers its sessions by
 * ticking them, sends or broadcasts from one, then fetches with getEvents on another. Fetching
 * leaves the rows in place; they go only when their ids are passed to deleteEvents or deleteEvent.
 */
#include "CoordinationTest.h"

#include <QSet>

namespace {

class NetEvents : public CoordinationTest {
protected:
    // The sender and `others` further sessions, all registered.
    Workstation &registered(int others)
    {
        // SENDER becomes workstations()[0] and OTHER-i index i, which the tests rely on. The
        // reference is used after further add calls, so adding must not move existing
        // workstations.
        Workstation &sender = network->add("SENDER", 0);
        sender.net->tick();
        for (int i = 1; i <= others; ++i)
            network->add(QStringLiteral("OTHER-%1").arg(i), 100 * i).net->tick();
        return sender;
    }

    QStringList eventIds(const QList<NetEvent> &events)
    {
        QStringList ids;
        for (const NetEvent &event : events)
            ids << event.eventId;
        return ids;
    }
};

TEST_P(NetEvents, BroadcastWritesToEveryOtherSessionAndCountsFromOne)
{
    Workstation &sender = registered(0);
    // The result is one more than the rows written: alone, 1 with no row; with three others, 4.
    EXPECT_EQ(sender.net->broadcastEvent("BPLANREDRAW", false, QString()), 1);
    EXPECT_EQ(count("nce"), 0);

    for (int i = 1; i <= 3; ++i)
        network->add(QStringLiteral("OTHER-%1").arg(i)).net->tick();
    EXPECT_EQ(sender.net->broadcastEvent("BPLANREDRAW", false, QString()), 4);
    EXPECT_EQ(count("nce", "WHERE receiver = 'SENDER'"), 0);
    QSet<QString> ids;
    for (Workstation &workstation : network->workstations()) {
        const QList<NetEvent> events = workstation.net->getEvents();
        if (workstation.id() == "SENDER")
            continue;
        ASSERT_EQ(events.size(), 1) << workstation.id().toStdString();
        EXPECT_EQ(events[0].sender, "SENDER");
        EXPECT_EQ(events[0].event, "BPLANREDRAW");
        ids.insert(events[0].eventId);
    }
    // Three distinct ids show that each receiver has a row of its own, so one deleting its event
    // by id leaves the others' alone.
    EXPECT_EQ(ids.size(), 3);
}

TEST_P(NetEvents, BroadcastToAllIncludesTheSender)
{
    Workstation &sender = registered(2);
    // Three sessions including the sender give three rows, hence 4.
    EXPECT_EQ(sender.net->broadcastEvent("RELOADAPPS", true, QString()), 4);
    EXPECT_EQ(sender.net->getEvents().size(), 1);
}

TEST_P(NetEvents, DataIsStoredAsGivenAndEmptyDataNotAtAll)
{
    Workstation &sender = registered(1);
    Workstation &receiver = network->workstations()[1];
    const QString text = "Zimmer 'See' \\ \"frei\"; Grüße ✓\r\nCLOSE";
    ASSERT_TRUE(sender.net->sendEvent(receiver.id(), "MESSAGE", text));
    ASSERT_TRUE(sender.net->sendEvent(receiver.id(), "BPLANREDRAW", QString()));

    EXPECT_EQ(column("SELECT COUNT(*) FROM nce WHERE data IS NULL"), QStringList{"1"});
    const QList<NetEvent> events = receiver.net->getEvents();
    ASSERT_EQ(events.size(), 2);
    // Both events were sent at the same clock time, so they are told apart by name, not by
    // position.
    const NetEvent &message = events[0].event == "MESSAGE" ? events[0] : events[1];
    const NetEvent &redraw = events[0].event == "MESSAGE" ? events[1] : events[0];
    EXPECT_EQ(message.data, text);
    EXPECT_EQ(redraw.data, "");
    EXPECT_EQ(redraw.sender, "SENDER");
    EXPECT_EQ(redraw.receiver, receiver.id());
    EXPECT_EQ(redraw.time, network->time());
    EXPECT_EQ(redraw.msgIdx, 0);
    EXPECT_EQ(redraw.eventId.size(), 32);
}

TEST_P(NetEvents, EventsComeOldestFirstByTheSendersClocks)
{
    Workstation &late = registered(2);
    Workstation &early = network->workstations()[1]; // its clock is 100 s ahead
    Workstation &receiver = network->workstations()[2];
    ASSERT_TRUE(early.net->sendEvent(receiver.id(), "SECOND", QString()));
    ASSERT_TRUE(late.net->sendEvent(receiver.id(), "FIRST", QString()));
    // FIRST is stamped 0 and SECOND 100, although SECOND was sent first. Running 150 s puts THIRD
    // at 150, behind both.
    network->run(150);
    ASSERT_TRUE(late.net->sendEvent(receiver.id(), "THIRD", QString()));
    ASSERT_TRUE(late.net->sendEvent("SOMEONE-ELSE", "NOT-MINE", QString()));

    QStringList names;
    for (const NetEvent &event : receiver.net->getEvents())
        names << event.event;
    EXPECT_EQ(names, QStringList({"FIRST", "SECOND", "THIRD"}));
}

TEST_P(NetEvents, FetchedEventsGoInOneStatementAndLaterOnesStay)
{
    Workstation &sender = registered(1);
    Workstation &receiver = network->workstations()[1];
    for (const char *name : {"A", "B", "C"})
        ASSERT_TRUE(sender.net->sendEvent(receiver.id(), name, QString()));
    const QList<NetEvent> fetched = receiver.net->getEvents();
    // Sent between fetch and delete: deleting by receiver instead of by the fetched ids would lose
    // it unread.
    ASSERT_TRUE(sender.net->sendEvent(receiver.id(), "LATER", QString()));

    StatementLog log;
    // Attached after the fetch, so the log holds the deletion alone.
    log.attachTo(*receiver.sql);
    receiver.net->deleteEvents(eventIds(fetched));
    EXPECT_EQ(log.statements().size(), 1) << log.statements().join("\n").toStdString();
    log.clear();
    // An empty list must not reach the database at all.
    receiver.net->deleteEvents({});
    EXPECT_EQ(log.statements(), QStringList());

    const QList<NetEvent> left = receiver.net->getEvents();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].event, "LATER");
    receiver.net->deleteEvent(left[0].eventId);
    EXPECT_EQ(count("nce"), 0);
}

BRELVO_INSTANTIATE_ENGINE_TESTS(NetEvents);

} // namespace
