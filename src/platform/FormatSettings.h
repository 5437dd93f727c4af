#pragma once

#include <QChar>
#include <QString>

// The number and date format that the program calls the workstation's. Amounts are stored as text
// in this format in a database shared by all workstations, so the default is German whatever the
// Linux locale says; a setting may override it for the whole process.
struct FormatSettings {
    QChar decimalSeparator = u',';
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");

    static const FormatSettings &current();
    static void setCurrent(const FormatSettings &settings);
};
