#pragma once

#include "platform/DialogService.h"

#include <QList>

// While it lives, the messages the program would show are held instead of shown: a command that
// must not keep a transaction open across a dialog shows them once its work is committed. Every
// request is answered as if its dialog had been closed, so only notices belong in such a stretch;
// a request for input is answered as cancelled and not shown later.
class HeldMessages : public DialogService {
public:
    // Takes the place of the installed service.
    HeldMessages();
    // Puts the service back; messages not shown by then are dropped.
    ~HeldMessages() override;
    HeldMessages(const HeldMessages &) = delete;
    HeldMessages &operator=(const HeldMessages &) = delete;

    // Puts the service back and has it show the held messages in their order.
    void show();

    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override;
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override;
    void simpleDiag(const QString &comment, const QString &text) override;
    int messageBox(MessageKind kind, const QString &text, int buttons) override;
    int captionedMessageBox(MessageKind kind, const QString &caption, const QString &text, int buttons) override;
    bool holdsRequests() const override { return true; }

private:
    void restore();

    DialogService &m_previous;
    QList<DialogRequest> m_held;
    bool m_installed = true;
};
