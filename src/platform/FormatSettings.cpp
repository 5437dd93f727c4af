#include "platform/FormatSettings.h"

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
