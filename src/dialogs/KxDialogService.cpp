/*
 * Answers each request of the dialog service with a temporary CKxDialogClass that gets the
 * arguments unchanged, so no state is kept between calls.
 */
#include "dialogs/KxDialogService.h"

#include "dialogs/Kxdialogclass.h"

int KxDialogService::showDiag(const QString &title, const QString &header, const QString &comment, const QString &text,
                              int icon, int buttonMask)
{
    return CKxDialogClass().ShowDialog(title, header, comment, text, icon, buttonMask);
}

QString KxDialogService::simpleInput(const QString &title, const QString &header, const QString &comment,
                                     const QString &preset)
{
    // Leaves the check at its empty default, so whatever was typed is accepted.
    return CKxDialogClass().ShowInput(title, header, comment, preset);
}

QString KxDialogService::checkedInput(const QString &title, const QString &header, const QString &comment,
                                      const QString &preset, const InputCheck &check)
{
    return CKxDialogClass().ShowInput(title, header, comment, preset, check);
}
