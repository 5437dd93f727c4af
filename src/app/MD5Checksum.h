#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QIODevice;

// MD5 digests (RFC 1321) as 32 upper-case hexadecimal digits. An object serves one digest.
class CMD5Checksum {
public:
    CMD5Checksum();

    void Update(QByteArrayView bytes);
    QString Final();

    // The digest of the text's UTF-8 bytes.
    static QString MD5OfString(const QString &text);
    // The digest of the stream's whole content, read from its start; nothing when the stream
    // cannot be rewound or read.
    static std::optional<QString> MD5OfStream(QIODevice &stream);

private:
    static constexpr int BlockSize = 64;

    void transform(const uint8_t *block);

    std::array<uint8_t, BlockSize> m_buffer{};
    uint64_t m_bitCount = 0;
    std::array<uint32_t, 4> m_state;
};
