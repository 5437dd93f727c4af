#include "db/SecretRedaction.h"

#include <QRegularExpression>

QString withoutSecrets(const QString &statement)
{
    // A clause that introduces a password, then a quoted literal (doubled or backslashed quotes
    // inside; an unterminated one runs to the end of the text).
    static const QRegularExpression secret(
        QStringLiteral(R"((\b(?:IDENTIFIED(?:\s+(?:WITH|VIA)\s+\w+)?\s+(?:BY|AS|USING)(?:\s+PASSWORD)?|PASSWORD)\s*(?:=\s*)?(?:\(\s*)?))"
                       R"(('(?:[^'\\]|\\.|'')*(?:'|$)|"(?:[^"\\]|\\.|"")*(?:"|$)))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (!statement.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) &&
        !statement.contains(QStringLiteral("IDENTIFIED"), Qt::CaseInsensitive))
        return statement;
    QString redacted = statement;
    redacted.replace(secret, QStringLiteral("\\1'***'"));
    return redacted;
}
