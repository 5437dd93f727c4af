/*
 * Saves a booking through the calculator and, when the first attempt reports a change made
 * elsewhere, asks before a second, overwriting attempt. The second save's own result goes back to
 * the caller, so it too can report a failure.
 */
#include "booking/BookingSaveQuestion.h"

#include "app/AppConstants.h"
#include "dialogs/DialogIcons.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"

BookingSaveResult saveAskingOnChange(BookingCalc &calc, int force)
{
    const BookingSaveResult result = calc.save(force);
    // The short-circuit keeps the dialog away from each result other than ChangedElsewhere.
    if (result != BookingSaveResult::ChangedElsewhere || !askSaveOverNewer())
        return result;
    return calc.save(force, SaveMode::Overwrite);
}

bool askSaveOverNewer()
{
    return ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Buchung speichern"),
                    QStringLiteral("Buchung wurde inzwischen geändert"),
                    QStringLiteral("Diese Buchung wurde inzwischen an einem anderen Arbeitsplatz geändert.\r\n"
                                   "Wollen Sie Ihre Änderungen trotzdem speichern?"),
                    DialogIcons::Question, DiagButtons::Ja | DiagButtons::Nein) == DiagButtons::Ja;
}
