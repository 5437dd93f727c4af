#pragma once

#include <QChar>
#include <QString>

// The number, date and time format that the program calls the workstation's. Amounts are stored as text
// in this format in a database shared by all workstations, so the default is German whatever the
// Linux locale says; a setting may override it for the whole process.
struct FormatSettings {
    QChar decimalSeparator = u',';
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    // Between hours and minutes (and seconds) of a shown time.
    QChar timeSeparator = u':';

    static const FormatSettings &current();
    static void setCurrent(const FormatSettings &settings);
};
