/*
 * Opens a printer from the installed factory or, while that is empty, from the system's default.
 */
#include "widgets/DefaultPrinter.h"

#include <QPrinterInfo>

namespace {

DefaultPrinter::Factory &installedFactory()
{
    // Built on first use, so it exists however early setFactory or open is called.
    static DefaultPrinter::Factory factory;
    return factory;
}

std::unique_ptr<QPrinter> systemPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

namespace DefaultPrinter {

std::unique_ptr<QPrinter> open()
{
    return installedFactory() ? installedFactory()() : systemPrinter();
}

void setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

} // namespace DefaultPrinter
