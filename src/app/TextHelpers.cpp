/*
 * Offers small text functions that keep no state and return new texts or lists, leaving their
 * arguments unchanged. The two splitters treat empty pieces alike but differ in their separator,
 * and only SplitByString() knows a limit.
 */
#include "app/TextHelpers.h"

namespace {
const QString DefaultAllowedChars =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-");
} // namespace

QString FilterChars(const QString &text, const QString &allowed)
{
    // An empty set therefore cannot be used to remove everything.
    const QString &allowedSet = allowed.isEmpty() ? DefaultAllowedChars : allowed;
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (allowedSet.contains(c))
            kept += c;
    }
    return kept;
}

QString ReplaceChar(const QString &text, QChar from, QChar to)
{
    QString result = text;
    return result.replace(from, to);
}

QString ReplaceCharByString(const QString &text, QChar from, const QString &replacement)
{
    QString result;
    result.reserve(text.size());
    // Walks the original text only, so replacing "a" by "aa" in "aba" gives "aabaa" and ends.
    for (QChar c : text) {
        if (c == from)
            result += replacement;
        else
            result += c;
    }
    return result;
}

QStringList SplitByChar(QChar separator, const QString &text)
{
    QStringList pieces;
    QString piece;
    for (QChar c : text) {
        if (c.isNull())
            break;
        if (c == separator) {
            pieces.append(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // Text left after the last separator, or before a NUL, is added here; an empty text gives an
    // empty list.
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces;
}

QStringList SplitByString(const QString &separator, const QString &text, int limit)
{
    // An empty separator occurs everywhere and would never shorten the rest.
    if (separator.isEmpty())
        return text.isEmpty() ? QStringList() : QStringList{text};

    QStringList pieces;
    QString rest = text;
    bool limitReached = false;
    for (int count = 0; !limitReached; ++count) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0)
            break;
        pieces.append(rest.left(at));
        rest = rest.mid(at + separator.size());
        // count is the number of pieces before this one, so with the limit 1 the first cut already
        // ends the loop. The rest is then added even when empty: "a|" gives a and "".
        if (limit > 0 && count >= limit - 1) {
            limitReached = true;
            pieces.append(rest);
        }
    }
    // Skipped once the limit was reached, as the rest is already in the list.
    if (!limitReached && !rest.isEmpty())
        pieces.append(rest);
    return pieces;
}

qsizetype indexOfIgnoringCase(const QStringList &list, const QString &text)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ExtractAfterLastSlash(const QString &text)
{
    // Without a slash lastIndexOf() gives -1, so the copy starts at 0; a text ending in a slash
    // gives "".
    return text.mid(text.lastIndexOf(u'/') + 1);
}
