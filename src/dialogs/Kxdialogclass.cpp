/*
 * Holds the functions with which the program tells or asks the user something, and the class that
 * builds the dialogs for them. The free functions give the cancel answer at once when the
 * program's end has been requested, and otherwise pass the call to the installed DialogService.
 * CKxDialogClass is the other end of that path: it fills a TDialogForm, runs it modally and turns
 * its result into the answer.
 */
#include "dialogs/Kxdialogclass.h"

#include "dialogs/DialogIcons.h"
#include "dialogs/Fo_dialogform.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"

#include <QApplication>

namespace {
const QString CancelledInput = QStringLiteral("-1");
}

int ShowDiag(const QString &title, const QString &headerCaption, const QString &headerComment, const QString &text,
             int icon, int mask)
{
    if (ModalRunner::endRequested())
        return ModalRunner::CancelResult;
    return DialogService::instance().showDiag(title, headerCaption, headerComment, text, icon, mask);
}

QString SimpleInput(const QString &title, const QString &headerCaption, const QString &headerComment,
                    const QString &preset)
{
    if (ModalRunner::endRequested())
        return CancelledInput;
    return DialogService::instance().simpleInput(title, headerCaption, headerComment, preset);
}

QString SimpleInput(const QString &title, const QString &headerCaption, const QString &headerComment,
                    const QString &preset, const DialogService::InputCheck &check)
{
    if (ModalRunner::endRequested())
        return CancelledInput;
    return DialogService::instance().checkedInput(title, headerCaption, headerComment, preset, check);
}

void SimpleDiag(const QString &comment, const QString &text)
{
    // There is no answer to give back, so once the end is requested the message is simply dropped.
    if (!ModalRunner::endRequested())
        DialogService::instance().simpleDiag(comment, text);
}

int CKxDialogClass::ShowDialog(const QString &title, const QString &headerCaption, const QString &headerComment,
                               const QString &text, int icon, int mask)
{
    TDialogForm form;
    form.setIcon(icon);
    form.setWindowTitle(title);
    form.setText(text);
    form.setHeader(headerCaption, headerComment);
    form.setButtons(mask);
    return form.showModal();
}

QString CKxDialogClass::ShowInput(const QString &title, const QString &headerCaption, const QString &headerComment,
                                  const QString &preset, const DialogService::InputCheck &check)
{
    TDialogForm form;
    form.setIcon(DialogIcons::Input);
    form.setWindowTitle(title);
    form.setHeader(headerCaption, headerComment);
    form.setButtons(DiagButtons::Uebernehmen | DiagButtons::Abbruch);
    // Comes after setButtons, which gives the focus to the first button; in the reverse order the
    // dialog would open with the caret outside the line.
    form.showInput(preset, check);
    // The end can be requested while the dialog is open, so it is asked for again after the run.
    const int result = form.showModal();
    // Enter and the close box keep the text; only "Abbruch" and the program's end discard it.
    if (result == DiagButtons::Abbruch || ModalRunner::endRequested())
        return CancelledInput;
    return form.inputText();
}

void CKxDialogClass::SimpleDialog(const QString &comment, const QString &text)
{
    const QString title = QApplication::applicationName();
    // Takes the way through the free function, so the end request and the installed service count
    // here too. An application named "App" gets the header caption "App Message".
    ShowDiag(title, title + QStringLiteral(" Message"), comment, text, DialogIcons::Input, DiagButtons::Ok);
}
