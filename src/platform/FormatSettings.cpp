/*
 * Holds the process-wide format settings together with the fixed form derived from their short
 * date format, and converts dates to and from text with them. Reading and writing a plain date try
 * the fixed form first and go to QDate when it is absent or declines.
 */
#include "platform/FormatSettings.h"

#include "platform/FixedDateFormat.h"

#include <QDateTime>

namespace {

// The process's settings, with the fixed form of their short date format when it has one.
struct ProcessFormats {
    FormatSettings settings;
    // Derived from settings, which therefore has to be declared before it.
    std::optional<FixedDateFormat> fixedShortDate = FixedDateFormat::of(settings.shortDateFormat);
};

ProcessFormats &processFormats()
{
    static ProcessFormats formats;
    return formats;
}

} // namespace

const FormatSettings &FormatSettings::current()
{
    return processFormats().settings;
}

void FormatSettings::setCurrent(const FormatSettings &settings)
{
    // Both are replaced together, or dates would still be read in the old form.
    processFormats() = {settings, FixedDateFormat::of(settings.shortDateFormat)};
}

QDate parseShortDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const auto &fixed = processFormats().fixedShortDate) {
        if (const std::optional<QDate> read = fixed->read(trimmed))
            return *read;
    }
    const QDate date = QDate::fromString(trimmed, FormatSettings::current().shortDateFormat);
    return date.isValid() ? date : QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
}

QString shortDateText(QDate date)
{
    if (const auto &fixed = processFormats().fixedShortDate) {
        if (std::optional<QString> text = fixed->write(date))
            return *std::move(text);
    }
    return date.toString(FormatSettings::current().shortDateFormat);
}

std::optional<QDate> parseShortDateOfDateTime(const QString &text)
{
    const QString format = FormatSettings::current().shortDateFormat;
    // Each pattern has to match the whole text: 05.03.2024 14:30 fails the first two and is read
    // by the third.
    for (const QString &pattern : {format, format + QStringLiteral(" hh:mm:ss"), format + QStringLiteral(" hh:mm")}) {
        const QDateTime read = QDateTime::fromString(text.trimmed(), pattern);
        if (read.isValid())
            return read.date();
    }
    return std::nullopt;
}
