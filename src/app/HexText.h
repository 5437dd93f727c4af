#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Bytes as text of hexadecimal pairs and back.

enum class HexDashes {
    Without, // "0A1BFF"
    With,    // "0A-1B-FF"
};

// Two upper-case digits per byte, in order.
QString BytesToHex(QByteArrayView bytes, HexDashes dashes);

// Reads the text in steps of two characters from its start; with dashes, one "-" directly before
// a pair is skipped. A pair that is not hexadecimal gives the byte 0; a last single character
// forms a step of its own ("ABC" gives AB, 0C).
QByteArray HexToBytes(const QString &hex, HexDashes dashes);
