#include "db/SecretRedaction.h"

#include <QRegularExpression>

namespace {

// "IDENTIFIED [WITH|VIA plugin] BY|AS|USING [PASSWORD]" or "PASSWORD", then "=" or "(" if any.
const char16_t *const PasswordClause =
    uR"((\b(?:IDENTIFIED(?:\s+(?:WITH|VIA)\s+\w+)?\s+(?:BY|AS|USING)(?:\s+PASSWORD)?|PASSWORD)\s*(?:=\s*)?(?:\(\s*)?))";
// A quoted literal with doubled or backslashed quotes inside; an unterminated one runs to the end.
const char16_t *const Literal = uR"(('(?:[^'\\]|\\.|'')*(?:'|$)|"(?:[^"\\]|\\.|"")*(?:"|$)))";

} // namespace

QString withoutSecrets(const QString &statement)
{
    static const QRegularExpression secret(QString::fromUtf16(PasswordClause) + QString::fromUtf16(Literal),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    if (!statement.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) &&
        !statement.contains(QStringLiteral("IDENTIFIED"), Qt::CaseInsensitive))
        return statement;
    QString redacted = statement;
    redacted.replace(secret, QStringLiteral("\\1'***'"));
    return redacted;
}
