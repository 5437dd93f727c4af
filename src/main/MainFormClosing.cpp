#include "main/MainForm.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/TrayOffer.h"
#include "db/SqlTrace.h"
#include "dialogs/DialogIcons.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/IniFile.h"
#include "widgets/ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMetaObject>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>

namespace {

// The question of the close button and of "Beenden"; true for "Ja".
bool confirmEnd()
{
    return ShowDiag(QApplication::applicationName(), QStringLiteral("Beenden"), QStringLiteral("Brelvo schließen?"),
                    QStringLiteral("Wollen Sie den Brelvo wirklich beenden?"), DialogIcons::Question,
                    DiagButtons::Ja | DiagButtons::Nein) == DiagButtons::Ja;
}

} // namespace

void TMainForm::bindClosingCommands()
{
    connectCommand(findChild<QAction *>(QStringLiteral("Beenden1")), &QAction::triggered, this, &TMainForm::Beenden1Click);
    connectCommand(findChild<QAction *>(QStringLiteral("ProgramminsTray1")), &QAction::triggered, this,
            &TMainForm::ProgramminsTray1Click);
}

// Without a tray the command is left out: it would hide the window behind an icon that is not
// there. Its tool tip says why.
void TMainForm::setUpTrayIcon()
{
    setWindowIcon(programIcon());
    auto *toTray = findChild<QAction *>(QStringLiteral("ProgramminsTray1"));
    const bool trayAvailable = desktopHasTray();
    toTray->setEnabled(trayAvailable);
    toTray->setToolTip(trayAvailable ? QString() : noTrayReason());
    // A menu shows its entries' tool tips only when asked to.
    for (QObject *holder : toTray->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(holder))
            menu->setToolTipsVisible(true);
    }
    if (!trayAvailable)
        return;
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setObjectName(QStringLiteral("CoolTrayIcon1"));
    connectCommand(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            CoolTrayIcon1DblClick();
    });
    m_trayIcon->show();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A close whose saving failed stops there: the window stays.
    const bool ranThrough = CommandEdge::run([&] {
        if (!m_startUpOk || m_maintenanceMode) {
            QMainWindow::closeEvent(event);
            return;
        }
        // Saved before the question, so a "Nein" keeps them as well.
        saveForClose();
        if (AppSettings.askBefore && AppSettings.mainFormCloseQuestion) {
            event->ignore();
            if (confirmEnd()) {
                ConfigIni.reset();
                quitApplication();
            } else {
                startPollWorker();
            }
            return;
        }
        ConfigIni.reset();
        quitApplication();
        QMainWindow::closeEvent(event);
    });
    if (!ranThrough)
        event->ignore();
}

void TMainForm::saveForClose()
{
    // The keep-alive runs on through the question: only the poll stops, and a save that fails
    // leaves the program working as before the close.
    stopPollWorker();
    auto resumePoll = qScopeGuard([this] { startPollWorker(); });
    AppSettings.mainForm = windowPlace();
    m_environment.globals->saveConfig(*ConfigIni, AppSettings, m_bPlan);
    resumePoll.dismiss();
}

void TMainForm::endAsClosed()
{
    // Asked by a signal: the end comes whatever the settings file says, and nobody may be there
    // to read a box, so a failed save goes to the trace.
    if (m_startUpOk && !m_maintenanceMode && ConfigIni) {
        try {
            saveForClose();
        } catch (const std::exception &failure) {
            SqlTrace::recordInAll(QStringLiteral("error"),
                                  QStringLiteral("Die Einstellungen konnten beim Beenden nicht gespeichert werden: ") +
                                      QString::fromUtf8(failure.what()));
        }
        ConfigIni.reset();
    }
    quitApplication();
}

void TMainForm::Beenden1Click()
{
    // Nothing is saved on this way out.
    if (confirmEnd())
        quitApplication();
}

void TMainForm::ProgramminsTray1Click()
{
    if (AppSettings.mainFormHideInfo)
        ShowDiag(QApplication::applicationName(), QStringLiteral("Information"),
                 QStringLiteral("Brelvo wiederherstellen"),
                 QStringLiteral("Wenn Sie den Brelvo wiederherstellen wollen, klicken Sie bitte doppelt auf das "
                                "Symbol in der Taskleiste (neben der Uhr)!"),
                 DialogIcons::Notice, DiagButtons::Ok);
    hideToTray();
}

void TMainForm::CoolTrayIcon1DblClick()
{
    if (m_hiddenInTray) {
        showNormal();
        activateWindow();
        m_hiddenInTray = false;
        // Showing the window from the tray restores the application.
        ApplicationEvents1Restore();
    } else {
        hideToTray();
    }
}

void TMainForm::ApplicationEvents1Restore()
{
    if (m_documentBarOpen == 1)
        hide();
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool wasMinimised = static_cast<QWindowStateChangeEvent *>(event)->oldState().testFlag(Qt::WindowMinimized);
    // Handled once the restore is complete: a restore that also shows the window shows it after
    // announcing the new state.
    if (wasMinimised && !isMinimized())
        invokeCommand(this, &TMainForm::ApplicationEvents1Restore, Qt::QueuedConnection);
}

void TMainForm::hideToTray()
{
    // Without a tray there is no icon to bring the window back: it is minimised instead, unless
    // it is hidden already (the document bar stands in for it).
    if (m_trayIcon || isHidden())
        hide();
    else
        showMinimized();
    m_hiddenInTray = true;
}
