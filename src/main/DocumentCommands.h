#pragma once

class MenuRegistry;

// Registers the document bar of "DokumentManager Taskleiste" and the release of the document
// manager that comes before it.
void registerDocumentCommands(MenuRegistry &registry);
