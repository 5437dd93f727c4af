/*
 * Sets up a dialog for picking one existing file and wraps its modal run in saving and restoring
 * the current folder.
 */
#include "widgets/OpenDialogSafe.h"

#include "platform/ModalRunner.h"
#include "widgets/FileDialogs.h"

#include <QDir>

TOpenDialogSafe::TOpenDialogSafe(QWidget *parent, const QString &startPath) : QFileDialog(parent)
{
    prepareFileDialog(*this, startPath);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
}

bool TOpenDialogSafe::execute()
{
    const QString savedFolder = QDir::currentPath();
    const bool chosen = ModalRunner::exec(*this) == QDialog::Accepted;
    // Restored after a cancel too.
    QDir::setCurrent(savedFolder);
    return chosen;
}
