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
