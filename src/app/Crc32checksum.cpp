#include "app/Crc32checksum.h"

namespace {

constexpr uint32_t Polynomial = 0x04C11DB7;

uint32_t reflected(uint32_t value, int bits)
{
    uint32_t result = 0;
    for (int bit = 0; bit < bits; ++bit) {
        if (value & (1u << bit))
            result |= 1u << (bits - 1 - bit);
    }
    return result;
}

// The table entry for one byte in reflected form: the byte reversed into the top byte, divided
// by the polynomial bit by bit, the remainder reversed.
uint32_t tableEntry(uint32_t byte)
{
    uint32_t remainder = reflected(byte, 8) << 24;
    for (int bit = 0; bit < 8; ++bit)
        remainder = (remainder & 0x80000000u) ? (remainder << 1) ^ Polynomial : remainder << 1;
    return reflected(remainder, 32);
}

} // namespace

CCRC32Checksum::CCRC32Checksum()
{
    for (uint32_t byte = 0; byte < m_table.size(); ++byte)
        m_table[byte] = tableEntry(byte);
}

uint32_t CCRC32Checksum::checksum(QByteArrayView bytes) const
{
    uint32_t crc = 0xFFFFFFFF;
    for (char byte : bytes)
        crc = (crc >> 8) ^ m_table[(crc ^ uint8_t(byte)) & 0xFF];
    return crc ^ 0xFFFFFFFF;
}

QString CCRC32Checksum::checksumOfString(const QString &text) const
{
    return QStringLiteral("%1").arg(checksum(text.toUtf8()), 8, 16, QLatin1Char('0')).toUpper();
}
