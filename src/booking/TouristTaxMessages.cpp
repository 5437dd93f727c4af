/*
 * Translates the outcome of a tourist-tax operation into a German message box with a single choice
 * of button. The operations themselves only return a TaxOutcome, so the texts and icons are kept
 * together here and the table code stays free of dialogs.
 */
#include "booking/TouristTaxMessages.h"

#include "app/AppConstants.h"
#include "platform/DialogService.h"

namespace {

constexpr int OkButton = 4;

// Adds the product title and the button, so a case gives only what differs.
void show(const QString &header, const QString &comment, const QString &text, int icon)
{
    DialogService::instance().showDiag(AppConstants::ProductTitle, header, comment, text, icon, OkButton);
}

} // namespace

void showTaxOutcome(TaxOutcome outcome)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points out
    // a new outcome without a message.
    switch (outcome) {
    case TaxOutcome::Done:
    case TaxOutcome::Silent:
        return;
    case TaxOutcome::NoPersonTypes:
        return show(QStringLiteral("Fehler"), QStringLiteral("Keine Belegungstypen"),
                    QStringLiteral("Es wurden keine Belegungstypen gefunden!\r\nUm eine Kurtaxe anlegen zu können, "
                                   "müssen Sie erst die Belegungstypen festlegen!"),
                    3);
    case TaxOutcome::NoName:
        return show(QStringLiteral("Fehler"), QStringLiteral("Kein Name"),
                    QStringLiteral("Sie haben keinen Namen angegeben!"), 3);
    case TaxOutcome::GroupNameTaken:
        return show(QStringLiteral("Fehler..."), QStringLiteral("..Gruppe mit diesem Namen schon vorhanden!"),
                    QStringLiteral("Der Name wird bereits von einer anderen Gruppe benutzt!"), 0);
    case TaxOutcome::SeasonNameTaken:
        return show(QStringLiteral("Fehler..."), QStringLiteral("..Saison mit diesem Namen schon vorhanden!"),
                    QStringLiteral("Der Name wird bereits von einer anderen Saison benutzt!"), 0);
    case TaxOutcome::IncorrectDate:
        return show(QStringLiteral("Fehler"), QStringLiteral("Datum nicht korrekt"),
                    QStringLiteral("Das angegebene Datum ist nicht korrekt!"), 3);
    // Both adding and copying a season can end here, since two seasons of a group must not start
    // on the same day.
    case TaxOutcome::StartTaken:
        return show(QStringLiteral("Fehler"), QStringLiteral("Das angegebene Startdatum existiert bereits."),
                    QStringLiteral("Sie haben schon eine Saison mit dem Startdatum.\r\nKurtaxensisons dürfen "
                                   "nicht am selben Tag beginnen."),
                    3);
    // The text may promise that nothing was changed because writeRows commits only when the whole
    // change was written.
    case TaxOutcome::NotStored:
        return show(QStringLiteral("Fehler"), QStringLiteral("Nicht gespeichert"),
                    QStringLiteral("Die Datenbank hat die Änderung nicht angenommen; es wurde nichts geändert!"), 0);
    }
}
