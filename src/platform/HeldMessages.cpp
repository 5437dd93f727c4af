/*
 * Installs itself as the dialog service on construction, stores each notice as a request and
 * answers at once as if the dialog had been closed. Showing puts the earlier service back and
 * replays the requests in order, while destruction only puts it back. The earlier service is kept
 * by reference, so it has to outlive this object, and nested holders have to end in reverse order.
 */
#include "platform/HeldMessages.h"

#include <utility>

HeldMessages::HeldMessages() : m_previous(DialogService::installed())
{
    DialogService::setInstance(this);
}

HeldMessages::~HeldMessages()
{
    restore();
}

void HeldMessages::restore()
{
    // Works once: the destructor running after show() must not put the earlier service over one
    // installed in the meantime.
    if (!m_installed)
        return;
    DialogService::setInstance(&m_previous);
    m_installed = false;
}

void HeldMessages::show()
{
    // Comes before the replay, since instance() would otherwise pass the requests to this object,
    // which would hold them again.
    restore();
    const QList<DialogRequest> held = std::exchange(m_held, {});
    // Through the way in, as any message: the work windows step aside for it.
    DialogService &shown = DialogService::instance();
    for (const DialogRequest &request : held) {
        switch (request.type) {
        case DialogRequest::Type::ShowDiag:
            shown.showDiag(request.title, request.header, request.comment, request.text, request.icon, request.buttons);
            break;
        case DialogRequest::Type::SimpleDiag:
            shown.simpleDiag(request.comment, request.text);
            break;
        case DialogRequest::Type::MessageBox:
            // The title carries the caption; messageBox() stores it empty, and such a request goes
            // out without one.
            if (request.title.isEmpty())
                shown.messageBox(request.kind, request.text, request.buttons);
            else
                shown.captionedMessageBox(request.kind, request.title, request.text, request.buttons);
            break;
        case DialogRequest::Type::SimpleInput:
            break;
        }
    }
}

int HeldMessages::showDiag(const QString &title, const QString &header, const QString &comment, const QString &text,
                           int icon, int buttonMask)
{
    DialogRequest request;
    request.type = DialogRequest::Type::ShowDiag;
    request.title = title;
    request.header = header;
    request.comment = comment;
    request.text = text;
    request.icon = icon;
    request.buttons = buttonMask;
    m_held << request;
    return ShowDiagClosedResult;
}

QString HeldMessages::simpleInput(const QString &, const QString &, const QString &, const QString &)
{
    return QStringLiteral("-1");
}

void HeldMessages::simpleDiag(const QString &comment, const QString &text)
{
    DialogRequest request;
    request.type = DialogRequest::Type::SimpleDiag;
    request.comment = comment;
    request.text = text;
    m_held << request;
}

int HeldMessages::messageBox(MessageKind kind, const QString &text, int buttons)
{
    return captionedMessageBox(kind, QString(), text, buttons);
}

int HeldMessages::captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons)
{
    DialogRequest request;
    request.type = DialogRequest::Type::MessageBox;
    request.kind = kind;
    request.title = caption;
    request.text = text;
    request.buttons = buttons;
    m_held << request;
    // Ok and Cancel together give the mask 6, answered with Cancel; Ok alone, mask 2, is answered
    // with Ok.
    return closedMessageBoxResult(buttons);
}
