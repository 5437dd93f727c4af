#include "db/ServerAnswerLimit.h"

#include <algorithm>

namespace {

std::chrono::seconds limitSetting = ServerAnswerLimit::Standard;
// A session waits for its answers in the thread that runs its statements, where its watchdog reads
// this when a wait begins: the long work of a build beside the user's work lifts the limit of the
// build's own answers, not of the user's.
thread_local int longWorks = 0;

} // namespace

std::chrono::seconds ServerAnswerLimit::current()
{
    return limitSetting;
}

void ServerAnswerLimit::set(std::chrono::seconds limit)
{
    limitSetting = limit;
}

std::chrono::milliseconds ServerAnswerLimit::forAnswerNow(std::chrono::milliseconds standard)
{
    if (longWorks == 0)
        return standard;
    return std::max(standard, std::chrono::milliseconds(LongWorkStandard));
}

ServerAnswerLimit::LongWork::LongWork()
{
    ++longWorks;
}

ServerAnswerLimit::LongWork::~LongWork()
{
    --longWorks;
}
