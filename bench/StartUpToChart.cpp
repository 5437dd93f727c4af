// The program's start as the start-up benchmark runs it, a process of its own: the splash, the
// real main window with the program's own start-up and chart on the program folder BRELVO_HOME
// names, shown at 1000 x 640 as the program shows it. Once the chart has taken its first paint it
// writes "painted" to its output and ends; a start-up that fails writes "failed". Dialogs are
// written to the error output and answered as by their close box, the question before a version
// step of the database with OK, as the user who upgrades answers it; a modal window the start
// opens (the bookings a check found, say) is closed as by its close box and its name written.
#include "app/AppConstants.h"
#include "app/StartupForm.h"
#include "chart/BelegungsPlan.h"
#include "main/BrelvoApplication.h"
#include "main/MainForm.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "platform/UnattendedDialogService.h"

#include <QEvent>
#include <QScopeGuard>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Agrees to the database's version steps; every other dialog as unattended.
class UpgradingDialogService : public UnattendedDialogService {
public:
    int messageBox(MessageKind kind, const QString &text, int buttons) override
    {
        const int closed = UnattendedDialogService::messageBox(kind, text, buttons);
        const bool upgradeQuestion = text.contains(QStringLiteral("Datenbankstruktur muss für das Update"));
        return upgradeQuestion && (buttons & buttonBit(MessageButton::Ok)) ? MessageButton::Ok : closed;
    }
};

// Says "painted" and ends the event loop once the chart's first paint event has been delivered.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget &chart) { chart.installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_painted = false;
};

std::unique_ptr<TMainForm> startMainForm()
{
    TStartupForm splash;
    StartupForm = &splash;
    const auto forgetSplash = qScopeGuard([] { StartupForm = nullptr; });
    splash.show();
    splash.repaint();
    return std::make_unique<TMainForm>();
}

} // namespace

int main(int argc, char *argv[])
{
    BrelvoApplication application(argc, argv);
    UpgradingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    ScriptedModalRunner closingEveryWindow;
    ModalRunner::setInstance(&closingEveryWindow);
    const auto restore = qScopeGuard([] {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    });
    QApplication::setApplicationName(AppConstants::ApplicationTitle);
    const std::unique_ptr<TMainForm> mainForm = startMainForm();
    for (const QString &window : closingEveryWindow.dialogsRun())
        std::fprintf(stderr, "closed the window %s\n", qUtf8Printable(window));
    auto *chart = mainForm->findChild<TBelegungsPlan *>(QStringLiteral("BelegungsPlan"));
    if (mainForm->startUpOk() != 1 || !chart) {
        std::fputs("failed\n", stdout);
        return 1;
    }
    FirstPaint paint(*chart);
    mainForm->resize(1000, 640);
    mainForm->show();
    return QApplication::exec();
}
