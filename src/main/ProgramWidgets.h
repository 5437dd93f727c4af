#pragma once

class QApplication;

// What every window of the program shares: Qt's own texts in German, German as the locale of
// every widget (month names of the file dialogs, Qt's column titles), and lists whose columns fit
// their texts. Amounts never follow this locale: they go through FormatSettings.
void setUpProgramWidgets(QApplication &application);
