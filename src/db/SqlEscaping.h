#pragma once

#include <QString>

class StatementWriter;

// How a text is made safe between single quotes of a statement.
enum class EscapeRule {
    // Every single quote doubled.
    DoubledQuotes,
    // A backslash before every backslash, semicolon and double quote; every single quote doubled.
    BackslashesAndDoubledQuotes,
};

namespace SqlEscaping {

QString escape(const QString &value, EscapeRule rule);
void putEscaped(StatementWriter &text, QStringView value, EscapeRule rule);

// The escape character of the LIKE patterns made from typed text; no engine treats it specially
// in a literal.
inline constexpr char16_t LikeEscape = u'!';

// The value as the part of a LIKE pattern that matches it literally: "%", "_" and LikeEscape
// are preceded by LikeEscape, then the text is escaped for the literal. The condition names
// the escape character (" ESCAPE '!'"), which also ends MariaDB's use of the backslash there.
QString likeLiteral(const QString &value, EscapeRule rule);

// Whether the value is already in the form escape() produces, so that it cannot end the literal
// it is put in and unescapes to exactly one text.
bool isEscaped(const QString &value, EscapeRule rule);

} // namespace SqlEscaping
