/*
 * Builds and shows the German warning for a save whose row is gone. The table picks a subject with
 * its article, and a fixed predicate completes the sentence. Telling it counts the failure at the
 * command edge first and opens the message box after that.
 */
#include "db/RecordDeletedMessage.h"

#include "platform/CommandEdge.h"
#include "platform/DialogService.h"

namespace {

// The record's kind with its article, as the sentence's subject.
QString recordKind(DBTable table)
{
    // Each subject must be a nominative singular, because the predicate joined to it begins with
    // the singular verb "wurde".
    switch (table) {
    case DBTables::AS:
        return QStringLiteral("Die Buchung");
    case DBTables::AI:
        return QStringLiteral("Die Rechnung");
    case DBTables::CU:
        return QStringLiteral("Der Gast");
    case DBTables::OW:
        return QStringLiteral("Der Eigentümer");
    case DBTables::OI:
        return QStringLiteral("Die Eigentümerabrechnung");
    case DBTables::RO:
        return QStringLiteral("Das Vermietobjekt");
    case DBTables::SA:
        return QStringLiteral("Die Saison");
    case DBTables::PA:
        return QStringLiteral("Die Zahlung");
    case DBTables::SV:
        return QStringLiteral("Die Leistung");
    case DBTables::PC:
        return QStringLiteral("Die Preisklasse");
    case DBTables::PCD:
        return QStringLiteral("Die Saisoneinstellung der Preisklasse");
    case DBTables::RE:
        return QStringLiteral("Die Anfrage");
    case DBTables::DC:
        return QStringLiteral("Die Dokumentvorlage");
    case DBTables::TG:
        return QStringLiteral("Die Kurtaxengruppe");
    case DBTables::TS:
        return QStringLiteral("Die Kurtaxensaison");
    default:
        return QStringLiteral("Der Datensatz");
    }
}

} // namespace

QString recordDeletedText(DBTable table)
{
    // The predicate brings the separating blank, so the subjects carry none: DBTables::PA gives
    // "Die Zahlung wurde an einem anderen Arbeitsplatz gelöscht …".
    return recordKind(table) +
           QStringLiteral(" wurde an einem anderen Arbeitsplatz gelöscht und kann nicht gespeichert werden.");
}

void tellRecordDeleted(DBTable table)
{
    // Told as a failure of the command: an Ok its save stood for keeps the dialog open.
    CommandEdge::countTold();
    DialogService::instance().messageBox(MessageKind::Warning, recordDeletedText(table), buttonBit(MessageButton::Ok));
}
