#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

// The printer a list prints on without a dialog or preview: the system's default printer. Tests
// put a file printer in its place.
namespace DefaultPrinter {

using Factory = std::function<std::unique_ptr<QPrinter>()>;

// The default printer at high resolution; null when the system has none.
std::unique_ptr<QPrinter> open();

// Replaces the system's printer; an empty factory restores it.
void setFactory(Factory factory);

} // namespace DefaultPrinter
