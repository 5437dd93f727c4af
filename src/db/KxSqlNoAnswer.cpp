/*
 * Builds the text a user sees when the database gives no answer: a German sentence chosen by the
 * failure's kind, with the database's own message under it. The constructor hands the cause's
 * message and kind on to the base class and composes the text once, keeping a UTF-8 copy so that
 * what() can return a pointer that stays valid as long as the exception does.
 */
#include "db/KxSqlNoAnswer.h"

#include "db/DatabaseWait.h"

namespace {

// What happened, in the user's words, and what to do about it.
QString sentenceOf(SqlFailureKind kind)
{
    // There is no default branch: each kind returns its own sentence except Refused, which breaks
    // out to the general one at the end. A compiler that warns about unhandled enum values can
    // then point here when a kind is added.
    switch (kind) {
    case SqlFailureKind::Busy:
        // Busy has two sentences, since the advice differs: one has the user watch the status line
        // while the program's own index work runs, the other has them wait for another
        // workstation.
        if (DatabaseWait::ownWorkBeside())
            return QStringLiteral("Der Brelvo legt gerade die Suchindizes der Datenbank an. Bitte versuchen Sie es "
                                  "erneut, sobald die Statuszeile dies nicht mehr meldet.");
        return QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben. Bitte versuchen "
                              "Sie es erneut, sobald er damit fertig ist.");
    case SqlFailureKind::Conflict:
        return QStringLiteral("Die Daten wurden gerade an einem anderen Arbeitsplatz geändert. Bitte versuchen Sie es "
                              "erneut.");
    case SqlFailureKind::ConnectionLost:
        return QStringLiteral("Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen. Bitte "
                              "prüfen Sie das Netzwerk und den Datenbankserver und versuchen Sie es dann erneut.");
    case SqlFailureKind::ServerFull:
        return QStringLiteral("Der Datenbankserver nimmt keine weitere Verbindung an: alle Verbindungen, die er "
                              "zulässt, sind belegt. Bitte versuchen Sie es erneut, sobald andere Programme oder "
                              "Arbeitsplätze ihre Verbindungen beendet haben. Der Administrator des Servers kann die "
                              "Höchstzahl der Verbindungen (max_connections) heraufsetzen.");
    case SqlFailureKind::TooLarge:
        return QStringLiteral(
            "Die Daten sind größer, als der Datenbankserver in einer Anweisung annimmt "
            "(max_allowed_packet); es wurde nichts gespeichert. Bitte kürzen Sie den Text, oder lassen "
            "Sie den Administrator des Servers max_allowed_packet heraufsetzen.");
    case SqlFailureKind::NoRights:
        return QStringLiteral(
            "Der Benutzer, mit dem der Brelvo an der Datenbank angemeldet ist, hat nicht die Rechte "
            "für diese Anweisung; es wurde nichts gespeichert. Der Administrator des Servers kann ihm "
            "die Rechte an der Datenbank geben (GRANT ALL PRIVILEGES ON <Datenbank>.*).");
    case SqlFailureKind::TextNotHeld:
        return QStringLiteral(
            "Ein Text enthält Zeichen, die die Tabelle der Datenbank nicht speichern kann, da sie "
            "einen anderen Zeichensatz als utf8mb4 hat; es wurde nichts gespeichert. Der Administrator "
            "des Servers kann die Tabellen nach utf8mb4 umstellen, wie es der Brelvo beim Start "
            "nennt; bis dahin lassen Sie diese Zeichen bitte weg.");
    case SqlFailureKind::Refused:
        break;
    }
    // A refusal ends the program at the command's edge, as every refusal does.
    return QStringLiteral("Die Datenbank hat die Anweisung abgelehnt.");
}

QString userTextOf(const KxSqlError &cause)
{
    QString text = sentenceOf(cause.kind());
    // The driver's words are English and technical: a detail for whoever looks into it.
    const QString detail = cause.message().simplified();
    // simplified() has folded line breaks and runs of blanks, so the detail stays on one line; a
    // message of nothing but blanks is empty by now and adds no detail.
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + KxSqlNoAnswer::DetailStart + detail;
    return text;
}

} // namespace

// m_userText is declared before m_userUtf8 and is therefore initialised first; with the two
// members swapped, the UTF-8 copy would be taken from a text not yet built.
KxSqlNoAnswer::KxSqlNoAnswer(const KxSqlError &cause)
    : KxSqlError(cause.message(), cause.kind()), m_userText(userTextOf(cause)), m_userUtf8(m_userText.toUtf8())
{
}
