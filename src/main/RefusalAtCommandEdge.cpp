/*
 * Shows the engine's refusal once and then ends the program. The static flag covers refusals that
 * arrive while the message is open, the end request those that come later.
 */
#include "main/RefusalAtCommandEdge.h"

#include "db/KxSqlRefusal.h"
#include "db/SqlTrace.h"
#include "dialogs/DialogIcons.h"
#include "dialogs/Kxdialogclass.h"
#include "main/MainForm.h"
#include "main/ProgramEnd.h"
#include "platform/DiagButtons.h"
#include "platform/ModalRunner.h"
#include "widgets/ImmediateNotice.h"

#include <QApplication>
#include <QScopeGuard>

void tellRefusalAtCommandEdge(const KxSqlRefusal &refusal)
{
    // The statements that led to it are in the trace before the user reads the message.
    SqlTrace::flushAll();
    static bool telling = false;
    if (telling || ModalRunner::endRequested())
        return;
    telling = true;
    // Lives to the end of the function, so a refusal during quitApplication() is not told either;
    // the flag is cleared even after an exception.
    const auto told = qScopeGuard([] { telling = false; });
    ImmediateNotice::hide();
    ShowDiag(QApplication::applicationName(), QStringLiteral("SQL-Fehler (") + refusal.where() + u')',
             QStringLiteral("Der Brelvo Vurizizara wird nun beendet."), refusal.message(), DialogIcons::Error,
             DiagButtons::Ok);
    if (MainForm)
        MainForm->quitApplication();
    else
        requestProgramEnd();
}
