/*
 * Shows one fixed error box with an Ok button. The caller's text lands in the middle of the
 * sentence, so it must bring its own article in the accusative.
 */
#include "chart/InvoicedRefusal.h"

#include "app/AppConstants.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/DiagButtons.h"

namespace {

constexpr int ErrorIcon = 0;

} // namespace

void refuseInvoicedChange(const QString &typeText)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler beim Verändern..."),
             QStringLiteral("...Rechnung schon erstellt!"),
             QStringLiteral("Sie können ") + typeText +
                 QStringLiteral(" nicht mehr verändern, da bereits eine Rechnung erstellt wurde!"),
             ErrorIcon, DiagButtons::Ok);
}
