#pragma once

#include "masterdata/DocumentTemplates.h"

#include <QList>

// The Writer templates the program ships in its folder "Vorlagen", one for each print command a
// new agency meets first: booking confirmation, invoice, invoice details, invoice cancellation,
// owner statement and its cancellation. Their paths are relative: each workstation opens them
// in its own program folder. The agency replaces them later with its own.
namespace StarterTemplates {

QList<DocumentTemplate> all();

// Enters every starter template into the global catalogue; false when one could not be stored.
bool registerIn(DocumentTemplates &catalogue);

} // namespace StarterTemplates
