#include "app/AppConstants.h"
#include "app/StartupForm.h"
#include "db/FirebirdSignalShutdown.h"
#include "db/SqlTrace.h"
#include "dialogs/KxDialogService.h"
#include "main/BrelvoApplication.h"
#include "main/MainForm.h"
#include "main/ProgramEnd.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/UnattendedDialogService.h"

#include <QScopeGuard>
#include <exception>
#include <functional>
#include <memory>

namespace {

const QString AlreadyRunning = QStringLiteral("Brelvo Vurizizara wurde bereits auf diesem Computer gestartet");
// The longest window text the guard's name takes.
constexpr int MaxTitleLength = 259;

void showError(const QString &text)
{
    DialogService::instance().messageBox(MessageKind::Error, text, buttonBit(MessageButton::Ok));
}

// The first signal asking for the end ends the program; later ones find the end under way.
void endUnlessUnderWay(const std::function<void()> &end)
{
    if (!ModalRunner::endRequested())
        end();
}

// Splash, main window and its start-up, and the event loop only when the start-up succeeded. A
// signal asking for the end ends the start-up as a cancelled one, and the running program as its
// close does.
void runProgram(TerminationSignals &endingSignals)
{
    QObject::connect(&endingSignals, &TerminationSignals::received,
                     [] { endUnlessUnderWay([] { requestProgramEnd(); }); });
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
        QObject::disconnect(&endingSignals, nullptr, nullptr, nullptr);
        QObject::connect(&endingSignals, &TerminationSignals::received, mainForm.get(),
                         [window = mainForm.get()] { endUnlessUnderWay([window] { window->endAsClosed(); }); });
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
    // Before any database connection: the Firebird client keeps what it finds.
    TerminationSignals endingSignals;
    FirebirdSignalShutdown::refuse();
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
        runProgram(endingSignals);
    } catch (const std::exception &exception) {
        SqlTrace::flushAll();
        showError(QString::fromUtf8(exception.what()));
    } catch (...) {
        showError(QString());
    }
    return 0;
}
