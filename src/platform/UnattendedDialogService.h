#pragma once

#include "platform/DialogService.h"

#include <cstdio>

// For runs without anybody at the screen (the program started by a script or a test, chosen by
// BRELVO_UNATTENDED=1): every dialog is written to the given stream instead of being shown, and
// answered as if closed by its close box.
class UnattendedDialogService : public DialogService {
public:
    explicit UnattendedDialogService(FILE *stream = stderr) : m_stream(stream) {}

    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override;
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override;
    void simpleDiag(const QString &comment, const QString &text) override;
    int messageBox(MessageKind kind, const QString &text, int buttons) override;

    static bool isRequested();

private:
    void write(const QString &line);

    FILE *m_stream;
};
