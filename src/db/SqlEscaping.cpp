/*
 * Turns raw text into the inside of a single-quoted SQL literal and tells whether a text already
 * has that form. escape() and likeLiteral() both end in putEscaped(), which writes into a
 * StatementWriter. Writing and checking share needsBackslash(), so they agree on which characters
 * take a backslash.
 */
#include "db/SqlEscaping.h"

#include "db/StatementWriter.h"

#include <QStringView>

namespace {

bool needsBackslash(QChar c, EscapeRule rule)
{
    // The single quote is absent here, as both rules double it.
    return rule == EscapeRule::BackslashesAndDoubledQuotes && (c == u'\\' || c == u';' || c == u'"');
}

} // namespace

namespace SqlEscaping {

QString escape(const QString &value, EscapeRule rule)
{
    StatementWriter escaped(value.size() + 8);
    putEscaped(escaped, value, rule);
    return escaped.take();
}

void putEscaped(StatementWriter &text, QStringView value, EscapeRule rule)
{
    // Most values hold no quote at all: they are found so by one fast search.
    if (rule == EscapeRule::DoubledQuotes && !value.contains(u'\'')) {
        text.put(value);
        return;
    }
    // Runs of plain characters are copied whole.
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool backslash = needsBackslash(c, rule);
        if (!backslash && c != u'\'')
            continue;
        text.put(value.mid(runStart, i - runStart));
        text.put(backslash ? u'\\' : u'\'');
        // The character itself opens the next run, so it follows the one just put: a'b goes out as
        // a, then ', then 'b.
        runStart = i;
    }
    text.put(value.mid(runStart));
}

QString likeLiteral(const QString &value, EscapeRule rule)
{
    QString pattern;
    pattern.reserve(value.size() + 4);
    for (const QChar c : value) {
        if (c == u'%' || c == u'_' || c == LikeEscape)
            pattern += LikeEscape;
        pattern += c;
    }
    return escape(pattern, rule);
}

bool isEscaped(const QString &value, EscapeRule rule)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool last = i + 1 == value.size();
        if (c == u'\'') {
            if (last || value[i + 1] != u'\'')
                return false;
            // Steps over the pair's second half, which would otherwise be taken for a new, single
            // quote.
            ++i;
        } else if (rule == EscapeRule::BackslashesAndDoubledQuotes && c == u'\\') {
            if (last || !needsBackslash(value[i + 1], rule))
                return false;
            ++i;
        } else if (needsBackslash(c, rule)) {
            return false;
        }
    }
    return true;
}

} // namespace SqlEscaping
