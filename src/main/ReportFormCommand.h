#pragma once

class MenuRegistry;

// Registers the report form of the search commands on the main window's connection, the program's
// sort groups, the agency's companies and the workstation's settings.
void registerMainReportForm(MenuRegistry &registry);
