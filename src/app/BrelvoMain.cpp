#include "app/AppConstants.h"
#include "app/StartupForm.h"
#include "db/SqlTrace.h"
#include "dialogs/KxDialogService.h"
#include "main/BrelvoApplication.h"
#include "main/MainForm.h"
#include "main/ProgramEnd.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "platform/SingleInstance.h"
#include "platform/UnattendedDialogService.h"

#include <QScopeGuard>
#include <exception>
#include <memory>

namespace {

const QString AlreadyRunning = QStringLiteral("Brelvo Vurizizara wurde bereits auf diesem Computer gestartet");
// The longest window text the guard's name takes.
constexpr int MaxTitleLength = 259;

void showError(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
}

// Splash, main window and its start-up, and the event loop only when the start-up succeeded.
void runProgram()
{
    std::unique_ptr<TMainForm> mainForm;
    {
        TStartupForm splash;
        StartupForm = &splash;
        const auto forgetSplash = qScopeGuard([] { StartupForm = nullptr; });
        splash.show();
        splash.repaint();
        mainForm = std::make_unique<TMainForm>();
    }
    if (mainForm->startUpOk() == 1 && !ModalRunner::endRequested()) {
        mainForm->show();
        QApplication::exec();
    }
    // No command runs any more: what the end does beyond the loop's end may free what they used.
    runProgramEnd();
}

} // namespace

int main(int argc, char *argv[])
{
    BrelvoApplication application(argc, argv);
    UnattendedDialogService unattendedDialogs;
    KxDialogService programDialogs;
    if (UnattendedDialogService::isRequested())
        DialogService::setInstance(&unattendedDialogs);
    else
        DialogService::setInstance(&programDialogs);

    // Named after the program file, as the application's title reads before the program sets its
    // own: copies under other names run side by side.
    const SingleInstance instance(QStringLiteral("PREVINST:") + QApplication::applicationName().left(MaxTitleLength));
    if (!instance.isFirst()) {
        showError(AlreadyRunning);
        return 0;
    }

    QApplication::setApplicationName(AppConstants::ApplicationTitle);
    // Components the program keeps to its end write their last statements too.
    const auto writeTraces = qScopeGuard(&SqlTrace::flushAll);
    try {
        runProgram();
    } catch (const std::exception &exception) {
        SqlTrace::flushAll();
        showError(QString::fromUtf8(exception.what()));
    } catch (...) {
        showError(QString());
    }
    return 0;
}
