/*
 * Runs Orvanta's sending and receiving against a real FTP server process on the local machine.
 * Each test prepares served files, control files and settings, starts a transfer, waits until it
 * has ended and then compares the log lines, the database rows, the files left on the server and
 * those left on disk. The events list is shared by the scripted log window and the openRequests
 * callback, so it shows which of the two came first. The settings are changed between transfers on
 * one Orvanta object, which must pick up the new values.
 */
#include "app/ProgressForm.h"
#include "app/WorkstationSettings.h"
#include "platform/AppPaths.h"
#include "platform/ModalRunner.h"
#include "requests/LocalFtpServerProcess.h"
#include "requests/Orvanta.h"
#include "requests/RequestsDatabaseTest.h"
#include "support/KxsqlTestConnection.h"
#include "support/ProgramFolder.h"

#include <QDirIterator>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Builds a request file with one data record. The given name becomes the record's fourth field,
// after the letter, date and time, and arrives in the NAME column, so a test can tell from the
// rows which file was imported.
QByteArray requestFile(const char *name)
{
    return QByteArrayLiteral("[Header]\r\nCreator=Orvanta\r\nVersion=1.0\r\nFieldSeparator=|\r\n[Data]\r\n"
                             "B|12.02.2025|14:31|") +
           name +
           QByteArrayLiteral("|Jürgen|Herr|Hauptstraße 12a|24103|Kiel|Deutschland|0431/12345|||jg@example.org|3|Ahorn|"
                             "10.03.2025|17.03.2025|2|1||1|Wir kommen.|\r\nEND\r\n");
}

// Every file below a folder, as paths relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden and system files are included, so that a leftover of that kind is noticed too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order; sorting makes the lists comparable.
    files.sort();
    return files;
}

// The link against the local test server: a fresh program folder, the standard FTP client and
// dial-up manager (so USERAS keeps its default), and a recorder for the progress window's modal
// showing and the requests dialog.
class LocalFtpServer : public RequestsDatabaseTest {
protected:
    void SetUp() override
    {
        RequestsDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFailure())
            return;
        server = std::make_unique<LocalFtpServerProcess>();
        // An empty port means that no server is there. The fatal failure keeps the test body from
        // running, but TearDown still runs, with orvanta not yet built.
        ASSERT_FALSE(server->port().isEmpty()) << "the test FTP server did not start";
        settings.orvantaHost = QStringLiteral("127.0.0.1");
        settings.orvantaPort = server->port();
        settings.orvantaUserId = QLatin1String(LocalFtpServerProcess::User);
        settings.orvantaUserPass = QLatin1String(LocalFtpServerProcess::Password);
        settings.orvantaVakanzenName = QStringLiteral("vakanzen.txt");
        settings.orvantaAnfragenName = QStringLiteral("ANF");
        OrvantaServices services;
        // Only notes the call, so no real dialog opens.
        services.openRequests = [this] { events << QStringLiteral("requests dialog"); };
        orvanta = std::make_unique<Orvanta>(*mainSql, *ids, settings, std::move(services));
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        // The runner is a member of this fixture, so the global pointer to it is cleared before
        // the fixture goes. Orvanta was built on mainSql and ids and talks to the server; it is
        // therefore destroyed before both the server and the base fixture's TearDown.
        ModalRunner::setInstance(nullptr);
        orvanta.reset();
        server.reset();
        RequestsDatabaseTest::TearDown();
    }

    // Answers the progress window's modal showing with "OK", noting it.
    void confirmLog()
    {
        runner.addStep([this](QDialog &) {
            events << QStringLiteral("log confirmed");
            return 1;
        });
    }

    void waitForEnd()
    {
        // The transfer goes on after the starting call has returned. qWaitFor keeps the event loop
        // running meanwhile, and gives up after 30 seconds.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !orvanta->transferRunning(); }, 30000));
    }

    QStringList logLines() const
    {
        // Copies the rows of the progress window's list. The tests compare the whole list after
        // each transfer, so a new transfer must start with an empty log.
        QStringList lines;
        const QListWidget &log = *orvanta->progressWindow().ListView();
        for (int row = 0; row < log.count(); ++row)
            lines << log.item(row)->text();
        return lines;
    }

    int bar() const { return orvanta->progressWindow().ProgressBar()->value(); }
    int requestRows() { return static_cast<int>(rowsOf(DBTables::RE, {QStringLiteral("NAME")}).size()); }

    const ScopedProgramFolder &programFolder() const { return connection->folder(); }

    std::unique_ptr<LocalFtpServerProcess> server;
    WorkstationSettings settings;
    std::unique_ptr<Orvanta> orvanta;
    ScriptedModalRunner runner;
    QStringList events;
};

struct SendCase {
    const char *name;
    const char *vakanzenPath;
    const char *arrivesAs;
};

TEST_P(LocalFtpServer, SendPutsTheVacancyFileByteForByte)
{
    // The content holds bytes that are not valid UTF-8, a zero byte and no final line end, and is
    // 70023 bytes long. Treating it as text, stopping at the zero byte or sending just a first
    // block would each change it. QByteArrayLiteral takes its length from the literal, which keeps
    // the zero byte.
    const QByteArray contents =
        QByteArrayLiteral("Version; 2\r\n\xAE;caf\xE9\r\n\x00\x01\xFF") + QByteArray(70000, 'x');
    programFolder().writeFile(QStringLiteral("tmp/vakanzen.txt"), contents);
    // The target folder is made beforehand, so the test does not ask the transfer to create it.
    QDir().mkpath(server->servedFile(QStringLiteral("orv/up")));
    // With an empty path the file must land directly in the served folder.
    for (const SendCase &send :
         {SendCase{"InAFolder", "orv/up", "orv/up/vakanzen.txt"}, SendCase{"BareName", "", "vakanzen.txt"}}) {
        SCOPED_TRACE(send.name);
        settings.orvantaVakanzenPath = QLatin1String(send.vakanzenPath);
        confirmLog();
        orvanta->sendVacancies();
        waitForEnd();
        EXPECT_EQ(logLines(),
                  QStringList({QStringLiteral("Verbinde mit 127.0.0.1"), QStringLiteral("Datei wurde übertragen...")}));
        QFile arrived(server->servedFile(QLatin1String(send.arrivesAs)));
        ASSERT_TRUE(arrived.open(QIODevice::ReadOnly));
        EXPECT_EQ(arrived.readAll(), contents);
        EXPECT_EQ(bar(), 100);
        EXPECT_TRUE(orvanta->progressWindow().btnOk()->isEnabled());
    }
    // The events are not cleared between the two passes, so there is one confirmation for each.
    EXPECT_EQ(events, QStringList({QStringLiteral("log confirmed"), QStringLiteral("log confirmed")}));
}

struct ReceiveCase {
    const char *name;
    const char *anfragenPath;
    // Decides whether the log window waits for its OK before the requests dialog opens, or the
    // dialog follows at once.
    bool closeRequestWindow;
    QStringList events;
};

TEST_P(LocalFtpServer, ReceiveImportsAndDeletesTwoRequestFiles)
{
    const QString confirmed = QStringLiteral("log confirmed");
    const QString dialog = QStringLiteral("requests dialog");
    for (const ReceiveCase &receive : {ReceiveCase{"LogConfirmedFirst", "", false, {confirmed, dialog}},
                                       ReceiveCase{"DialogAtOnce", "anfragen", true, {dialog}}}) {
        SCOPED_TRACE(receive.name);
        events.clear();
        // Gives "anfragen/" in the second pass and nothing in the first, so that no path starts
        // with a slash.
        const QString prefix = *receive.anfragenPath ? QLatin1String(receive.anfragenPath) + u'/' : QString();
        server->serve(prefix + QStringLiteral("ANF1"), requestFile("Eins"));
        server->serve(prefix + QStringLiteral("ANF2"), requestFile("Zwei"));
        // Does not begin with the configured name ANF, so it must be neither fetched nor deleted.
        server->serve(QStringLiteral("other.txt"), "not a request");
        settings.orvantaAnfragenPath = QLatin1String(receive.anfragenPath);
        settings.orvantaCloseRequestWindow = receive.closeRequestWindow;
        // The rows of the first pass stay in the table, so the import is measured as a difference.
        const int rowsBefore = requestRows();
        // A step is scripted only where the log window is expected to be shown; the check for
        // steps left over then proves that it was used.
        if (!receive.closeRequestWindow)
            confirmLog();

        orvanta->receiveRequests();
        waitForEnd();

        EXPECT_EQ(logLines(),
                  QStringList({QStringLiteral("Verbinde mit 127.0.0.1"), QStringLiteral("Empfange Anfragedatei ANF1"),
                               QStringLiteral("Empfange Anfragedatei ANF2"),
                               QStringLiteral("Verbindung wurde getrennt, 2 von 2 Dateien wurden übertragen")}));
        EXPECT_EQ(requestRows(), rowsBefore + 2);
        EXPECT_EQ(server->servedFiles(), QStringList({QStringLiteral("other.txt")}));
        // The downloaded copies must be gone after the import as well.
        EXPECT_EQ(filesBelow(AppPaths::tmpFolder()), QStringList());
        EXPECT_EQ(events, receive.events);
        EXPECT_EQ(bar(), 100);
        EXPECT_EQ(runner.stepsLeft(), 0);
    }
}

struct FailureCase {
    const char *name;
    // Sets up the failure, through the server's control folder or through the settings.
    std::function<void(const LocalFtpServerProcess &, WorkstationSettings &)> arrange;
    QStringList log;
};

TEST_P(LocalFtpServer, FailedReceivesOpenNoDialog)
{
    const QString connecting = QStringLiteral("Verbinde mit 127.0.0.1");
    const QString nothingNew = QStringLiteral("Verbindung wurde getrennt, keine neuen Anfragen");
    // The first three cases get a connection and so end with the line about no new requests. The
    // wrong password stops before that and logs its own last line.
    const std::vector<FailureCase> cases = {
        {"NothingMatches", [](const LocalFtpServerProcess &, WorkstationSettings &) {}, {connecting, nothingNew}},
        {"ListingRefused",
         [](const LocalFtpServerProcess &ftp, WorkstationSettings &) { ftp.steer("nlst-fails", ""); },
         {connecting, QStringLiteral("Fehler [550] bei Dateiübertragung:550 Listing refused."), nothingNew}},
        {"ListingTooLong",
         [](const LocalFtpServerProcess &ftp, WorkstationSettings &) {
             // One byte more than the 1048576 that the log line names as the limit.
             ftp.steer("listing", QByteArray(1024 * 1024 + 1, 'A'));
         },
         {connecting, QStringLiteral("Fehler [426] bei Dateiübertragung:426 Datei größer als 1048576 Bytes"),
          nothingNew}},
        {"WrongPassword",
         [](const LocalFtpServerProcess &, WorkstationSettings &changed) {
             changed.orvantaUserPass = QStringLiteral("falsch");
         },
         {connecting, QStringLiteral("Verbindung nicht erfolgreich!")}},
    };
    for (const FailureCase &failure : cases) {
        SCOPED_TRACE(failure.name);
        events.clear();
        // Control files and the password outlast a pass. Both are reset here, or the failure of
        // one case would leak into the next.
        QFile::remove(server->controlFile("nlst-fails"));
        QFile::remove(server->controlFile("listing"));
        settings.orvantaUserPass = QLatin1String(LocalFtpServerProcess::Password);
        failure.arrange(*server, settings);
        confirmLog();

        orvanta->receiveRequests();
        waitForEnd();

        EXPECT_EQ(logLines(), failure.log);
        // A failed or empty receive still has its log confirmed, but the requests dialog must not
        // follow.
        EXPECT_EQ(events, QStringList({QStringLiteral("log confirmed")}));
        EXPECT_EQ(bar(), 100);
        EXPECT_TRUE(orvanta->progressWindow().btnOk()->isEnabled());
        EXPECT_EQ(filesBelow(AppPaths::tmpFolder()), QStringList());
    }
}

// Gives the client a listing of 16 names and checks what happens to each. Seven are not fetched:
// six invalid ones and b/ANF1. Of the nine fetched, three end with error 550 and one is too big,
// which leaves the 5 of 16 in the last log line.
TEST_P(LocalFtpServer, HostileListingFetchesAndDeletesOnlyWhatIsSafe)
{
    // Decoded, %0D%0A would be a line break and the rest a command of its own. ANF2 lies on the
    // server but is not listed, so finding it there at the end shows that the name was taken
    // literally.
    const QByteArray injected = "ANF%0D%0ADELE ANF2";
    // Unencoded in a URL, ";type=d" would turn the download into a listing.
    const QByteArray urlSyntax = "ANF3;type=d?x#y";
    // Each file carries its own path as the name in its record. That is how the row "a/ANF1" later
    // proves which of the two files called ANF1 was imported.
    for (const char *name : {"passwd", "a/ANF1", "b/ANF1", "ANF2", "FAIL1"})
        server->serve(QLatin1String(name), requestFile(name));
    server->serve(QString::fromLatin1(injected), requestFile("injected"));
    server->serve(QString::fromLatin1(urlSyntax), requestFile("url syntax"));
    server->serve(QStringLiteral("x\\y"), requestFile("backslash"));
    // With 20000 added blanks the file is larger than the 16384 bytes the log names as the limit.
    server->serve(QStringLiteral("BIG1"), requestFile("big") + QByteArray(20000, ' '));
    // Can be downloaded but not read as a request. It counts among the five transferred files, yet
    // gives no row and stays on the server.
    server->serve(QStringLiteral("BAD1"), "no request at all\r\n");
    server->steer("retr-fails", "FAIL1\n");
    // libcurl reads a listing as text and takes a lone CR for a line end: "a" and "DELE b" are
    // fetched as names and fail; other control characters reach the link's check.
    server->steer("listing", "\r\n.\r\n..\r\na/\r\nx\\y\r\na\rDELE b\r\na\x01"
                             "DELE b\r\n../../passwd\r\na/ANF1\r\nb/ANF1\r\n" +
                                 injected + "\r\n" + urlSyntax + "\r\nFAIL1\r\nBIG1\r\nBAD1\r\n");
    // Taken after the setup and compared at the end, so a download left anywhere in the program
    // folder shows up.
    const QStringList programFilesBefore = filesBelow(programFolder().path());
    confirmLog();

    orvanta->receiveRequests();
    waitForEnd();

    const QStringList log = logLines();
    const QString invalid = QStringLiteral("Ungültiger Dateiname vom Server: ");
    // The first name is the empty line at the start of the listing. The last one had a control
    // character, shown as "?".
    for (const QString &refused : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/"),
                                   QStringLiteral("x\\y"), QStringLiteral("a?DELE b")})
        EXPECT_TRUE(log.contains(invalid + refused)) << refused.toStdString();
    // Fetched names appear in the order of the listing and without their folders. ANF1 appears
    // once, for a/ANF1; b/ANF1 would have the same local name.
    EXPECT_EQ(log.filter(QStringLiteral("Empfange Anfragedatei ")),
              QStringList({QStringLiteral("Empfange Anfragedatei a"), QStringLiteral("Empfange Anfragedatei DELE b"),
                           QStringLiteral("Empfange Anfragedatei passwd"), QStringLiteral("Empfange Anfragedatei ANF1"),
                           QStringLiteral("Empfange Anfragedatei ") + QString::fromLatin1(injected),
                           QStringLiteral("Empfange Anfragedatei ") + QString::fromLatin1(urlSyntax),
                           QStringLiteral("Empfange Anfragedatei FAIL1"), QStringLiteral("Empfange Anfragedatei BIG1"),
                           QStringLiteral("Empfange Anfragedatei BAD1")}));
    // These belong to "a", "DELE b" and FAIL1.
    EXPECT_EQ(log.filter(QStringLiteral("Fehler [550] bei Dateiübertragung:550 ")).size(), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("Fehler [550] bei Dateiübertragung:550 Not allowed.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Fehler [426] bei Dateiübertragung:426 Datei größer als 16384 Bytes")));
    EXPECT_EQ(log.filter(QStringLiteral("Anfragedatei BAD1 wurde nicht übernommen: ")).size(), 1);
    EXPECT_EQ(log.last(), QStringLiteral("Verbindung wurde getrennt, 5 von 16 Dateien wurden übertragen"));

    QStringList stored;
    for (const auto &row : rowsOf(DBTables::RE, {QStringLiteral("NAME")}))
        stored << row.value(QStringLiteral("NAME"));
    stored.sort();
    EXPECT_EQ(stored, QStringList({QStringLiteral("a/ANF1"), QStringLiteral("injected"), QStringLiteral("passwd"),
                                   QStringLiteral("url syntax")}));
    // Just the four files whose requests were stored have been deleted. Whatever failed, was
    // refused or was not listed is still there.
    EXPECT_EQ(server->servedFiles(),
              QStringList({QStringLiteral("ANF2"), QStringLiteral("BAD1"), QStringLiteral("BIG1"),
                           QStringLiteral("FAIL1"), QStringLiteral("b/ANF1"), QStringLiteral("x\\y")}));
    EXPECT_EQ(filesBelow(programFolder().path()), programFilesBefore);
    EXPECT_EQ(events, QStringList({QStringLiteral("log confirmed"), QStringLiteral("requests dialog")}));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(, LocalFtpServer, ::testing::Values(TestDatabase::SQLite), engineTestName);
