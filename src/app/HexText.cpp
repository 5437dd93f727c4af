/*
 * Converts bytes to hexadecimal text with Qt's toHex and back by parsing one pair at a time.
 */
#include "app/HexText.h"

#include "platform/StrToInt.h"

QString BytesToHex(QByteArrayView bytes, HexDashes dashes)
{
    // For toHex, '\0' means no separator.
    const char separator = dashes == HexDashes::With ? '-' : '\0';
    return QString::fromLatin1(QByteArray(bytes.data(), bytes.size()).toHex(separator).toUpper());
}

QByteArray HexToBytes(const QString &hex, HexDashes dashes)
{
    QByteArray bytes;
    qsizetype position = 0;
    while (position < hex.size()) {
        if (dashes == HexDashes::With && hex[position] == u'-') {
            ++position;
            // A dash at the very end adds no byte: "0A-" gives just 0A.
            if (position == hex.size())
                break;
        }
        const QString pair = hex.mid(position, 2);
        bytes.append(static_cast<char>(SafeStrToInt(QStringLiteral("0x") + pair, 0)));
        position += 2;
    }
    return bytes;
}
