#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

// The Blowfish block cipher: 64-bit blocks, 16 rounds.
class BlowfishKeySchedule {
public:
    // The published key schedule over the key bytes, taken cyclically, with one difference kept
    // for the passwords already stored: each byte is sign-extended as it enters its word, so a
    // byte of 0x80 or more sets every higher bit of the word built so far. Keys of ASCII
    // characters give the published schedule.
    explicit BlowfishKeySchedule(QByteArrayView key);

    void encryptBlock(uint32_t &left, uint32_t &right) const;
    void decryptBlock(uint32_t &left, uint32_t &right) const;

private:
    uint32_t feistel(uint32_t half) const;

    std::array<uint32_t, 18> m_p;
    std::array<std::array<uint32_t, 256>, 4> m_s;
};

// Byte strings in electronic code book, without chaining. Of each 8 bytes, bytes 0 to 3 form the
// left and bytes 4 to 7 the right word, each read little-endian: under the key of 8 zero bytes
// the zero block gives 45 97 F9 4E 78 DD 98 61.

// A last part of 1 to 7 bytes is filled up with zero bytes, so the cipher is the input's length
// rounded up to a multiple of 8. Nothing when the key is empty.
std::optional<QByteArray> BlowfishEncrypt(QByteArrayView input, QByteArrayView key);

// Nothing when the key is empty or the length is not a multiple of 8.
std::optional<QByteArray> BlowfishDecrypt(QByteArrayView input, QByteArrayView key);
