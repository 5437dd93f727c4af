#pragma once

#include <QString>

class QFileDialog;

// Prepares one of the program's file and folder dialogs: Qt's own dialog, which speaks the
// program's German (month names included), in its detail view and large enough to show its
// columns whole. It opens where the command's file lies: in the folder given, or in the folder of
// the file given with that file chosen; when neither exists, in the nearest existing folder above
// it, and without a path in the program folder, never in the process's working folder. Its
// places read whole, and its list of files shows every column inside its width.
void prepareFileDialog(QFileDialog &dialog, const QString &startPath = {});

// Qt's file dialogs keep what they remember (last folder, places, column widths) in the program
// folder's "QtProject.conf", not in the user's own Qt settings that other Qt programs share.
void keepFileDialogStateInProgramFolder();
