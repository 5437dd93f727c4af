/*
 * Splits a message into lines and searches them for the status mark with one exact code behind it.
 */
#include "main/FirebirdDeadlock.h"

#include <QRegularExpression>

namespace {
const QString StatusCodeMark = QStringLiteral("ISC ERROR CODE:");
const QString DeadlockCode = QStringLiteral("335544336");
} // namespace

bool isFirebirdDeadlock(const QString &message)
{
    // A "\r" left at a line's end would defeat the exact comparison below.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : message.split(lineEnd)) {
        const qsizetype mark = line.indexOf(StatusCodeMark);
        if (mark >= 0 && line.mid(mark + StatusCodeMark.size()) == DeadlockCode)
            return true;
    }
    return false;
}
