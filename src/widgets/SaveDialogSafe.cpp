/*
 * Runs a save dialog that asks about overwriting in accept(), while it is still open, and puts the
 * current folder back after the run, whether or not a file was chosen.
 */
#include "widgets/SaveDialogSafe.h"

#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "widgets/FileDialogs.h"

#include <QDir>
#include <QFileInfo>

TSaveDialogSafe::TSaveDialogSafe(QWidget *parent, const QString &startPath) : QFileDialog(parent)
{
    prepareFileDialog(*this, startPath);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The question goes through the program's dialog service, as every message does.
    setOption(QFileDialog::DontConfirmOverwrite);
}

bool TSaveDialogSafe::execute()
{
    const QString savedFolder = QDir::currentPath();
    const bool chosen = ModalRunner::exec(*this) == QDialog::Accepted;
    QDir::setCurrent(savedFolder);
    return chosen;
}

void TSaveDialogSafe::accept()
{
    // With nothing selected, value(0) gives an empty name, which is no file, so the base class
    // decides without a question.
    const QFileInfo chosen(selectedFiles().value(0));
    // Any answer but Yes keeps the dialog open.
    if (chosen.isFile() && DialogService::instance().messageBox(
                               MessageKind::Warning,
                               QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie ersetzt werden?")
                                   .arg(QDir::toNativeSeparators(chosen.absoluteFilePath())),
                               buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) != MessageButton::Yes)
        return;
    QFileDialog::accept();
}
