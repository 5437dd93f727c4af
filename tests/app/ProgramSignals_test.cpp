// The real program, started headless on a database of each engine, asked to end by a signal: it
// ends as its close does, at once, without a message and with its connections whole to the end.
#include "db/DBAdapter.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

namespace {

constexpr int StartTimeoutMs = 90000;
// Ends "within a few seconds".
constexpr int EndTimeoutMs = 5000;

class ProgramSignals : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        connection = std::make_unique<KxsqlTestConnection>(*db);
        IniFile config(connection->folder().filePath(QStringLiteral("data/config.ini")), IniFile::Access::Private);
        ASSERT_TRUE(config.writeString(QStringLiteral("DATABASE"), QStringLiteral("DatabaseConnection"),
                                       KxsqlTestConnection::EntryName));
        inspection = db->open(QStringLiteral("inspection-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        const QString name = inspection.connectionName();
        inspection.close();
        inspection = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        connection.reset();
        EngineTest::TearDown();
    }

    // The program on the test's database, its dialogs written to stderr and answered.
    void start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRELVO_HOME"), connection->folder().path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("BRELVO_UNATTENDED"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(BRELVO_EXECUTABLE), {});
        ASSERT_TRUE(program.waitForStarted());
    }

    // The program's session id once its main window runs and has announced the session.
    QString runningSession()
    {
        // Earlier runs' sessions stay until the time server of a later one finds them dead.
        const QStringList earlier = sessionIds();
        QString session;
        std::ignore = QTest::qWaitFor(
            [&] {
                stderrText += QString::fromUtf8(program.readAllStandardError());
                if (program.state() == QProcess::NotRunning)
                    return true;
                for (const QString &id : sessionIds()) {
                    if (!earlier.contains(id))
                        session = id;
                }
                return !session.isEmpty();
            },
            StartTimeoutMs);
        return session;
    }

    QStringList sessionIds()
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QSqlQuery query(inspection);
        QStringList ids;
        if (!query.exec(QStringLiteral("SELECT %1 FROM %2")
                            .arg(dictionary.getFieldName(DBTables::NCS, QStringLiteral("ID")),
                                 dictionary.getTableName(DBTables::NCS))))
            return ids;
        while (query.next())
            ids << query.value(0).toString();
        return ids;
    }

    // The rows the coordination tables hold of the session: named and period locks, events to it.
    int coordinationRowsOf(const QString &session)
    {
        const DBAdapter &d = DBAdapter::getInstance();
        int rows = 0;
        const struct {
            DBTable table;
            const char *key;
        } owned[] = {{DBTables::NCI, "LOCK"}, {DBTables::NCA, "LOCK"}, {DBTables::NCE, "RECEIVER"}};
        for (const auto &kind : owned) {
            QSqlQuery query(inspection);
            const QString statement = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'")
                                          .arg(d.getTableName(kind.table),
                                               d.getFieldName(kind.table, QString::fromLatin1(kind.key)), session);
            if (!query.exec(statement) || !query.next()) {
                ADD_FAILURE() << "unreadable: " << statement.toStdString();
                continue;
            }
            rows += query.value(0).toInt();
        }
        return rows;
    }

    // Sends the signal; true when the program then ended by itself within a few seconds with exit
    // code 0. What it wrote on stderr meanwhile is kept.
    bool endsOn(int signalNumber)
    {
        stderrText += QString::fromUtf8(program.readAllStandardError());
        afterSignal.clear();
        ::kill(static_cast<pid_t>(program.processId()), signalNumber);
        const bool ended = program.waitForFinished(EndTimeoutMs);
        afterSignal = QString::fromUtf8(program.readAllStandardError());
        return ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
    }

    // Another workstation sends the session a message that the program shows as a picture dialog;
    // true once the program has taken it, the dialog being open then.
    bool openPictureDialog(const QString &session)
    {
        ManualClock clock;
        clock.setUtcSeconds(Clock::instance().utcSeconds());
        NetControl other(connection->connect(), clock, [](int) {},
                         SessionIdentity{QStringLiteral("OTHER"), QStringLiteral("OTHER/user")});
        if (!other.sendEvent(session, QStringLiteral("MESSAGE"), QStringLiteral("MOB")))
            return false;
        // The poll deletes the event before it shows the dialog.
        const bool taken = QTest::qWaitFor([&] { return coordinationRowsOf(session) == 0; }, StartTimeoutMs);
        QTest::qWait(1000);
        return taken;
    }

    std::unique_ptr<KxsqlTestConnection> connection;
    QTemporaryDir runtime;
    QProcess program;
    QSqlDatabase inspection;
    QString stderrText;
    QString afterSignal;
};

BRELVO_INSTANTIATE_ENGINE_TESTS(ProgramSignals);

TEST_P(ProgramSignals, EachEndingSignalEndsTheIdleProgramAsItsCloseDoesWithoutAMessage)
{
    const struct {
        const char *name;
        int number;
    } endingSignals[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
    for (const auto &signal : endingSignals) {
        SCOPED_TRACE(signal.name);
        start();
        const QString session = runningSession();
        ASSERT_FALSE(session.isEmpty()) << "the program did not come up: " << stderrText.toStdString();
        EXPECT_TRUE(endsOn(signal.number)) << afterSignal.toStdString();
        EXPECT_TRUE(afterSignal.isEmpty()) << afterSignal.toStdString();
        EXPECT_EQ(coordinationRowsOf(session), 0);
        // The window's place is stored as at the close.
        const IniFile config(connection->folder().filePath(QStringLiteral("data/config.ini")));
        EXPECT_FALSE(config.readSection(QStringLiteral("MAINFORM")).isEmpty());
    }
}

// A settings file that can no longer be written (here a folder took its place) keeps the program
// from storing its window, never from ending.
TEST_P(ProgramSignals, SigtermEndsTheProgramWhenItsSettingsCannotBeWritten)
{
    start();
    const QString session = runningSession();
    ASSERT_FALSE(session.isEmpty()) << "the program did not come up: " << stderrText.toStdString();
    const QString configPath = connection->folder().filePath(QStringLiteral("data/config.ini"));
    ASSERT_TRUE(QFile::remove(configPath));
    ASSERT_TRUE(QDir().mkdir(configPath));
    EXPECT_TRUE(endsOn(SIGTERM)) << afterSignal.toStdString();
    EXPECT_TRUE(afterSignal.isEmpty()) << afterSignal.toStdString();
    EXPECT_EQ(coordinationRowsOf(session), 0);
}

TEST_P(ProgramSignals, SigtermEndsTheProgramWhileADialogIsOpen)
{
    start();
    const QString session = runningSession();
    ASSERT_FALSE(session.isEmpty()) << "the program did not come up: " << stderrText.toStdString();
    ASSERT_TRUE(openPictureDialog(session));
    EXPECT_TRUE(endsOn(SIGTERM)) << afterSignal.toStdString();
    EXPECT_TRUE(afterSignal.isEmpty()) << afterSignal.toStdString();
    EXPECT_EQ(coordinationRowsOf(session), 0);
}

} // namespace
