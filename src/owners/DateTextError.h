#pragma once

#include <QString>
#include <stdexcept>

// A text that was to be read as a date in the workstation's short date format is none.
class DateTextError : public std::runtime_error {
public:
    explicit DateTextError(const QString &text)
        : std::runtime_error(QStringLiteral("'%1' ist kein gültiges Datum").arg(text).toStdString())
    {
    }
};
