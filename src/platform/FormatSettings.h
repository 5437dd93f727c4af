#pragma once

#include <QChar>
#include <QDate>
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

// Reads a date as the workstation does: in its short date format, or as day.month.year with one
// or two digits for day and month ("1.1.1993"); an invalid date for any other text.
QDate parseShortDate(const QString &text);
