#pragma once

#include "platform/DialogService.h"

// Shows the program's own message and input dialogs; the information box and the standard
// dialogs stay the platform's. The program installs it at start.
class KxDialogService : public StandardDialogService {
public:
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override;
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override;
    QString checkedInput(const QString &title, const QString &header, const QString &comment, const QString &preset,
                         const InputCheck &check) override;
};
