#include "db/SecretRedaction.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// "IDENTIFIED [WITH|VIA plugin] BY|AS|USING [PASSWORD]" or "PASSWORD", then "=" or "(" if any.
const char16_t *const PasswordClause =
    uR"((\b(?:IDENTIFIED(?:\s+(?:WITH|VIA)\s+\w+)?\s+(?:BY|AS|USING)(?:\s+PASSWORD)?|PASSWORD)\s*(?:=\s*)?(?:\(\s*)?))";
// A quoted literal with doubled or backslashed quotes inside; an unterminated one runs to the end.
const char16_t *const Literal = uR"(('(?:[^'\\]|\\.|'')*(?:'|$)|"(?:[^"\\]|\\.|"")*(?:"|$)))";

const QString Blank = QStringLiteral("***");
// A piece of the statement this long that starts inside a password and stands in a message is
// taken as quoted from there; a shorter one is as likely to be any other text.
constexpr qsizetype MinQuotedPiece = 4;

const QRegularExpression &secretPattern()
{
    static const QRegularExpression secret(QString::fromUtf16(PasswordClause) + QString::fromUtf16(Literal),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    return secret;
}

// MariaDB's syntax error quotes the statement from the failing point, cut after 80 characters:
// "… near '<excerpt>' at line 1". The excerpt runs to the last "' at line".
const QRegularExpression &serverExcerptPattern()
{
    static const QRegularExpression excerpt(QStringLiteral("(\\bnear ').*(' at line \\d+)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return excerpt;
}

// Whether the text holds the lower-case ASCII word in any case of its letters.
bool containsAsciiCaseless(QStringView text, QLatin1StringView word)
{
    for (qsizetype start = 0; start + word.size() <= text.size(); ++start) {
        qsizetype matched = 0;
        while (matched < word.size() && (text[start + matched].unicode() | 0x20) == word[matched].unicode())
            ++matched;
        if (matched == word.size())
            return true;
    }
    return false;
}

// Nearly every traced statement holds no password, so the clause is looked for only where its
// keyword's letters stand. "WORD" of "PASSWORD" and "DENT" of "IDENTIFIED" have no other
// spelling in a case-insensitive match than their ASCII letters (unlike the "S" of the long s),
// so a statement without either holds no clause.
bool mayHoldSecrets(const QString &statement)
{
    return containsAsciiCaseless(statement, QLatin1StringView("word")) ||
           containsAsciiCaseless(statement, QLatin1StringView("dent"));
}

// The passwords of the statement, the texts between the quotes of their literals: [start, end).
QList<std::pair<qsizetype, qsizetype>> secretSpans(const QString &statement)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    QRegularExpressionMatchIterator matches = secretPattern().globalMatch(statement);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString literal = match.captured(2);
        const bool closed = literal.size() >= 2 && literal.back() == literal.front();
        spans.append({match.capturedStart(2) + 1, match.capturedEnd(2) - (closed ? 1 : 0)});
    }
    return spans;
}

// The length of the longest piece of the statement from the position that the message holds.
qsizetype quotedLength(const QString &message, const QString &statement, qsizetype position)
{
    qsizetype length = 0;
    while (position + length < statement.size() && message.contains(QStringView(statement).mid(position, length + 1)))
        ++length;
    return length;
}

// Blanks the piece of the password [start, end) that the message quotes from a point inside it.
void blankQuotedPieces(QString &message, const QString &statement, qsizetype start, qsizetype end)
{
    for (qsizetype position = start; position < end; ++position) {
        const qsizetype length = quotedLength(message, statement, position);
        if (length < MinQuotedPiece)
            continue;
        const qsizetype inPassword = std::min(length, end - position);
        message.replace(message.indexOf(QStringView(statement).mid(position, length)), inPassword, Blank);
        position += inPassword - 1;
    }
}

} // namespace

QString withoutSecrets(const QString &statement)
{
    if (!mayHoldSecrets(statement))
        return statement;
    QString redacted = statement;
    redacted.replace(secretPattern(), QStringLiteral("\\1'***'"));
    return redacted;
}

QString withoutSecrets(const QString &message, const QString &statement)
{
    if (!mayHoldSecrets(statement))
        return message;
    const QList<std::pair<qsizetype, qsizetype>> spans = secretSpans(statement);
    QString redacted = message;
    // The excerpt may be cut anywhere inside a password, leaving pieces too short to be recognised.
    if (!spans.isEmpty())
        redacted.replace(serverExcerptPattern(), QStringLiteral("\\1***\\2"));
    for (const auto &[start, end] : spans) {
        if (start < end)
            redacted.replace(statement.mid(start, end - start), Blank);
        blankQuotedPieces(redacted, statement, start, end);
    }
    return redacted;
}
