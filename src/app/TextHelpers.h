#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Filtering, replacing, splitting and finding of texts.

// Keeps, in order, the characters of the text that occur in the allowed set (case-sensitive). An
// empty set stands for the ASCII letters, the digits, "_" and "-".
QString FilterChars(const QString &text, const QString &allowed);

QString ReplaceChar(const QString &text, QChar from, QChar to);
// The replacement may be empty or longer than one character; it is never scanned again.
QString ReplaceCharByString(const QString &text, QChar from, const QString &replacement);

// Every separator ends a piece, also an empty one; a last piece is kept only when it is not empty,
// so "a;;b" gives a, "", b and "a;b;" gives a, b. A NUL character ends the text.
QStringList SplitByChar(QChar separator, const QString &text);

// Splits at every occurrence of the separator. With a limit above 0, the piece that reaches the
// limit takes the unsplit rest: "a|b|c|d" with the limit 2 gives a, b, "c|d". An empty piece
// between two separators stays, a trailing empty piece does not (unless it is the limit's rest).
QStringList SplitByString(const QString &separator, const QString &text, int limit);

// The position of the first entry equal to the text regardless of case; -1 when none is.
qsizetype indexOfIgnoringCase(const QStringList &list, const QString &text);

// The part after the last "/"; the whole text when there is none.
QString ExtractAfterLastSlash(const QString &text);
