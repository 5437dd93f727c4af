/*
 * Checks how failures in command slots, timer steps, queued calls and event handlers are caught
 * and told instead of reaching the code that triggered them. The fixture installs a teller that
 * appends each failure's text to a list, and counts failures as the difference to a counter value
 * taken at the start. Most tests connect a sender to slots that log their calls, emit, and compare
 * the log with the told texts. The teller, the crossing witness and the counters are static state
 * of CommandEdge, so whatever a test installs is replaced by the former one before the captured
 * objects are gone.
 */
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Q_OBJECT in a .cpp file needs the moc output included at the end of this file; without that
// include the signal bodies would be missing at link time.
class Emitter : public QObject {
    Q_OBJECT
signals:
    void changed(int number, const QString &text);
    void plain();
};

// The slots differ in how many of the signal's arguments they take, and the log shows which ran
// and in what order. The throwing slot logs nothing, so its run shows only through the teller.
class Receiver : public QObject {
    Q_OBJECT
public:
    QStringList calls;

    void none() { calls << "none"; }
    void number(int number) { calls << QString::number(number); }
    void both(int number, const QString &text) { calls << QString::number(number) + text; }
    void failing() { throw std::runtime_error("Kein Zugriff"); }
};

// Records what reaches the teller.
class CommandEdgeTest : public ::testing::Test {
protected:
    // The lambda captures this, so it must not stay installed beyond the fixture; the teller
    // returned here is kept for TearDown. A null pointer is recorded as "?", the mark for a thrown
    // value that is no std::exception.
    void SetUp() override
    {
        m_outerTeller = CommandEdge::setTeller([this](const std::exception *failure) {
            told << (failure ? QString::fromUtf8(failure->what()) : QStringLiteral("?"));
        });
        m_toldBefore = CommandEdge::failuresTold();
    }
    void TearDown() override { CommandEdge::setTeller(m_outerTeller); }
    // The counter runs on from test to test within the process, so its absolute value says nothing
    // about the current one.
    quint64 toldSinceStart() const { return CommandEdge::failuresTold() - m_toldBefore; }

    QStringList told;

private:
    CommandEdge::Teller m_outerTeller;
    quint64 m_toldBefore = 0;
};

TEST_F(CommandEdgeTest, ASlotTakesTheSignalsFirstArgumentsAsManyAsItWants)
{
    Emitter emitter;
    Receiver receiver;
    // One emission of changed(7, "x") serves slots with zero, one and two parameters: they log
    // "none", "7" and "7x". The two lambdas cover the forms with and without a receiver object.
    connectCommand(&emitter, &Emitter::changed, &receiver, &Receiver::none);
    connectCommand(&emitter, &Emitter::changed, &receiver, &Receiver::number);
    connectCommand(&emitter, &Emitter::changed, &receiver, &Receiver::both);
    connectCommand(&emitter, &Emitter::changed, &receiver, [&](int number) { receiver.calls << "lambda" + QString::number(number); });
    connectCommand(&emitter, &Emitter::changed, [&](int, const QString &text) { receiver.calls << "free" + text; });

    emit emitter.changed(7, "x");

    EXPECT_EQ(receiver.calls, QStringList({"none", "7", "7x", "lambda7", "freex"}));
    EXPECT_EQ(toldSinceStart(), 0u);
}

TEST_F(CommandEdgeTest, AFailingSlotIsToldOnceAndTheEmitterGoesOn)
{
    Emitter emitter;
    Receiver receiver;
    connectCommand(&emitter, &Emitter::plain, &receiver, &Receiver::failing);

    // The exception must end inside the connection: if it left the emission, "after" would never
    // be logged and the test itself would fail.
    emit emitter.plain();
    receiver.calls << "after";

    EXPECT_EQ(told, QStringList({"Kein Zugriff"}));
    EXPECT_EQ(toldSinceStart(), 1u);
    EXPECT_EQ(receiver.calls, QStringList({"after"}));
}

TEST_F(CommandEdgeTest, TheCommandSlotsAfterAFailedOneDoNotRunInThatEmissionButInTheNext)
{
    Emitter emitter;
    Receiver receiver;
    bool fail = true;
    connectCommand(&emitter, &Emitter::plain, &receiver, [&] { receiver.calls << "first"; });
    connectCommand(&emitter, &Emitter::plain, &receiver, [&] {
        receiver.calls << "second";
        if (fail)
            throw std::runtime_error("Keine Antwort");
    });
    connectCommand(&emitter, &Emitter::plain, &receiver, [&] { receiver.calls << "third"; });
    // Not a command: widget logic that runs whatever the command did.
    QObject::connect(&emitter, &Emitter::plain, &receiver, [&] { receiver.calls << "plain"; });

    // "second" is logged before its slot throws, so it appears in the list while "third" does not.
    // The slot joined by plain QObject::connect is outside the rule and still runs.
    emit emitter.plain();
    EXPECT_EQ(receiver.calls, QStringList({"first", "second", "plain"}));
    EXPECT_EQ(toldSinceStart(), 1u);

    // The skip belongs to the emission that failed, not to the connection. Nothing throws this
    // time, so the four slots run and the told count stays at 1.
    receiver.calls.clear();
    fail = false;
    emit emitter.plain();
    EXPECT_EQ(receiver.calls, QStringList({"first", "second", "third", "plain"}));
    EXPECT_EQ(toldSinceStart(), 1u);
}

TEST_F(CommandEdgeTest, AClickWhoseFirstHandlerFailsRunsNoFurtherHandlerAndTheNextClickRunsThemAll)
{
    QPushButton button("Speichern");
    button.show();
    QStringList handled;
    bool fail = true;
    connectCommand(&button, &QPushButton::clicked, &button, [&] {
        handled << "save";
        if (fail)
            throw std::runtime_error("Zeitraum schon belegt");
    });
    connectCommand(&button, &QPushButton::clicked, &button, [&] { handled << "close"; });

    // Stands for a save button that also closes: when saving throws, the close handler must not
    // run, or the input would be lost.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(handled, QStringList({"save"}));
    EXPECT_EQ(told, QStringList({"Zeitraum schon belegt"}));

    fail = false;
    QTest::mouseClick(&button, Qt::LeftButton);
    // The list is not cleared between the clicks, so it holds "save" from the failed click,
    // followed by "save" and "close" from the second.
    EXPECT_EQ(handled, QStringList({"save", "save", "close"}));
    EXPECT_EQ(toldSinceStart(), 1u);
}

TEST_F(CommandEdgeTest, ASlotOfAnOtherSignalWithTheSameSenderStillRunsAfterAFailure)
{
    Emitter emitter;
    Receiver receiver;
    connectCommand(&emitter, &Emitter::plain, &receiver, &Receiver::failing);
    connectCommand(&emitter, &Emitter::changed, &receiver, &Receiver::number);

    emit emitter.plain();
    // The skip is tied to the signal as well as the sender, so the failure in plain holds back
    // nothing that is connected to changed.
    emit emitter.changed(3, {});

    EXPECT_EQ(receiver.calls, QStringList({"3"}));
}

TEST_F(CommandEdgeTest, AFailureInANestedEdgeIsToldThereOnceAndTheOuterCommandGoesOn)
{
    Emitter emitter;
    Receiver receiver;
    connectCommand(&emitter, &Emitter::plain, &receiver, &Receiver::failing);

    // The inner connection catches and tells the failure, so the outer body sees a normal return
    // from emit and run reports true. If the outer edge told it again, the list would hold the
    // text twice.
    const bool ranThrough = CommandEdge::run([&] {
        emit emitter.plain();
        receiver.calls << "outer goes on";
    });

    EXPECT_TRUE(ranThrough);
    EXPECT_EQ(receiver.calls, QStringList({"outer goes on"}));
    EXPECT_EQ(told, QStringList({"Kein Zugriff"}));
}

TEST_F(CommandEdgeTest, AFailureThatIsNoStdExceptionIsToldWithoutAText)
{
    Emitter emitter;
    // An int has no what(), so the teller is handed a null pointer; the failure still counts as
    // one.
    connectCommand(&emitter, &Emitter::plain, [] { throw 42; });

    emit emitter.plain();

    EXPECT_EQ(told, QStringList({"?"}));
    EXPECT_EQ(toldSinceStart(), 1u);
}

TEST_F(CommandEdgeTest, TimerStepsAndQueuedCallsAreEdgesOfTheirOwn)
{
    Receiver receiver;
    // Two of the four deferred calls throw. Each is an edge for itself, so neither failure may
    // keep the other calls from running.
    singleShotCommand(0, &receiver, &Receiver::failing);
    singleShotCommand(0, &receiver, [&] { receiver.calls << "timer"; });
    invokeCommand(&receiver, [] { throw std::runtime_error("Verbindung verloren"); }, Qt::QueuedConnection);
    invokeCommand(&receiver, &Receiver::none, Qt::QueuedConnection);

    const QDeadlineTimer deadline(5000);
    // Deferred calls need a running event loop, which qWait provides. The loop ends once two
    // failures and two calls are in, or after five seconds, so a lost call shows as a failed
    // expectation and not as a hang.
    while ((toldSinceStart() < 2 || receiver.calls.size() < 2) && !deadline.hasExpired())
        QTest::qWait(10);

    // The test does not depend on the order in which timers and queued calls arrive, so both lists
    // are sorted before they are compared.
    told.sort();
    receiver.calls.sort();
    EXPECT_EQ(told, QStringList({"Kein Zugriff", "Verbindung verloren"}));
    EXPECT_EQ(receiver.calls, QStringList({"none", "timer"}));
}

TEST_F(CommandEdgeTest, AnEventHandlerThatFailsHasTakenItsEvent)
{
    // Here taken is the expected result of runHandler and told the expected rise of the failure
    // counter. A throwing handler gives true and a rise of 1: its event counts as used up, so it
    // is not passed on as if nobody had handled it.
    const struct {
        const char *name;
        std::function<bool()> handler;
        bool taken;
        quint64 told;
    } cases[] = {
        {"takes it", [] { return true; }, true, 0},
        {"leaves it", [] { return false; }, false, 0},
        {"fails", []() -> bool { throw std::runtime_error("Kein Zugriff"); }, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const quint64 before = CommandEdge::failuresTold();
        EXPECT_EQ(CommandEdge::runHandler(c.handler), c.taken);
        EXPECT_EQ(CommandEdge::failuresTold() - before, c.told);
    }
}

TEST_F(CommandEdgeTest, ADeliveryAtTheEdgeIsHandledOnlyWhenItRanThroughAndSaidSo)
{
    EXPECT_TRUE(CommandEdge::deliver([] { return true; }));
    EXPECT_FALSE(CommandEdge::deliver([] { return false; }));
    // A throw gives false here, whereas runHandler gives true for the same case; the two must not
    // be swapped for one another.
    EXPECT_FALSE(CommandEdge::deliver([]() -> bool { throw std::runtime_error("Keine Antwort"); }));
    EXPECT_EQ(told, QStringList({"Keine Antwort"}));
}

// A widget whose event handler lets its failure leave it, as no handler of the program may.
class LeakingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("Durchgereicht"); }
};

TEST_F(CommandEdgeTest, AFailureThatReachesTheLastResortIsACrossingToldToTheWitness)
{
    QStringList witnessed;
    // The witness writes to a local list by reference, so the former witness is put back before
    // the expectations and before that list goes out of scope.
    const CommandEdge::CrossingWitness testsWitness =
        CommandEdge::setCrossingWitness([&](const std::exception *failure) { witnessed << failure->what(); });
    const quint64 crossingsBefore = CommandEdge::crossings();
    LeakingWidget widget;

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent calls the widget's handler directly, so the exception passes out of it into
    // deliverAtLastResort. That yields false, raises the crossing counter by one, and hands the
    // same failure to both the witness and the teller.
    const bool handled =
        CommandEdge::deliverAtLastResort([&] { return QApplication::sendEvent(&widget, &press); });
    const quint64 crossed = CommandEdge::crossings() - crossingsBefore;
    CommandEdge::setCrossingWitness(testsWitness);

    EXPECT_FALSE(handled);
    EXPECT_EQ(crossed, 1u);
    EXPECT_EQ(witnessed, QStringList({"Durchgereicht"}));
    EXPECT_EQ(told, QStringList({"Durchgereicht"}));
}

} // namespace

#include "CommandEdge_test.moc"
