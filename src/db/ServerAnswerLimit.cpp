#include "db/ServerAnswerLimit.h"

#include <algorithm>
#include <atomic>

namespace {

std::chrono::seconds limitSetting = ServerAnswerLimit::Standard;
// Sessions wait for their answers in the window's thread; their watchdogs read it when a wait begins.
std::atomic<int> longWorks = 0;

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
    if (longWorks.load() == 0)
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
