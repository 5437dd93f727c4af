#include "platform/SentenceLines.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The last characters of a line that ends its sentence or introduces what follows.
bool endsSentence(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed.isEmpty() || QStringLiteral(".!?:").contains(trimmed.back());
}

// A line that stands on its own: empty, indented or a list entry.
bool standsAlone(const QString &line)
{
    static const QRegularExpression entry(QStringLiteral(R"(^(\s|[-•*]\s|\d+[.)]\s))"));
    return line.trimmed().isEmpty() || entry.match(line).hasMatch();
}

} // namespace

QString withSentencesJoined(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);
    QString joined = lines.front();
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        if (endsSentence(lines.at(n - 1)) || standsAlone(line)) {
            joined += u'\n' + line;
            continue;
        }
        while (joined.endsWith(u' '))
            joined.chop(1);
        joined += u' ' + line.trimmed();
    }
    return joined;
}
