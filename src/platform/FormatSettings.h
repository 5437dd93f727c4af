#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The number, date and time format that the program calls the workstation's. Amounts are stored as text
// in this format in a database shared by all workstations, so the default is German whatever the
// Linux locale says; a setting may override it for the whole process.
struct FormatSettings {
    QChar decimalSeparator = u',';
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    // Between hours and minutes (and seconds) of a shown time.
    QChar timeSeparator = u':';
    // Short names of the months (January first) and of the weekdays (Sunday first).
    QStringList shortMonthNames{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrz"),
                                QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                                QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    QStringList shortDayNames{QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                              QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")};

    // "mmm" and "ddd": the short month name of 1 to 12 and the short weekday name of a Qt day of
    // the week (1 Monday to 7 Sunday).
    QString shortMonthName(int month) const { return shortMonthNames.value(month - 1); }
    QString shortDayName(int qtDayOfWeek) const { return shortDayNames.value(qtDayOfWeek % 7); }

    static const FormatSettings &current();
    static void setCurrent(const FormatSettings &settings);
};

// Reads a date as the workstation does: in its short date format, or as day.month.year with one
// or two digits for day and month ("1.1.1993"); an invalid date for any other text.
QDate parseShortDate(const QString &text);
// A date in the workstation's short date format.
QString shortDateText(QDate date);

// The date of a text in the short date format, as written or with a time of day after it
// ("hh:mm" or "hh:mm:ss"); none for any other text.
std::optional<QDate> parseShortDateOfDateTime(const QString &text);
