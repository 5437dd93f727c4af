#pragma once

#include <QByteArray>
#include <QString>

// Text inside the program is UTF-8. Files whose format fixes another code page are converted
// here; text files written by older Windows workstations are read as UTF-8 when they are valid
// UTF-8 and as Windows-1252 otherwise.
namespace TextCodec {

QString decodeTextFile(const QByteArray &bytes);

// Conversion to and from a code page that iconv knows ("WINDOWS-1252", "CP850").
// Characters the code page lacks become "?".
QByteArray fromUnicode(const QString &text, const char *codePage);
QString toUnicode(const QByteArray &bytes, const char *codePage);

} // namespace TextCodec
