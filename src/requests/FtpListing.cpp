/*
 * Tests the raw bytes of a listing and turns them into text only at the end, so the checks see
 * what the server sent.
 */
#include "requests/FtpListing.h"

#include <QFile>
#include <algorithm>

namespace {

bool isControl(char byte)
{
    // char may be signed; without the cast a UTF-8 byte such as 0xC3 would be negative and count
    // as a control character.
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

} // namespace

bool holdsControlCharacter(const QByteArray &bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), isControl);
}

QList<QByteArray> listingLines(const QByteArray &listing)
{
    QList<QByteArray> lines = listing.split('\n');
    // split() gives at least one piece even for empty input, so last() is valid.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

std::optional<QString> localNameOf(const QByteArray &line)
{
    if (holdsControlCharacter(line))
        return std::nullopt;
    // Without a "/" lastIndexOf() gives -1, and mid(0) keeps the whole line.
    const QByteArray name = line.mid(line.lastIndexOf('/') + 1);
    if (name.isEmpty() || name == "." || name == ".." || name.contains('\\'))
        return std::nullopt;
    return QFile::decodeName(name);
}

QString shownName(const QByteArray &line)
{
    QByteArray shown = line;
    std::replace_if(shown.begin(), shown.end(), isControl, '?');
    return QString::fromUtf8(shown);
}
