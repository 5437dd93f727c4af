#include "db/ServerAnswerLimit.h"

namespace {

std::chrono::seconds limitSetting = ServerAnswerLimit::Standard;

} // namespace

std::chrono::seconds ServerAnswerLimit::current()
{
    return limitSetting;
}

void ServerAnswerLimit::set(std::chrono::seconds limit)
{
    limitSetting = limit;
}
