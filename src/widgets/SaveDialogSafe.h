#pragma once

#include <QFileDialog>

// The save-file dialog that takes a new file name as well as an existing one, asks before it
// replaces an existing file, and leaves the process's current folder as it found it. It opens as
// every file dialog of the program does (prepareFileDialog), at the folder or file the command
// concerns.
class TSaveDialogSafe : public QFileDialog {
    Q_OBJECT
public:
    explicit TSaveDialogSafe(QWidget *parent = nullptr, const QString &startPath = {});

    // Runs the dialog through the installed ModalRunner; true when the user chose a file.
    bool execute();

public slots:
    // An existing file is taken only once the user agreed to replace it; otherwise the dialog
    // stays open with the name as typed.
    void accept() override;
};
