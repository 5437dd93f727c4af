/*
 * Joins two random blocks and a time into one id.
 */
#include "app/UniqueId.h"

#include <QRandomGenerator>

namespace {

constexpr uint32_t BlockModulus = 2147483647;

// Pads with zeros but never cuts: 255 with 8 digits gives "000000FF", while a longer value keeps
// all its digits.
QString hexBlock(uint64_t value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

} // namespace

QString makeUniqueId(int64_t civilSeconds)
{
    QRandomGenerator &generator = *QRandomGenerator::global();
    const uint32_t first = generator.generate() % BlockModulus;
    const uint32_t second = generator.generate() % BlockModulus;
    return hexBlock(second, 8) + hexBlock(first, 8) + u':' + hexBlock(static_cast<uint64_t>(civilSeconds), 10);
}
