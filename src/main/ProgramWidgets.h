#pragma once

class QApplication;

// What every window of the program shares: Qt's own texts in German, German as the locale of
// every widget (month names of the file dialogs, Qt's column titles), lists whose columns fit
// their texts, and single-line fields that show their text's start while not edited. Amounts
// never follow this locale: they go through FormatSettings.
void setUpProgramWidgets(QApplication &application);
