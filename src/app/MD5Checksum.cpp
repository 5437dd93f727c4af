/*
 * Computes MD5 digests incrementally. Update counts the bits, gathers bytes in a 64-byte buffer
 * and hands each full block to transform, which folds it into the four state words; Final pads the
 * message through Update itself and turns the state into hexadecimal text. Because Final changes
 * both count and state, an object takes no further data after it. The two static methods run this
 * sequence on an object of their own.
 */
#include "app/MD5Checksum.h"

#include "app/HexText.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// floor(|sin(i + 1)| × 2^32)
constexpr std::array<uint32_t, 64> RoundConstants = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The rotation of each of the four rounds, repeating every four steps.
constexpr int Rotations[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// A multiple of the 64-byte block, so full reads pass straight to transform without being
// buffered. The digest does not depend on it.
constexpr qint64 StreamBlockSize = 1024;

} // namespace

CMD5Checksum::CMD5Checksum()
    : m_state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}
{
}

void CMD5Checksum::transform(const uint8_t *block)
{
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = qFromLittleEndian<quint32>(block + 4 * i);

    // The working copies are added to the old state at the end, which chains each block to all
    // those before it.
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        uint32_t mixed;
        int wordIndex;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d);
            wordIndex = step;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            // The word order differs per round but uses every word once: this round starts with
            // words 1, 6, 11 and 0.
            wordIndex = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            wordIndex = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            wordIndex = (7 * step) % 16;
            break;
        }
        // Unsigned addition wraps modulo 2^32, which the algorithm relies on.
        const uint32_t sum = a + mixed + RoundConstants[step] + words[wordIndex];
        const uint32_t rotated = std::rotl(sum, Rotations[round][step % 4]);
        // The order matters: c must take the old b before b changes.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CMD5Checksum::Update(QByteArrayView bytes)
{
    const auto *input = reinterpret_cast<const uint8_t *>(bytes.data());
    size_t remaining = bytes.size();
    // Taken before the count grows, since the number of bytes waiting in the buffer is derived
    // from it and stored nowhere else.
    size_t buffered = (m_bitCount / 8) % BlockSize;
    m_bitCount += uint64_t(remaining) * 8;

    if (buffered > 0) {
        // With 10 bytes waiting and 100 arriving, 54 complete the block and the other 46 end up at
        // the start of the buffer.
        const size_t taken = std::min(remaining, BlockSize - buffered);
        std::memcpy(m_buffer.data() + buffered, input, taken);
        input += taken;
        remaining -= taken;
        if (buffered + taken < BlockSize)
            return;
        transform(m_buffer.data());
    }
    for (; remaining >= BlockSize; remaining -= BlockSize, input += BlockSize)
        transform(input);
    std::memcpy(m_buffer.data(), input, remaining);
}

QString CMD5Checksum::Final()
{
    // The length must be saved before padding, because Update also counts the padding bytes.
    uint8_t length[8];
    qToLittleEndian<quint64>(m_bitCount, length);

    // One 0x80 byte and zeros up to 56 bytes modulo 64, then the bit count.
    static constexpr uint8_t Padding[BlockSize] = {0x80};
    const size_t buffered = (m_bitCount / 8) % BlockSize;
    // The padding is 1 to 64 bytes long: 3 waiting bytes take 53, while 56 take 64, as the 0x80
    // byte would leave no room for the length. The 8 length bytes then complete the last block.
    const size_t paddingSize = buffered < 56 ? 56 - buffered : 56 + BlockSize - buffered;
    Update(QByteArrayView(Padding, paddingSize));
    Update(QByteArrayView(length, sizeof length));

    uint8_t digest[16];
    qToLittleEndian<quint32>(m_state.data(), m_state.size(), digest);
    return BytesToHex(QByteArrayView(digest, sizeof digest), HexDashes::Without);
}

QString CMD5Checksum::MD5OfString(const QString &text)
{
    CMD5Checksum md5;
    md5.Update(text.toUtf8());
    return md5.Final();
}

std::optional<QString> CMD5Checksum::MD5OfStream(QIODevice &stream)
{
    if (!stream.seek(0))
        return std::nullopt;
    CMD5Checksum md5;
    char block[StreamBlockSize];
    qint64 read = 0;
    // A short read ends the loop, so content of exactly 2048 bytes takes a third read, which
    // returns 0 and adds nothing.
    do {
        read = stream.read(block, StreamBlockSize);
        if (read < 0)
            return std::nullopt;
        md5.Update(QByteArrayView(block, read));
    } while (read == StreamBlockSize);
    return md5.Final();
}
