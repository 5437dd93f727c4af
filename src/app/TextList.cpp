/*
 * Reads a small text file into a list of lines and writes such a list back as UTF-8.
 */
#include "app/TextList.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QSaveFile>

namespace TextList {

std::optional<QStringList> read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = TextCodec::decodeTextFile(file.readAll());
    if (text.isEmpty())
        return QStringList();
    // "a\r\nb\n" splits into "a\r", "b" and ""; the empty last piece goes, then the loop cuts the
    // "\r".
    QStringList lines = text.split(u'\n');
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

bool write(const QString &fileName, const QStringList &lines)
{
    // The old file stays until commit(), which also reports any write that failed before it.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines)
        file.write(line.toUtf8() + '\n');
    return file.commit();
}

} // namespace TextList
