/*
 * Builds a fixed list of templates and enters it into a catalogue; an addition counts as stored
 * when the returned template has an id.
 */
#include "masterdata/StarterTemplates.h"

QList<DocumentTemplate> StarterTemplates::all()
{
    // fromUtf8 keeps the umlauts of names and types; the file names are spelled without them.
    const auto starter = [](const char *name, const char *type, const char *file) {
        return DocumentTemplate{QString::fromUtf8(name), QString::fromUtf8(type),
                                QStringLiteral("Vorlagen/") + QString::fromUtf8(file), QStringLiteral("1"), {}};
    };
    return {starter("Buchungsbestätigung (Muster)", "Buchungsbestätigung", "Buchungsbestaetigung.fodt"),
            starter("Rechnung (Muster)", "Rechnung", "Rechnung.fodt"),
            starter("Rechnung mit Einzelheiten (Muster)", "Rechnung-Details", "Rechnung-Details.fodt"),
            starter("Rechnungsstorno (Muster)", "Rechnung-Stornieren", "Rechnung-Stornieren.fodt"),
            starter("Eigentümerabrechnung (Muster)", "Eigentümerabrechnung", "Eigentuemerabrechnung.fodt"),
            starter("Eigentümerabrechnungsstorno (Muster)", "Eigentümerabrechnung-Stornieren",
                    "Eigentuemerabrechnung-Stornieren.fodt")};
}

bool StarterTemplates::registerIn(DocumentTemplates &catalogue)
{
    bool stored = true;
    // add() stands left of &&, so it runs for each template even after a failure; with the
    // operands swapped, the first failure would skip the rest.
    for (const DocumentTemplate &document : all())
        stored = !catalogue.add(document).id.isEmpty() && stored;
    return stored;
}
