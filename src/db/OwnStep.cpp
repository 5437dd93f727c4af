/*
 * Runs a step under short database waits, through the installed runner or a plain catch, and
 * reports whether it reached its end.
 */
#include "db/OwnStep.h"

#include "db/DatabaseWait.h"
#include "db/KxSqlNoAnswer.h"

#include <utility>

namespace {

OwnStep::Runner &installedRunner()
{
    static OwnStep::Runner runner;
    return runner;
}

} // namespace

namespace OwnStep {

Runner setRunner(Runner runner)
{
    return std::exchange(installedRunner(), std::move(runner));
}

bool run(const Step &step)
{
    const DatabaseWait::ShortWait shortWait;
    bool ranThrough = false;
    // The flag is set after the step returns, so a runner that swallows an outage still yields
    // false.
    const Step counted = [&] {
        step();
        ranThrough = true;
    };
    if (const Runner &runner = installedRunner()) {
        runner(counted);
        return ranThrough;
    }
    try {
        counted();
    } catch (const KxSqlNoAnswer &) {
        // Taken again at the step's next turn.
    }
    return ranThrough;
}

} // namespace OwnStep
