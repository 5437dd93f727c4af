/*
 * Stands in for dialogs by writing each as text to a stream and returning a fixed answer at once,
 * so the caller never waits. Each dialog method builds its line and passes it to write(); the two
 * that offer a choice or an input return the result of a closed dialog.
 */
#include "platform/UnattendedDialogService.h"

#include <QStringList>

int UnattendedDialogService::showDiag(const QString &title, const QString &header, const QString &comment,
                                      const QString &text, int, int)
{
    write(QStringList{title, header, comment, text}.join(QStringLiteral(": ")));
    return ShowDiagClosedResult;
}

QString UnattendedDialogService::simpleInput(const QString &title, const QString &header, const QString &comment,
                                             const QString &)
{
    write(QStringList{title, header, comment}.join(QStringLiteral(": ")));
    // The preset is not returned, so a caller cannot mistake it for confirmed input.
    return QStringLiteral("-1");
}

void UnattendedDialogService::simpleDiag(const QString &, const QString &text)
{
    write(messageKindCaption(MessageKind::Information) + QStringLiteral(": ") + text);
}

int UnattendedDialogService::messageBox(MessageKind kind, const QString &text, int buttons)
{
    write(messageKindCaption(kind) + QStringLiteral(": ") + text);
    return closedMessageBoxResult(buttons);
}

bool UnattendedDialogService::isRequested()
{
    // An unset or non-numeric variable reads as 0 and leaves the service unrequested.
    return qEnvironmentVariableIntValue("BRELVO_UNATTENDED") == 1;
}

void UnattendedDialogService::write(const QString &line)
{
    std::fputs(line.toUtf8().append('\n').constData(), m_stream);
    // Flushed per line, so a buffered stream shows the message even if the program ends abruptly
    // afterwards.
    std::fflush(m_stream);
}
