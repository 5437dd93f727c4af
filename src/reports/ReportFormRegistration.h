#pragma once

#include <functional>

class MenuRegistry;
struct ReportFormServices;

// Registers the report form for the main window's search commands. The services are asked for
// each time the form opens, when the main window's connection exists.
void registerReportForm(MenuRegistry &registry, std::function<ReportFormServices()> services);
