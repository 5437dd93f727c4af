/*
 * Encrypts and decrypts byte strings with Blowfish, each 8-byte block on its own. Both directions
 * first build a key schedule from the key, then run the block operation in place over a copy of
 * the input. Encryption and decryption use the same schedule and differ only in the order in which
 * they take the entries of m_p. The schedule is built with the cipher itself, so encryptBlock
 * already runs while the tables are still being filled.
 */
#include "app/Blowfish.h"

#include "app/BlowfishTables.h"

#include <QtEndian>
#include <algorithm>
#include <utility>

namespace {

constexpr int Rounds = 16;
constexpr qsizetype BlockSize = 8;

// A byte of 0x41 stays 0x00000041, while 0x80 becomes 0xFFFFFF80. The step through int8_t gives
// the same result whether char is signed or not.
uint32_t signExtended(char byte)
{
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte)));
}

// Runs the cipher over every block of the buffer, in place; its size is a multiple of 8.
template <typename BlockOperation>
void forEachBlock(QByteArray &buffer, BlockOperation operation)
{
    for (qsizetype offset = 0; offset < buffer.size(); offset += BlockSize) {
        char *block = buffer.data() + offset;
        uint32_t left = qFromLittleEndian<quint32>(block);
        uint32_t right = qFromLittleEndian<quint32>(block + 4);
        operation(left, right);
        qToLittleEndian<quint32>(left, block);
        qToLittleEndian<quint32>(right, block + 4);
    }
}

} // namespace

BlowfishKeySchedule::BlowfishKeySchedule(QByteArrayView key)
    : m_p(BlowfishInitialP)
    , m_s(BlowfishInitialS)
{
    // The key position runs on across the words: a key of 3 bytes a, b, c gives a b c a, then b c
    // a b. The key must not be empty, since its size is the divisor; both callers check that
    // first.
    qsizetype next = 0;
    for (uint32_t &entry : m_p) {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word = (word << 8) | signExtended(key[next]);
            next = (next + 1) % key.size();
        }
        entry ^= word;
    }

    // The pair is carried from one encryption to the next, through m_p and on into the boxes. Each
    // call already uses the entries replaced before it, so the order of filling is part of the
    // result.
    uint32_t left = 0;
    uint32_t right = 0;
    auto fillPairs = [&](auto &entries) {
        for (size_t i = 0; i < entries.size(); i += 2) {
            encryptBlock(left, right);
            entries[i] = left;
            entries[i + 1] = right;
        }
    };
    fillPairs(m_p);
    for (auto &box : m_s)
        fillPairs(box);
}

uint32_t BlowfishKeySchedule::feistel(uint32_t half) const
{
    // The sums wrap modulo 2^32, and additions and XOR must keep this grouping.
    return ((m_s[0][half >> 24] + m_s[1][(half >> 16) & 0xFF]) ^ m_s[2][(half >> 8) & 0xFF]) + m_s[3][half & 0xFF];
}

void BlowfishKeySchedule::encryptBlock(uint32_t &left, uint32_t &right) const
{
    for (int round = 0; round < Rounds; ++round) {
        left ^= m_p[round];
        right ^= feistel(left);
        std::swap(left, right);
    }
    // Takes back the swap of the last round before the two remaining entries are applied.
    std::swap(left, right);
    right ^= m_p[Rounds];
    left ^= m_p[Rounds + 1];
}

void BlowfishKeySchedule::decryptBlock(uint32_t &left, uint32_t &right) const
{
    // Takes entries 17 down to 2 here and then 1 and 0, the reverse of encryptBlock.
    for (int round = Rounds + 1; round > 1; --round) {
        left ^= m_p[round];
        right ^= feistel(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_p[1];
    left ^= m_p[0];
}

std::optional<QByteArray> BlowfishEncrypt(QByteArrayView input, QByteArrayView key)
{
    if (key.isEmpty())
        return std::nullopt;
    const BlowfishKeySchedule schedule(key);
    // 9 bytes give (9 + 7) / 8 * 8 = 16, 8 bytes stay 8, and empty input gives an empty result.
    QByteArray buffer((input.size() + BlockSize - 1) / BlockSize * BlockSize, '\0');
    std::copy(input.begin(), input.end(), buffer.begin());
    forEachBlock(buffer, [&](uint32_t &left, uint32_t &right) { schedule.encryptBlock(left, right); });
    return buffer;
}

std::optional<QByteArray> BlowfishDecrypt(QByteArrayView input, QByteArrayView key)
{
    if (key.isEmpty() || input.size() % BlockSize != 0)
        return std::nullopt;
    const BlowfishKeySchedule schedule(key);
    QByteArray buffer(input.data(), input.size());
    forEachBlock(buffer, [&](uint32_t &left, uint32_t &right) { schedule.decryptBlock(left, right); });
    return buffer;
}
