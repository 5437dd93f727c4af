/*
 * Cuts a text at its line breaks, trying CRLF first so it counts once.
 */
#include "platform/TextLines.h"

#include <QRegularExpression>

QStringList textLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
