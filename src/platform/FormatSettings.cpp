#include "platform/FormatSettings.h"

#include <QDateTime>

namespace {
FormatSettings &processSettings()
{
    static FormatSettings settings;
    return settings;
}
} // namespace

const FormatSettings &FormatSettings::current()
{
    return processSettings();
}

void FormatSettings::setCurrent(const FormatSettings &settings)
{
    processSettings() = settings;
}

QDate parseShortDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QDate date = QDate::fromString(trimmed, FormatSettings::current().shortDateFormat);
    return date.isValid() ? date : QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
}

std::optional<QDate> parseShortDateOfDateTime(const QString &text)
{
    const QString format = FormatSettings::current().shortDateFormat;
    for (const QString &pattern : {format, format + QStringLiteral(" hh:mm:ss"), format + QStringLiteral(" hh:mm")}) {
        const QDateTime read = QDateTime::fromString(text.trimmed(), pattern);
        if (read.isValid())
            return read.date();
    }
    return std::nullopt;
}
