#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

// The standard CRC-32 (ISO-HDLC, as zlib and PKZIP compute it): "123456789" gives CBF43926.
class CCRC32Checksum {
public:
    CCRC32Checksum();

    uint32_t checksum(QByteArrayView bytes) const;
    // The checksum of the text's UTF-8 bytes as 8 upper-case hexadecimal digits.
    QString checksumOfString(const QString &text) const;

private:
    std::array<uint32_t, 256> m_table;
};
