/*
 * Drives the exchange of vacancy and request files with an FTP server and logs its steps in a
 * progress window. Sending and receiving both claim the window through startTransfer(), check
 * their settings and hand dial() the steps to go on with. dial() either connects directly or
 * starts a dial-up, after which its events and a timer carry the transfer on. transferFinished()
 * releases the claim, and until then a further request only brings the window to the front.
 */
#include "requests/Orvanta.h"

#include "app/Globalvars.h"
#include "app/ProgressForm.h"
#include "app/RasManager.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "requests/DialUpManager.h"
#include "requests/FtpCurlClient.h"
#include "requests/VacancyFileWriter.h"
#include "widgets/ModalResult.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

constexpr int DialTickMs = 1000;
constexpr int64_t DialTimeoutSeconds = 30;

KxSQL *instanceConnection = nullptr;
std::function<void()> instanceRequestsDialog;

} // namespace

// A service left null is replaced by the standard one, the clock only when clock() is asked. A
// missing openRequests stays empty, and then no dialog follows a transfer.
Orvanta::Orvanta(KxSQL &sql, IdSource &ids, const WorkstationSettings &settings, OrvantaServices services)
    : m_sql(sql), m_ids(ids), m_settings(settings), m_clock(services.clock),
      m_ftp(services.ftp ? std::move(services.ftp) : std::make_unique<FtpCurlClient>()),
      m_progressWindow(std::make_unique<TProgressForm>()),
      m_dialUp(services.dialUp ? std::move(services.dialUp) : DialUpManager::standard(RasPhoneBook::standard())),
      m_openRequests(std::move(services.openRequests))
{
    m_rasTimer.setInterval(DialTickMs);
    connectCommand(&m_rasTimer, &QTimer::timeout, &m_rasTimer, [this] { onRasTimer(); });
}

Orvanta::~Orvanta() = default;

Orvanta &Orvanta::getInstance()
{
    // Never destroyed: its window must not outlive the application object, so it is left to the
    // end of the process. A link asked for before the main window named its component works on
    // one without connection, whose statements fail.
    static KxSQL *const unconnected = instanceConnection ? nullptr : new KxSQL();
    // Set up by the first call alone: a connection or dialog named after that no longer reaches
    // this instance.
    static Orvanta *const instance =
        new Orvanta(instanceConnection ? *instanceConnection : *unconnected, NetControl::getInstance(), AppSettings,
                    OrvantaServices{nullptr, nullptr, nullptr, instanceRequestsDialog});
    return *instance;
}

void Orvanta::setInstanceConnection(KxSQL *mainSql)
{
    instanceConnection = mainSql;
}

void Orvanta::setInstanceRequestsDialog(std::function<void()> openRequests)
{
    instanceRequestsDialog = std::move(openRequests);
}

void Orvanta::log(const QString &text)
{
    m_progressWindow->ListView()->addItem(text);
}

void Orvanta::createVacancyFile(int64_t windowStart, int64_t windowEnd)
{
    const QString name = m_settings.orvantaVakanzenName;
    if (name.isEmpty()) {
        DialogService::instance().messageBox(MessageKind::Error,
                                             QStringLiteral("Vakanz-Dateiname wurde nicht angegeben!"),
                                             buttonBit(MessageButton::Ok));
        return;
    }
    const QString fileName = vacancyFolder() + u'/' + name;
    VacancyFileWriter(m_sql, DBAdapter::getInstance()).write(fileName, windowStart, windowEnd);
    log(QFileInfo::exists(fileName) ? QStringLiteral("Vakanzdatei %1 erstellt.").arg(name)
                                    : QStringLiteral("Vakanzdatei %1 nicht erstellt!").arg(name));
}

RequestImport Orvanta::importRequestFile(const QString &fileName)
{
    return RequestFileImporter(m_sql, m_ids, DBAdapter::getInstance()).import(fileName);
}

void Orvanta::sendVacancies()
{
    // Once this has returned true, each way out has to reach transferFinished(). Otherwise
    // m_transferRunning stays set and later transfers would only raise the window. The settings
    // are checked after it because their message goes to the list that startTransfer() clears.
    if (!startTransfer(QStringLiteral("Vakanzen senden...")))
        return;
    if (m_settings.orvantaVakanzenName.isEmpty() || m_settings.orvantaHost.isEmpty()) {
        log(QStringLiteral("Vakanz-Dateiname oder Hostname wurde nicht angegeben!"));
        transferFinished(0);
        return;
    }
    dial(&Orvanta::onSendRasConnected, &Orvanta::onSendRasDisconnected, &Orvanta::connectForSend);
}

void Orvanta::receiveRequests()
{
    if (!startTransfer(QStringLiteral("Anfragen übertragen...")))
        return;
    QDir().mkpath(AppPaths::tmpFolder());
    if (m_settings.orvantaAnfragenName.isEmpty() || m_settings.orvantaHost.isEmpty()) {
        log(QStringLiteral("Dateiname für Anfragen oder Hostname wurde nicht angegeben!"));
        transferFinished(0);
        return;
    }
    dial(&Orvanta::onReceiveRasConnected, &Orvanta::onReceiveRasDisconnected, &Orvanta::connectForReceive);
}

bool Orvanta::startTransfer(const QString &caption)
{
    TProgressForm &window = *m_progressWindow;
    if (m_transferRunning) {
        window.show();
        window.raise();
        window.activateWindow();
        return false;
    }
    m_transferRunning = true;
    // Stays disabled until transferFinished(), so the window cannot be confirmed while the
    // transfer runs.
    window.btnOk()->setEnabled(false);
    window.setWindowTitle(caption);
    window.ListView()->clear();
    setBar(0);
    window.show();
    return true;
}

bool Orvanta::dialsUp() const
{
    return m_settings.rasUseRas && !m_dialUp->alwaysOnline();
}

// Takes the step for an established line, the one for its end, and the one that needs no dialling.
// Without dial-up only the last is used, and it runs within this call.
void Orvanta::dial(void (Orvanta::*connected)(), void (Orvanta::*disconnected)(), void (Orvanta::*direct)())
{
    if (!dialsUp()) {
        (this->*direct)();
        return;
    }
    const QString connection = m_settings.rasConnection;
    m_entryIndex = m_dialUp->IndexOf(connection);
    if (m_entryIndex == -1) {
        log(QStringLiteral("Wählverbindung ") + connection + QStringLiteral(" wurde nicht gefunden."));
        transferFinished(0);
        return;
    }
    log(QStringLiteral("Einwahl über ") + connection + QStringLiteral(" wird gestartet..."));
    // Both handlers are in place before Connect() and Start(), so an early event is not lost.
    m_dialUp->OnConnectWithIndex = [this, connected](int) { (this->*connected)(); };
    m_dialUp->OnDisconnectWithIndex = [this, disconnected](int) { (this->*disconnected)(); };
    m_dialUp->Connect(m_entryIndex);
    // 0 stands for "no tick yet"; the first tick of the timer puts the real time here.
    m_dialStartTime = 0;
    m_rasTimer.start();
    m_dialUp->Start();
}

// Watches only for the timeout. If the first tick comes at second 100, the dial-up may last
// through second 130 and is given up on the first tick after that. When the line is found
// connected the timer just stops, since the connect handler carries the transfer on.
void Orvanta::onRasTimer()
{
    const int64_t now = clock().utcSeconds();
    if (m_dialStartTime == 0) {
        m_dialStartTime = now;
        return;
    }
    if (m_dialUp->GetConnected(m_entryIndex)) {
        m_rasTimer.stop();
        return;
    }
    if (now <= m_dialStartTime + DialTimeoutSeconds)
        return;
    log(QStringLiteral("Verbindungs-Timeout."));
    log(QStringLiteral("Verbindung nicht erfolgreich"));
    m_dialUp->DisConnect(m_entryIndex);
    m_dialUp->Stop();
    // Has to come before transferFinished(), whose modal window runs an event loop in which
    // further ticks would arrive.
    m_rasTimer.stop();
    transferFinished(0);
    m_dialStartTime = 0;
}

void Orvanta::onSendRasConnected()
{
    log(QStringLiteral("RAS-Verbindung hergestellt..."));
    // Stopped before the FTP part begins, so the dial-up timeout cannot end a transfer that is
    // under way.
    m_rasTimer.stop();
    m_dialUp->OnConnectWithIndex = nullptr;
    m_dialUp->Stop();
    connectForSend();
}

void Orvanta::onReceiveRasConnected()
{
    log(QStringLiteral("RAS-Verbindung hergestellt..."));
    m_rasTimer.stop();
    m_dialUp->OnConnectWithIndex = nullptr;
    m_dialUp->Stop();
    connectForReceive();
}

// Unlike the connect handler, this one stays installed once the line stands, so a line that drops
// during the transfer ends here too.
void Orvanta::onSendRasDisconnected()
{
    m_dialUp->Stop();
    log(QStringLiteral("RAS-Verbindung wurde beendet..."));
    transferFinished(0);
}

void Orvanta::onReceiveRasDisconnected()
{
    m_dialUp->Stop();
    log(QStringLiteral("RAS-Verbindung wurde beendet..."));
    // A count above 0 makes transferFinished() open the requests dialog; the handler for sending
    // passes 0 and so does not.
    transferFinished(m_listedCount);
}

void Orvanta::transferFinished(int count)
{
    // The flag falls only on leaving, even by an exception. While the modal window or the requests
    // dialog is open, a new transfer is therefore still turned away.
    const auto ended = qScopeGuard([this] { m_transferRunning = false; });
    TProgressForm &window = *m_progressWindow;
    setBar(100);
    window.btnOk()->setEnabled(true);
    // The window has been open without being modal, so it is hidden before it can be shown again
    // as a modal one. With orvantaCloseRequestWindow set it simply stays hidden.
    window.hide();
    if (!m_settings.orvantaCloseRequestWindow && window.showModal() == ModalResult::Ok)
        window.hide();
    if (count > 0 && m_openRequests)
        m_openRequests();
}

void Orvanta::setBar(int position)
{
    m_progressWindow->ProgressBar()->setValue(position);
}

const Clock &Orvanta::clock() const
{
    return m_clock ? *m_clock : Clock::instance();
}

QString Orvanta::vacancyFolder() const
{
    const QString local = m_settings.orvantaVakanzenPathLocal;
    // Without a configured path the file goes to the temporary folder.
    return local.isEmpty() ? AppPaths::tmpFolder() : AppPaths::resolve(local);
}
