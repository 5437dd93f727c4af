#include "db/KxSqlNoAnswer.h"

namespace {

QString userTextOf(const KxSqlError &cause)
{
    if (cause.kind() == SqlFailureKind::Busy)
        return QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben. Bitte versuchen "
                              "Sie es erneut, sobald er damit fertig ist.");
    if (cause.kind() == SqlFailureKind::Conflict)
        return QStringLiteral("Die Daten wurden gerade an einem anderen Arbeitsplatz geändert. Bitte versuchen Sie es "
                              "erneut.");
    return QStringLiteral("Die Datenbank hat nicht geantwortet: ") + cause.message().trimmed() +
           QStringLiteral(" Bitte versuchen Sie es erneut.");
}

} // namespace

KxSqlNoAnswer::KxSqlNoAnswer(const KxSqlError &cause)
    : KxSqlError(cause.message(), cause.kind()), m_userText(userTextOf(cause)), m_userUtf8(m_userText.toUtf8())
{
}
