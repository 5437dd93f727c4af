#include "main/MainForm.h"

#include "ui_MainForm.h"

#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "db/DatabaseWait.h"
#include "db/KxSqlNoAnswer.h"
#include "db/SessionKeeper.h"
#include "dialogs/DialogIcons.h"
#include "dialogs/Kxdialogclass.h"
#include "main/BackgroundOutageNotice.h"
#include "main/HostedCommand.h"
#include "main/ImageDialog.h"
#include "main/IndexStepBeside.h"
#include "net/NetControl.h"
#include "net/NetEvent.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/ModalRunner.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace {

constexpr int PollWorkerIntervalMs = 1000;
constexpr int KeepAliveIntervalMs = 1000;
constexpr int CloseDelaySeconds = 20;

const QString CloseEvent = QStringLiteral("CLOSE");

// Counts a call into the coordination, or a dialog that may open while one is under way, so the
// keep-alive stays out of it. The call waits only briefly for another workstation's write: it is
// the program's own step, which must not hold the window, and is taken again at the next turn.
class NetCall {
public:
    explicit NetCall(int &busy) : m_busy(busy) { ++m_busy; }
    ~NetCall() { --m_busy; }
    NetCall(const NetCall &) = delete;
    NetCall &operator=(const NetCall &) = delete;

private:
    int &m_busy;
    const DatabaseWait::ShortWait m_shortWait;
};

int64_t now()
{
    return Clock::instance().utcSeconds();
}

} // namespace

void TMainForm::runBackgroundStep(const std::function<void()> &step)
{
    // The program's own index build holds the file for an index at a time: the poll waits for it
    // rather than meet it.
    if (m_indexStep && m_indexStep->building())
        return;
    runOwnStep(step);
}

void TMainForm::runOwnStep(const std::function<void()> &step)
{
    if (!m_outageNotice)
        m_outageNotice = new BackgroundOutageNotice(*m_ui->StatusBar1);
    try {
        step();
        // The outage is over once the steps' connection reached the database again; most steps
        // do not use it.
        if (m_net && m_net->isConnected())
            m_outageNotice->answered();
    } catch (const KxSqlNoAnswer &failure) {
        // Caught here and not at its edge, which would stop the poll for good; the user did not
        // ask for the step, and the next turn takes it again.
        m_outageNotice->failed(failure.kind());
    }
}

void TMainForm::startPollWorker()
{
    if (!m_pollWorker) {
        m_pollWorker = new QTimer(this);
        m_pollWorker->setSingleShot(true);
        m_pollWorker->setInterval(PollWorkerIntervalMs);
        connectCommand(m_pollWorker, &QTimer::timeout, this, [this] {
            // The worker ends with the program.
            if (ModalRunner::endRequested()) {
                m_pollWorkerRunning = false;
                return;
            }
            // A failed step is told at its own edge; the worker goes on with the next.
            CommandEdge::run([this] { pollStep(); });
            // Re-armed only after the step, so two steps never overlap.
            if (m_pollWorkerRunning)
                m_pollWorker->start();
        });
    }
    m_pollWorkerRunning = true;
    m_pollWorker->start();
}

void TMainForm::stopPollWorker()
{
    m_pollWorkerRunning = false;
    if (m_pollWorker)
        m_pollWorker->stop();
}

void TMainForm::startKeepAlive()
{
    // Its own timer, so a message left open keeps the session and its period locks alive.
    m_keepAliveTimer = new QTimer(this);
    m_keepAliveTimer->setInterval(KeepAliveIntervalMs);
    connectCommand(m_keepAliveTimer, &QTimer::timeout, this, &TMainForm::keepAlive);
    m_keepAliveTimer->start();
}

void TMainForm::keepAlive()
{
    if (m_maintenanceMode || ModalRunner::endRequested() || m_netBusy > 0 || !m_net)
        return;
    const NetCall call(m_netBusy);
    // The window's thread ticks: the keeper writes the session only once it does not.
    coordinationWritingSession();
    // The session never pauses for the program's own long work, or other workstations would take
    // it for dead and free its locks: where the index build holds the database file, the build
    // writes the session with each index; elsewhere it leaves the coordination's connection free.
    if (m_indexStep && m_indexStep->keepSession(m_net->sessionRefresh()))
        return;
    runOwnStep([this] { m_net->tick(); });
}

void TMainForm::pollStep()
{
    runBackgroundStep([this] { MainSyncroFunc(); });
}

void TMainForm::MainSyncroFunc()
{
    processNetEvents();
}

void TMainForm::processNetEvents()
{
    if (m_maintenanceMode || now() <= m_lastPoll + 1)
        return;
    QList<NetEvent> events;
    {
        const NetCall call(m_netBusy);
        // The poll's tick may be the window thread's first after its own long work.
        NetControl &net = coordinationWritingSession();
        net.tick();
        events = net.getEvents();
    }
    QStringList handled;
    for (const NetEvent &event : events) {
        handleNetEvent(event);
        handled << event.eventId;
    }
    if (!handled.isEmpty()) {
        const NetCall call(m_netBusy);
        m_net->deleteEvents(handled);
    }
    refreshChartLocks();
    fireDueLocalEvents();
    m_lastPoll = now();
}

// Locks taken or released since the last poll, this workstation's own included, show within one
// poll; the chart reads them on the coordination's connection.
void TMainForm::refreshChartLocks()
{
    if (!m_bPlan)
        return;
    const NetCall call(m_netBusy);
    m_bPlan->refreshLocks();
}

void TMainForm::handleNetEvent(const NetEvent &event)
{
    if (event.event == QStringLiteral("BPLANREDRAW")) {
        m_bPlan->setRedrawFull(true);
    } else if (event.event == QStringLiteral("RELOADAPPS")) {
        reloadRentObjectList(*m_environment.globals, AppSortGroups);
        m_bPlan->setRedrawFull(true);
    } else if (event.event == QStringLiteral("MESSAGE")) {
        QString sender;
        {
            // Gone before it is shown: a message is never shown twice.
            const NetCall call(m_netBusy);
            m_net->deleteEvent(event.eventId);
            sender = m_net->getSessionName(event.sender);
        }
        showNetMessage(sender, event.data);
    }
}

void TMainForm::showNetMessage(const QString &sender, const QString &data)
{
    const QString title = QApplication::applicationName();
    if (data.endsWith(QStringLiteral("FORCECLOSE"))) {
        quitApplication();
    } else if (data.endsWith(QStringLiteral("MOB"))) {
        auto *dialog = new TImageDialog(this);
        dialog->setText(QStringLiteral("Sie wurden gerade von  ") + sender + QStringLiteral(" gemob't."));
        dialog->showModal();
    } else if (data.endsWith(CloseEvent)) {
        ShowDiag(title, QStringLiteral("Nachicht"),
                 QStringLiteral("Sie haben eine Nachicht ") + sender + QStringLiteral(" erhalten!"),
                 QStringLiteral("Der Brelvo wird nach Bestätigung in 20 Sekunden selbstständig geschlossen, da "
                                "eine CLOSE-Meldung gesendet wurde."),
                 DialogIcons::Notice, DiagButtons::Ok);
        m_localEvents.append(LocalEvent{now() + CloseDelaySeconds, CloseEvent});
    } else {
        ShowDiag(title, QStringLiteral("Nachicht"),
                 QStringLiteral("Sie haben eine Nachicht von ") + sender + QStringLiteral(" erhalten!"), data,
                 DialogIcons::Notice, DiagButtons::Ok);
    }
}

void TMainForm::fireDueLocalEvents()
{
    const int64_t time = now();
    for (qsizetype i = 0; i < m_localEvents.size();) {
        if (m_localEvents[i].time > time) {
            ++i;
            continue;
        }
        if (m_localEvents[i].event == CloseEvent)
            quitApplication();
        m_localEvents.removeAt(i);
    }
}
