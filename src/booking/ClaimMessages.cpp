/*
 * Turns the reasons why a new row was not stored into German message boxes. The two functions
 * share one error box for texts that name the entry kind, while the lock and number refusals go
 * straight to the dialog service with a fixed text.
 */
#include "booking/ClaimMessages.h"

#include "app/AppConstants.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

namespace {

constexpr int ErrorIcon = 0;

void showError(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment, text, ErrorIcon, DiagButtons::Ok);
}

} // namespace

void tellRentObjectMissing(const QString &entryKind)
{
    // The entry kind replaces %1, so "Sperrung" gives "Sperrung kann nicht ausgeführt werden!".
    showError(
        QStringLiteral("...Vermietobjekt nicht gefunden!"),
        QStringLiteral("Das Vermietobjekt wurde nicht gefunden! %1 kann nicht ausgeführt werden!").arg(entryKind));
}

void tellClaimRefusal(PeriodClaim::Outcome outcome, const QString &entryKind)
{
    switch (outcome) {
    case PeriodClaim::Outcome::Locked:
        DialogService::instance().messageBox(MessageKind::Plain,
                                             QStringLiteral("Zeitraum schon belegt von anderem Brelvo!"),
                                             buttonBit(MessageButton::Ok));
        break;
    case PeriodClaim::Outcome::Taken:
        showError(QStringLiteral("...Zeitraum schon belegt."),
                  QStringLiteral("Zeitraum schon besetzt! %1 kann nicht ausgeführt werden!").arg(entryKind));
        break;
    case PeriodClaim::Outcome::NoNumber:
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Fehler, neuer Index für Tabelle AS konnte nicht erstellt werden!"),
            buttonBit(MessageButton::Ok));
        break;
    // Both outcomes stay silent here, so a caller can pass on what the claim returned without
    // sorting these two out first.
    case PeriodClaim::Outcome::Stored:
    case PeriodClaim::Outcome::NotStored:
        break;
    }
}
