#include "main/IdlePump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Lets the event loop wait for input between events, as the program's loop does, until the
// condition holds or the time has passed; a timer wakes it now and then.
template <typename Condition>
bool processUntil(Condition condition, int milliseconds = 1000, int wakeMs = 10)
{
    QTimer wake;
    wake.start(wakeMs);
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

TEST(IdlePump, APassThatIsNotDoneIsRepeatedWithoutInput)
{
    int passes = 0;
    int busyPasses = 0;
    IdlePump pump([&](bool &done) {
        ++passes;
        if (busyPasses < 5) {
            ++busyPasses;
            done = false;
        }
    });
    // The loop would sleep for a second between the passes were it not for the pump.
    EXPECT_TRUE(processUntil([&] { return passes >= 6; }, 500, 1000));
    EXPECT_EQ(busyPasses, 5);
}

TEST(IdlePump, APassThatOpensAnEventLoopIsNotEnteredAgain)
{
    int depth = 0;
    int deepest = 0;
    int passes = 0;
    IdlePump pump([&](bool &) {
        ++depth;
        ++passes;
        deepest = std::max(deepest, depth);
        if (passes == 1)
            processUntil([] { return false; }, 100);
        --depth;
    });
    EXPECT_TRUE(processUntil([&] { return passes >= 2; }));
    EXPECT_EQ(deepest, 1);
}

} // namespace
