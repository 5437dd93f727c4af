#pragma once

#include <QFileDialog>

// The open-file dialog that leaves the process's current folder as it found it, whatever folder
// the user browsed to.
class TOpenDialogSafe : public QFileDialog {
    Q_OBJECT
public:
    explicit TOpenDialogSafe(QWidget *parent = nullptr);

    // Runs the dialog through the installed ModalRunner; true when the user chose a file.
    bool execute();
};
