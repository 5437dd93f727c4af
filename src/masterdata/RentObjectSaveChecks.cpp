/*
 * Each check returns whether the save may go on and shows its own message when something is wrong,
 * so the caller only has to stop on false.
 */
#include "masterdata/RentObjectSaveChecks.h"

#include "app/AppConstants.h"
#include "app/AppSortGroups.h"
#include "app/Kx_global.h"
#include "app/Lookups.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

namespace RentObjectSaveChecks {

namespace {

// The outcome completes the sentence after "NICHT": "verändert" for an existing object,
// "hinzugefügt" for a new one.
void refuseName(const QString &outcome)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), QStringLiteral("...Name schon vorhanden!"),
             QStringLiteral("Appartment mit diesem Namen schon vorhanden! Das Appartment wurde NICHT ") + outcome +
                 QStringLiteral("! Es ist DRINGEND der Name des Vermietobjekts zu ändern, da sonst Fehler im "
                                "Belegungsplan auftreten!"),
             0, DiagButtons::Ok);
}

} // namespace

bool nameAccepted(KxSQL &sql, int objectId, const QString &name, const TAppSortGroups &groups)
{
    // An existing object is checked in the database, with its id passed along; a new one is looked
    // up only in the groups handed in, so these must be current.
    if (objectId != -1) {
        if (Lookups::isRentObjectNameUnique(sql, name, objectId))
            return true;
        refuseName(QStringLiteral("verändert"));
        return false;
    }
    if (!groups.Find(name).found)
        return true;
    refuseName(QStringLiteral("hinzugefügt"));
    return false;
}

bool emailAccepted(const QString &email)
{
    if (email.isEmpty() || IsValidEmail(email))
        return true;
    const int answer = DialogService::instance().messageBox(
        MessageKind::Error, QStringLiteral("Die von Ihnen angebene E-Mail Adresse ist nicht gültig!"),
        buttonBit(MessageButton::Retry) | buttonBit(MessageButton::Ignore));
    // Any answer but Ignore, such as Retry, stops the save.
    return answer == MessageButton::Ignore;
}

} // namespace RentObjectSaveChecks
