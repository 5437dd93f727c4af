#include "main/IdlePump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs an event loop, which waits for input between events, until the condition holds or the
// time has passed.
template <typename Condition> bool processUntil(Condition condition, int milliseconds = 1000)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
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
    EXPECT_TRUE(processUntil([&] { return passes >= 6; }));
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
