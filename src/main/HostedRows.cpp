/*
 * Holds the hosted commands as a constant table: texts, button scheme, modal result, refusal and
 * follow-up for each row. runHostedCommand reads a row and builds the dialog from it, so changing
 * a command's behaviour often means changing its row and no code. The number that opens a row
 * serves twice: hostedRow() finds the row by its position, and MenuRegistry finds the frame by the
 * same number. Position, number and registration therefore have to agree.
 */
#include "main/HostedRows.h"

namespace {

using B = HostButtons;
using R = Refusal;
using A = AfterClose;

// Rows 1 and 3 share these two texts, since both create a guest and differ in title and follow-up:
// row 3 opens again after each stored guest. A change here shows in both dialogs.
const QString GuestCaption = QStringLiteral("Gast anlegen");
const QString GuestComment = QStringLiteral("Hier können Sie einen neuen Gast anlegen.");

} // namespace

// The table is built on the first call and stays until the program ends, so references to its rows
// remain valid. Rows must stand in ascending order without gaps, because hostedRow() goes by
// position. Inserting one in the middle shifts the later ones, and constants such as
// FreeObjectsRow (13) and SerialLetterRow (22) would then name other commands. The array length is
// HostedRowCount: a surplus row does not compile, but a missing one is silently filled with
// default values. Rows with Save or CloseSaves carry the result 0, which setUpButtons does not
// read for them.
const std::array<HostedRow, HostedRowCount> &hostedRows()
{
    // clang-format off
    static const std::array<HostedRow, HostedRowCount> rows = {{
        {1, "Neu1Click", "Neu1", QStringLiteral("Neuen Gast anlegen"), GuestCaption, GuestComment,
         B::Save, 0, R::None, A::Nothing, false, false, false},
        {2, "Bearbeiten1Click", "Bearbeiten1", QStringLiteral("Gast bearbeiten"), QStringLiteral("Gast bearbeiten"),
         QStringLiteral("Wählen Sie den zu bearbeitenden Gast bitte aus der Liste."),
         B::Save, 0, R::NoGuest, A::Nothing, false, false, false},
        {3, "Rekursiverfassen1Click", "Rekursiverfassen1", QStringLiteral("Neuen Gast anlegen (rekursiv)"),
         GuestCaption, GuestComment, B::Save, 0, R::None, A::Repeat, false, false, false},
        {4, "Neu2Click", "Neu2", QStringLiteral("Neues Vermietobjekt erstellen"), QStringLiteral("Neues Vermietobjekt"),
         QStringLiteral("Geben Sie bitte die Daten des Vermietobjektes an."),
         B::Save, 0, R::None, A::BroadcastAndReloadApps, false, false, false},
        {5, "Bearbeiten2Click", "Bearbeiten2", QStringLiteral("Vermietobjekt bearbeiten"),
         QStringLiteral("Vermietobjekt bearbeiten"),
         QStringLiteral("Wählen Sie das zu bearbeitende Vermietobjekt bitte aus der Liste."),
         B::Save, 0, R::NoRentObject, A::ReloadApps, false, false, false},
        {6, "Neu3Click", "Neu3", QStringLiteral("Eigentümer erstellen"), QStringLiteral("Neuer Eigentümer"),
         QStringLiteral("Legen Sie hier bitte die Daten des Eigentümers fest."),
         B::Save, 0, R::None, A::Nothing, false, false, false},
        {7, "Bearbeiten3Click", "Bearbeiten3", QStringLiteral("Eigentümer bearbeiten"),
         QStringLiteral("Eigentümer bearbeiten"),
         QStringLiteral("Wählen Sie den zu bearbeitenden Eigentümer bitte aus der Liste."),
         B::Save, 0, R::NoOwner, A::Nothing, false, false, false},
        {8, "N17Click", "N17", QStringLiteral("Eigentümerabrechnung stornieren"),
         QStringLiteral("Eigentümerabrechnung stornieren"),
         QStringLiteral("Hier können Sie eine Eigentümerabrechnung stornieren."),
         B::Close, 2, R::None, A::Nothing, true, false, false},
        {9, "Abrechnung1Click", "Abrechnung1", QStringLiteral("Eigentümerabrechnung"),
         QStringLiteral("Eigentümerabrechnung"), QStringLiteral("Hier können Sie eine Eigentümerabrechnung drucken."),
         B::Close, 2, R::None, A::Nothing, true, true, false},
        {10, "Vermietobjekte2Click", "Vermietobjekte2", QStringLiteral("Saisons bearbeiten"),
         QStringLiteral("Saisons bearbeiten"),
         QStringLiteral("Wählen Sie die zu bearbeitende Saison bitte aus der Liste.\r\nOder fügen Sie eine neue Saison hinzu."),
         B::Close, 1, R::None, A::Nothing, false, false, false},
        {11, "Preise1Click", "Preise1", QStringLiteral("Preisklassen erstellen/bearbeiten"), QStringLiteral("Preisklassen"),
         QStringLiteral("Bearbeiten Ihrer Preisklassen"), B::Close, 1, R::None, A::Nothing, false, false, false},
        {12, "Kurkartenmodul1Click", "Kurkartenmodul1", QStringLiteral("Kurtaxenmodul"), QStringLiteral("Kurtaxen"),
         QStringLiteral("Hier können Sie Ihre Kurtaxen festlegen."), B::OkOnly, 1, R::None, A::Nothing, false, false, false},
        {13, "FreieObjekte1Click", "FreieObjekte1", QStringLiteral("Freie Objekte"), QStringLiteral("Suche nach..."),
         QStringLiteral("...freien Objekten"), B::Close, 2, R::None, A::Nothing, false, false, false},
        {14, "gelschteBuchungen1Click", "gelschteBuchungen1", QStringLiteral("Gelöschte Buchungen"),
         QStringLiteral("Gelöschte Buchungen"), QStringLiteral("Hier können Sie die belöschten Belegungen einsehen."),
         B::Close, 1, R::None, A::Nothing, false, false, false},
        {15, "Einstellungen1Click", "Einstellungen1", QStringLiteral("Brelvo Einstellungen"),
         QStringLiteral("Einstellungen des Brelvo's"),
         QStringLiteral("Hier können Sie die Einstellungen des Brelvo's vornehmen."),
         B::OkSaves, 1, R::None, A::Nothing, false, false, false},
        {16, "Sortieren2Click", "Sortieren2", QStringLiteral("Vermietobjekte sortieren"),
         QStringLiteral("Vermietobjekte sortieren"),
         QStringLiteral("Sortieren Sie Ihre Vermietobjekte oder Gruppieren Sie diese."),
         B::CloseSaves, 0, R::None, A::ReloadApps, false, false, false},
        {17, "Rechnungen2Click", "Rechnungen2", QStringLiteral("Rechnungen"), QStringLiteral("Rechnungsoption"),
         QStringLiteral("Hier können Sie die Rechnungsoptionen festlegen."), B::OkSaves, 1, R::None, A::Nothing, false,
         false, false},
        {18, "Ausstattungen1Click", "Ausstattungen1", QStringLiteral("Ausstattungen der Vermietobjekte"),
         QStringLiteral("Globale Ausstattungen"),
         QStringLiteral("Erfassen Sie bitte die globalen Ausstattungen für die Vermietobjekte hier."),
         B::Save, 0, R::None, A::Nothing, false, false, false},
        {19, "Leistungenbearbeiten1Click", "Leistungenbearbeiten1", QStringLiteral("Leistungen bearbeiten"),
         QStringLiteral("Leistungen bearbeiten"), QStringLiteral("Hier können Sie Ihre Leistungen bearbeiten."),
         B::CloseSaves, 0, R::None, A::Nothing, false, false, true},
        {20, "Dokumente1Click", "Dokumente1", QStringLiteral("Dokumente der Vermietobjekte"),
         QStringLiteral("Globale Dokumente"),
         QStringLiteral("Erfassen Sie bitte die globalen Dokumente für die Vermietobjekte hier."),
         B::Close, 1, R::None, A::Nothing, false, false, false},
        {21, "NetzwerkverbindungenClick", "Netzwerkverbindungen", QStringLiteral("Netzwerkverbindungen"),
         QStringLiteral("Netzwerkverbindungen"), QStringLiteral("Hier können Sie alle aktiven Brelvo-Instanzen einsehen!"),
         B::Close, 1, R::None, A::Nothing, false, false, false},
        {22, "Seriendruck1Click", "Seriendruck1", QStringLiteral("Gastauswahl zum Seriendruck"),
         QStringLiteral("Seriendruck"),
         QStringLiteral("Hier können Sie eine Gastliste an ein Seriendruck-Dokument übergeben."),
         B::Close, 2, R::None, A::Nothing, true, false, false},
        {23, "ListeanDokumentbergeben1Click", "ListeanDokumentbergeben1", QStringLiteral("Gastauswahl zum Listendruck"),
         QStringLiteral("Gast-Listendruck"),
         QStringLiteral("Hier können Sie eine Gastliste an ein Listen-Dokument übergeben."),
         B::Close, 2, R::None, A::Nothing, true, false, false},
        {24, "Listeexportieren1Click", "Listeexportieren1", QStringLiteral("Gastauswahl zum Gastexport"),
         QStringLiteral("Gastexport"), QStringLiteral("Hier können Sie eine Gastliste exportieren."),
         B::Close, 2, R::None, A::Nothing, true, false, false},
        {25, "Geburtstagskindersuchendrucken1Click", "Geburtstagskindersuchendrucken1",
         QStringLiteral("Geburtstagskinder suchen"), QStringLiteral("Geburtstagskinder"),
         QStringLiteral("Hier können Sie die Geburtstagskinder als Seriendruck oder Liste drucken."),
         B::Close, 2, R::None, A::Nothing, true, false, false},
        {26, "Vakanzenberabeiten1Click", "Vakanzenberabeiten1", QStringLiteral("Orvanta"),
         QStringLiteral("Anfragen bearbeiten"), QStringLiteral("Hier können Sie die Orvanta-Anfragen bearbeiten."),
         B::Close, 1, R::None, A::Nothing, false, false, false},
    }};
    // clang-format on
    return rows;
}

// Gives the row for a number that counts from 1, by position and without comparing the number
// stored in the row. Row 13 is read at index 12, which holds the free-object command. The
// reference points into the static table, so callers may keep it.
const HostedRow &hostedRow(int row)
{
    // at() checks the range: 0 becomes -1, which the cast turns into the largest std::size_t, and
    // std::out_of_range is thrown. A number above HostedRowCount ends the same way, so a wrong
    // number cannot read past the table.
    return hostedRows().at(static_cast<std::size_t>(row - 1));
}
