#pragma once

class MenuRegistry;

// Registers the four commands of the "Gast" menu that open the guest search in their modes: the
// serial letter, the list to a document, the export and the birthday search (rows 22 to 25).
void registerGuestSearchFrames(MenuRegistry &registry);
