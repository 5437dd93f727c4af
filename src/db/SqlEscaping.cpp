#include "db/SqlEscaping.h"

namespace {

bool needsBackslash(QChar c, EscapeRule rule)
{
    return rule == EscapeRule::BackslashesAndDoubledQuotes && (c == u'\\' || c == u';' || c == u'"');
}

} // namespace

namespace SqlEscaping {

QString escape(const QString &value, EscapeRule rule)
{
    QString escaped;
    appendEscaped(escaped, value, rule);
    return escaped;
}

void appendEscaped(QString &text, const QString &value, EscapeRule rule)
{
    text.reserve(text.size() + value.size() + 8);
    for (const QChar c : value) {
        if (needsBackslash(c, rule))
            text += u'\\';
        else if (c == u'\'')
            text += u'\'';
        text += c;
    }
}

bool isEscaped(const QString &value, EscapeRule rule)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool last = i + 1 == value.size();
        if (c == u'\'') {
            if (last || value[i + 1] != u'\'')
                return false;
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
