#pragma once

#include <QFileDialog>

// The open-file dialog that leaves the process's current folder as it found it, whatever folder
// the user browsed to. It opens as every file dialog of the program does (prepareFileDialog), at
// the folder or file the command concerns.
class TOpenDialogSafe : public QFileDialog {
    Q_OBJECT
public:
    explicit TOpenDialogSafe(QWidget *parent = nullptr, const QString &startPath = {});

    // Runs the dialog through the installed ModalRunner; true when the user chose a file.
    bool execute();
};
