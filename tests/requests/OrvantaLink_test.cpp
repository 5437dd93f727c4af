/*
 * Checks how Orvanta dials, runs the FTP exchange, hangs up and reports to its progress window,
 * without a real line, server or waiting time. The fixture hands it a scripted FTP client, a
 * scripted dial-up manager and a manual clock, and keeps raw pointers to the first two to steer
 * them. A transfer goes from sendVacancies() or receiveRequests() through the dial, stepped by
 * tick(), to ConnectAsync(); the test then answers with connected(), which runs the remaining
 * requests as one nested chain of callbacks. Once a line was up, a further check() must report the
 * hang-up before the transfer counts as ended.
 */
#include "app/ProgressForm.h"
#include "app/WorkstationSettings.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "platform/Clock.h"
#include "platform/ModalRunner.h"
#include "requests/Orvanta.h"
#include "support/ProgramFolder.h"
#include "widgets/WidgetPictures.h"

#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class NoIds : public IdSource {
public:
    int getNextId(const QString &) override { return -1; }
};

// An FTP client that notes its requests. The connect is answered when the test says so; the
// waiting requests report at once, the listing with the answer the test set.
class RecordingFtpClient : public FtpClient {
public:
    void ConnectAsync() override { requests << QStringLiteral("connect"); }
    void Put() override { done(FtpRequest::ftpPutAsync, QStringLiteral("put"), 0); }
    void Get() override
    {
        // Written before the report, because the handler run by done() may read the file at once.
        // The text has no "[Data]" section, so the import refuses it.
        write("no request");
        done(FtpRequest::ftpGetAsync, QStringLiteral("get ") + QString::fromUtf8(HostFileName), 0);
    }
    void Ls() override
    {
        // With the default error 450 no listing is written. A test that wants files listed sets
        // listingError to 0 and fills listing.
        if (listingError == 0)
            write(listing);
        done(FtpRequest::ftpLsAsync, QStringLiteral("ls ") + QString::fromUtf8(HostFileName), listingError);
    }
    void Dele() override { done(FtpRequest::ftpDeleAsync, QStringLiteral("dele"), 0); }
    void Quit() override { done(FtpRequest::ftpQuitAsync, QStringLiteral("quit"), 0); }

    // Call it only after the link has asked for the connect. As the other requests report from
    // within their own call, connected(0) returns only when the whole exchange, down to the quit,
    // has run.
    void connected(int error) { OnRequestDone(FtpRequest::ftpConnectAsync, error); }

    QStringList requests;
    int listingError = 450;
    QByteArray listing;

private:
    void write(const QByteArray &contents) const
    {
        // WriteOnly alone truncates the file, so nothing of an earlier listing or download remains
        // behind the new contents.
        QFile file(LocalFileName);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }

    void done(FtpRequest kind, const QString &name, int error)
    {
        // Noted before the report: the handler may start the next request inside OnRequestDone,
        // and noting afterwards would turn the order of the list round.
        requests << name;
        OnRequestDone(kind, error);
    }
};

// A dial-up manager played by the test: check() is its check of every second.
class ScriptedDialUp : public DialUpManager {
public:
    bool alwaysOnline() const override { return false; }
    // Gives -1 for a name not in entries. The only default entry has index 0, the index that
    // fire() reports.
    int IndexOf(const QString &name) const override { return static_cast<int>(entries.indexOf(name)); }
    void Connect(int) override
    {
        calls << QStringLiteral("Connect");
        // Only marks the dial as begun. The line comes up later, in check(), or does not come up
        // at all.
        m_dialing = true;
    }
    void DisConnect(int) override
    {
        calls << QStringLiteral("DisConnect");
        // A hang-up is reported later only if the line was up. Hanging up during an unfinished
        // dial leaves nothing to report, so the link must not wait for one after a time-out.
        m_hangUpDue = m_connected;
        m_connected = false;
    }
    bool GetConnected(int) const override { return m_connected; }
    void Start() override
    {
        calls << QStringLiteral("Start");
        m_started = true;
        // A line that is already up is reported from within Start(), without a check. After
        // DisConnect() the flag is false, so a Start() that waits for the hang-up does not report
        // a connection.
        if (m_connected)
            fire(OnConnectWithIndex);
    }
    void Stop() override
    {
        calls << QStringLiteral("Stop");
        m_started = false;
    }

    void check()
    {
        if (!m_started)
            return;
        ++m_checks;
        // The checks are counted from 1 and compared for equality, so connectAtCheck = 3 brings
        // the line up at the third check and -1 matches none.
        if (m_dialing && !m_connected && m_checks == connectAtCheck) {
            m_connected = true;
            fire(OnConnectWithIndex);
        }
        // The flag is cleared before the handler runs, so one hang-up is reported once, by the
        // first check after it while the manager is started.
        if (m_hangUpDue) {
            m_hangUpDue = false;
            fire(OnDisconnectWithIndex);
        }
    }
    void setConnected() { m_connected = true; }

    QStringList entries{QStringLiteral("Orvanta-Einwahl")};
    int connectAtCheck = -1; // never
    QStringList calls;

private:
    // The handler may detach itself: it runs as a copy.
    void fire(const std::function<void(int)> &handler)
    {
        const std::function<void(int)> copy = handler;
        if (copy)
            copy(0);
    }

    bool m_dialing = false;
    bool m_connected = false;
    bool m_started = false;
    bool m_hangUpDue = false;
    int m_checks = 0;
};

class OrvantaLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.orvantaHost = QStringLiteral("ftp.orvanta.example");
        settings.orvantaVakanzenName = QStringLiteral("vakanzen.txt");
        settings.orvantaAnfragenName = QStringLiteral("ANF");
        settings.rasConnection = QStringLiteral("Orvanta-Einwahl");
        clock.setUtcSeconds(1'750'000'000);
        auto ftpClient = std::make_unique<RecordingFtpClient>();
        auto dialUpManager = std::make_unique<ScriptedDialUp>();
        // Taken before the move below, after which the link's services own both objects. The
        // pointers are good until orvanta is reset or replaced.
        ftp = ftpClient.get();
        dialUp = dialUpManager.get();
        OrvantaServices services{std::move(ftpClient), std::move(dialUpManager), &clock, [this] { ++requestDialogs; }};
        // The tests change settings after this point and expect the link to follow, so it has to
        // work on this object and not on a copy.
        orvanta = std::make_unique<Orvanta>(sql, ids, settings, std::move(services));
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // The instance is global while runner belongs to the fixture, so it must be withdrawn
        // before the fixture goes.
        ModalRunner::setInstance(nullptr);
        orvanta.reset();
    }

    // One second of dialing: the manager checks, then the link's timer ticks.
    void tick()
    {
        // The order matters: the clock moves first, then the manager may report the line, and a
        // report that stops the timer keeps the link from counting this second towards its
        // time-out.
        clock.advanceSeconds(1);
        dialUp->check();
        if (orvanta->rasTimerActive())
            orvanta->onRasTimer();
    }

    QStringList logLines() const
    {
        QStringList lines;
        const QListWidget &log = *orvanta->progressWindow().ListView();
        for (int row = 0; row < log.count(); ++row)
            lines << log.item(row)->text();
        return lines;
    }

    int bar() const { return orvanta->progressWindow().ProgressBar()->value(); }
    bool okEnabled() const { return orvanta->progressWindow().btnOk()->isEnabled(); }

    ScopedProgramFolder folder;
    KxSQL sql;
    NoIds ids;
    WorkstationSettings settings;
    ManualClock clock;
    RecordingFtpClient *ftp = nullptr;
    ScriptedDialUp *dialUp = nullptr;
    std::unique_ptr<Orvanta> orvanta;
    ScriptedModalRunner runner;
    int requestDialogs = 0;
};

struct MissingSetting {
    const char *name;
    bool send;
    const char *host;
    const char *fileName;
    const char *message;
};

TEST_F(OrvantaLink, MissingHostOrNameEndsAtOnceWithoutConnecting)
{
    const char *sendMessage = "Vakanz-Dateiname oder Hostname wurde nicht angegeben!";
    const char *receiveMessage = "Dateiname für Anfragen oder Hostname wurde nicht angegeben!";
    for (const MissingSetting &missing : {MissingSetting{"SendWithoutHost", true, "", "vakanzen.txt", sendMessage},
                                          MissingSetting{"SendWithoutName", true, "host", "", sendMessage},
                                          MissingSetting{"ReceiveWithoutHost", false, "", "ANF", receiveMessage},
                                          MissingSetting{"ReceiveWithoutName", false, "host", "", receiveMessage}}) {
        SCOPED_TRACE(missing.name);
        settings.orvantaHost = QLatin1String(missing.host);
        // Both names get the same value, so a case need not say which of them its command reads.
        settings.orvantaVakanzenName = settings.orvantaAnfragenName = QLatin1String(missing.fileName);
        if (missing.send)
            orvanta->sendVacancies();
        else
            orvanta->receiveRequests();
        // The four cases share one link, so a log of exactly one line also shows that each command
        // starts with an emptied log.
        EXPECT_EQ(logLines(), QStringList({QString::fromUtf8(missing.message)}));
        EXPECT_EQ(bar(), 100);
        EXPECT_TRUE(okEnabled());
        EXPECT_FALSE(orvanta->transferRunning());
        EXPECT_EQ(orvanta->progressWindow().windowTitle(),
                  missing.send ? QStringLiteral("Vakanzen senden...") : QStringLiteral("Anfragen übertragen..."));
    }
    // The recorders are not cleared between the cases, so these checks cover all four.
    EXPECT_TRUE(ftp->requests.isEmpty());
    EXPECT_TRUE(dialUp->calls.isEmpty());
    EXPECT_EQ(requestDialogs, 0);
    keepPicture(pictureOf(orvanta->progressWindow()), QStringLiteral("OrvantaProgressWindow"));
}

struct DialCase {
    const char *name;
    const char *connection;
    bool alreadyConnected;
    int connectAtCheck; // -1: never
    QStringList log;
    int ticks; // seconds of dialing until the line came up or the dial gave up
};

TEST_F(OrvantaLink, DialsBeforeTheExchangeAndEndsThroughTheHangUp)
{
    const QString dialing = QStringLiteral("Einwahl über Orvanta-Einwahl wird gestartet...");
    const QString dialed = QStringLiteral("RAS-Verbindung hergestellt...");
    const QStringList exchange = {QStringLiteral("Verbinde mit ftp.orvanta.example"),
                                  QStringLiteral("Verbindung wurde getrennt, keine neuen Anfragen"),
                                  QStringLiteral("RAS-Verbindung wurde beendet...")};
    // An empty connection name is found in no entry and leaves two blanks in its message. "Never"
    // takes 32 ticks: the first notes the start at second 1, the 31st is 30 seconds past it and
    // still waits, the 32nd is 31 seconds past it and gives up. The exchange logs no new requests
    // because the listing fails with the default error.
    const std::vector<DialCase> cases = {
        {"EntryMissing", "", false, -1, {QStringLiteral("Wählverbindung  wurde nicht gefunden.")}, 0},
        {"ConnectedAtTheThirdTick", "Orvanta-Einwahl", false, 3, QStringList{dialing, dialed} + exchange, 3},
        {"AlreadyConnected", "Orvanta-Einwahl", true, -1, QStringList{dialing, dialed} + exchange, 0},
        {"Never",
         "Orvanta-Einwahl",
         false,
         -1,
         {dialing, QStringLiteral("Verbindungs-Timeout."), QStringLiteral("Verbindung nicht erfolgreich")},
         32},
    };
    for (const DialCase &dial : cases) {
        SCOPED_TRACE(dial.name);
        // Each case needs a fresh link and fresh recorders. The first call replaces the link
        // GoogleTest has just set up, and the TearDown() it runs at the end finds an empty
        // pointer, which reset() allows.
        SetUp();
        settings.rasConnection = QLatin1String(dial.connection);
        dialUp->connectAtCheck = dial.connectAtCheck;
        if (dial.alreadyConnected)
            dialUp->setConnected();

        orvanta->receiveRequests();
        int ticks = 0;
        // The bound of 40 lies above the longest expected dial of 32 ticks and ends the loop
        // should the timer not stop.
        while (orvanta->rasTimerActive() && orvanta->transferRunning() && ticks < 40) {
            tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, dial.ticks);
        if (ftp->requests.contains(QStringLiteral("connect"))) {
            ftp->connected(0);
            // The exchange is over, the line is being hung up: only its report ends the transfer.
            EXPECT_TRUE(orvanta->transferRunning());
            EXPECT_EQ(bar(), 90);
            EXPECT_FALSE(okEnabled());
            // The manager is started again after the hang-up because a stopped one makes no checks
            // and would not report the end of the line.
            EXPECT_EQ(dialUp->calls.mid(dialUp->calls.size() - 2),
                      QStringList({QStringLiteral("DisConnect"), QStringLiteral("Start")}));
            dialUp->check();
        }
        EXPECT_FALSE(orvanta->transferRunning());
        EXPECT_FALSE(orvanta->rasTimerActive());
        EXPECT_EQ(logLines(), dial.log);
        EXPECT_EQ(bar(), 100);
        EXPECT_TRUE(okEnabled());
        TearDown();
    }
}

TEST_F(OrvantaLink, TimeOutHangsUpOnTheFirstTickPastThirtySeconds)
{
    orvanta->sendVacancies();
    orvanta->onRasTimer(); // notes the start
    clock.advanceSeconds(30);
    orvanta->onRasTimer();
    EXPECT_TRUE(orvanta->transferRunning());
    clock.advanceSeconds(1);
    orvanta->onRasTimer();
    EXPECT_FALSE(orvanta->transferRunning());
    // The line was not up, so the link stops the manager at once instead of waiting for a hang-up
    // report.
    EXPECT_EQ(dialUp->calls, QStringList({QStringLiteral("Connect"), QStringLiteral("Start"),
                                          QStringLiteral("DisConnect"), QStringLiteral("Stop")}));
    EXPECT_TRUE(ftp->requests.isEmpty());
}

TEST_F(OrvantaLink, ACommandDuringATransferOnlyRaisesTheProgressWindow)
{
    // Nothing calls check() here, so the dial stays open and the transfer keeps running while the
    // further commands arrive.
    orvanta->sendVacancies();
    ASSERT_TRUE(orvanta->transferRunning());
    const QStringList log = logLines();
    orvanta->receiveRequests();
    orvanta->sendVacancies();
    EXPECT_EQ(logLines(), log);
    EXPECT_EQ(orvanta->progressWindow().windowTitle(), QStringLiteral("Vakanzen senden..."));
    EXPECT_EQ(dialUp->calls, QStringList({QStringLiteral("Connect"), QStringLiteral("Start")}));
}

TEST_F(OrvantaLink, WithoutDialUpTheRequestsOpenAfterTheLogWheneverFilesWereListed)
{
    settings.rasUseRas = false;
    ftp->listingError = 0;
    // The entry carries a folder: the download asks for "in/ANF7", while the log names only
    // "ANF7".
    ftp->listing = "in/ANF7\r\n";
    // The step runs while the progress window is shown modally. At that moment the request dialog
    // must not have been opened yet.
    runner.addStep([this](QDialog &) {
        EXPECT_EQ(requestDialogs, 0);
        return 1;
    });
    orvanta->receiveRequests();
    ftp->connected(0);
    // The file was no request: it is kept on the server.
    EXPECT_EQ(ftp->requests, QStringList({QStringLiteral("connect"), QStringLiteral("ls /ANF*"),
                                          QStringLiteral("get in/ANF7"), QStringLiteral("quit")}));
    EXPECT_TRUE(logLines().at(2).startsWith(QStringLiteral("Anfragedatei ANF7 wurde nicht übernommen: ")));
    // The count is of files transferred, not of requests stored: the refused file counts as 1 of
    // 1, and the request dialog opens all the same.
    EXPECT_EQ(logLines().last(), QStringLiteral("Verbindung wurde getrennt, 1 von 1 Dateien wurden übertragen"));
    EXPECT_TRUE(dialUp->calls.isEmpty());
    EXPECT_EQ(requestDialogs, 1);
    EXPECT_EQ(runner.stepsLeft(), 0);
    EXPECT_FALSE(orvanta->transferRunning());
}

} // namespace
