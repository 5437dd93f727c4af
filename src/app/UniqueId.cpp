#include "app/UniqueId.h"

namespace {

constexpr uint32_t BlockModulus = 2147483647;

QString hexBlock(uint64_t value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

// A full seed, so that two workstations started at the same moment draw different sequences.
std::mt19937 seededGenerator()
{
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937(seed);
}

} // namespace

UniqueIdGenerator::UniqueIdGenerator() : m_generator(seededGenerator()) {}

QString UniqueIdGenerator::next(int64_t civilSeconds)
{
    const uint32_t first = m_generator() % BlockModulus;
    const uint32_t second = m_generator() % BlockModulus;
    return hexBlock(second, 8) + hexBlock(first, 8) + u':' + hexBlock(static_cast<uint64_t>(civilSeconds), 10);
}
