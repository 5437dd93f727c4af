#pragma once

#include "platform/DialogService.h"

#include <QString>

// The program's message dialog: window title, header caption and comment, text, icon index
// (0 error, 3 notice, 5 input, 6 question) and button mask (DiagButtons); returns the value of
// the button pressed, 2 for the close box. Once the program has been asked to end it returns 2
// at once.
int ShowDiag(const QString &title, const QString &headerCaption, const QString &headerComment, const QString &text,
             int icon, int mask);
// A line of text to enter: returns the text, or "-1" for "Abbruch" (and once the program has been
// asked to end).
QString SimpleInput(const QString &title, const QString &headerCaption, const QString &headerComment,
                    const QString &preset);
// The same input checking its answer before it closes: a refused answer, told by the check, keeps
// the input open with the typed text.
QString SimpleInput(const QString &title, const QString &headerCaption, const QString &headerComment,
                    const QString &preset, const DialogService::InputCheck &check);
// The platform's information box with the text; the comment is not shown.
void SimpleDiag(const QString &comment, const QString &text);

// Builds and runs one message or input dialog; the installed dialog service calls it.
class CKxDialogClass {
public:
    int ShowDialog(const QString &title, const QString &headerCaption, const QString &headerComment,
                   const QString &text, int icon, int mask);
    QString ShowInput(const QString &title, const QString &headerCaption, const QString &headerComment,
                      const QString &preset, const DialogService::InputCheck &check = {});
    // A notice with the application's title and the button "Ok".
    void SimpleDialog(const QString &comment, const QString &text);
};
