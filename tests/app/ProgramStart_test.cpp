/*
 * Starts the built program as real processes and watches it from outside: through its exit code,
 * its messages on stderr, the lock it holds and the database it creates. Each test has its own
 * program folder and runtime folder, so its processes meet only each other. A test usually starts
 * the program, waits until it holds its lock, and only then starts another one or looks at the
 * files. All waiting is done by polling with a time limit, as the program gives no other sign of
 * being ready.
 */
#include "platform/SingleInstance.h"
#include "support/FileMode.h"
#include "support/KxsqlTestConnection.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <tuple>

namespace {

const QString AlreadyRunning = QStringLiteral("Brelvo Vurizizara wurde bereits auf diesem Computer gestartet");

// Compared character by character with the program's output, so the \r\n inside the message and
// the \n after it matter.
const QString VatNotice = QStringLiteral("Information: Sie haben keinen Mehrwertsteuersatz hinterlegt!\r\n"
                                         "Bitte tragen Sie die Mehrwertsteuerbeträge unter Optionen->Rechnung ein, "
                                         "Standardwerte werden Ihnen vorgeschlagen.\n");
// Also marks the end of the start-up output, as startUpMessages waits for it.
const QString PersonTypeNotice = QStringLiteral("Information: Sie haben keine Belegungstypen hinterlegt!\r\n"
                                                "Bitte geben Sie die Belegungstypen an!\n");

// The files the program ships, relative to the program folder.
QStringList shippedFiles()
{
    const QDir shipped(KxsqlTestConnection::shippedProgramFolder());
    QStringList files;
    QDirIterator found(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << shipped.relativeFilePath(found.next());
    return files;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A missing file reads like an empty one, so a test that cares has to check for existence
    // first.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the built program as separate processes, headless, with a program folder and a runtime
// folder of the test's own, its dialogs written to stderr. The program folder starts empty, as a
// new folder named by BRELVO_HOME.
class ProgramStart : public ::testing::Test {
protected:
    // Processes still running must end before the temporary folders they use are removed.
    void TearDown() override
    {
        for (const auto &process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
    }

    QProcess &start(const QString &program = QStringLiteral(BRELVO_EXECUTABLE))
    {
        auto process = std::make_unique<QProcess>();
        // Starts from the test's own environment, which the program may need to run at all, and
        // replaces only what separates it from a real installation.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("BRELVO_HOME", m_home.path());
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("BRELVO_UNATTENDED", "1");
        process->setProcessEnvironment(environment);
        process->start(program, {});
        // A fatal assertion is not possible in a method that returns a value, so a failed start is
        // only recorded here.
        EXPECT_TRUE(process->waitForStarted());
        m_processes.push_back(std::move(process));
        // The reference stays valid when later starts make the vector grow, because only the
        // pointers move, not the processes.
        return *m_processes.back();
    }

    // Whether the process holds the lock of the guard named after the program file, as the
    // kernel's table of file locks shows it.
    bool holdsGuard(const QProcess &process, const QString &programFile) const
    {
        const QString lockFile = m_runtime.filePath(SingleInstance::lockFileName("PREVINST:" + programFile));
        struct stat info {};
        // Until the process has created its lock file there is nothing to find, which simply means
        // that it does not hold the guard yet.
        if (::stat(QFile::encodeName(lockFile).constData(), &info) != 0)
            return false;
        QFile locks("/proc/locks");
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        const QString pid = QString::number(process.processId());
        // The table names a file as major:minor:inode. With the colon in front, inode 78 does not
        // match an entry that ends in 5678.
        const QString inodeSuffix = ":" + QString::number(info.st_ino);
        for (const QString &line : QString::fromLatin1(locks.readAll()).split('\n')) {
            // A line such as "1: FLOCK ADVISORY WRITE 1234 08:01:5678 0 EOF" gives the kind of
            // lock in field 1, the process id in field 4 and the file in field 5. A process that
            // merely waits for the lock has "->" in field 1 and so does not count as holding it.
            const QStringList fields = line.simplified().split(' ');
            if (fields.size() > 5 && fields.at(1) == "FLOCK" && fields.at(4) == pid &&
                fields.at(5).endsWith(inodeSuffix))
                return true;
        }
        return false;
    }

    // What the start-up wrote on stderr until its last notice, and for half a second after it: a
    // busy machine may take a while to get there, anything further would come right after it.
    static QString startUpMessages(QProcess &program)
    {
        QString messages;
        // Reading takes the text out of the process, so the pieces are collected until the notice
        // is complete. A time-out is not reported here: the caller's comparison then fails and
        // shows what did arrive.
        std::ignore = QTest::qWaitFor(
            [&] { return (messages += QString::fromUtf8(program.readAllStandardError())).contains(PersonTypeNotice); },
            20000);
        QTest::qWait(500);
        return messages + QString::fromUtf8(program.readAllStandardError());
    }

    bool becomesFirst(const QProcess &process, const QString &programFile = QStringLiteral("brelvo")) const
    {
        // Taking the lock happens some time after the process has started, so it is polled for up
        // to 20 seconds.
        return QTest::qWaitFor([&] { return holdsGuard(process, programFile); }, 20000);
    }

    // The schema version stored in the installation's new SQLite database; empty before.
    QString storedVersion() const
    {
        QString version;
        {
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "inspection");
            file.setDatabaseName(m_home.filePath("data/brelvo.sqlite"));
            // Without this, opening would create an empty database file where the program has not
            // made one yet.
            file.setConnectOptions("QSQLITE_OPEN_READONLY");
            if (file.open()) {
                // While the table does not exist the query yields no row, and the version stays
                // empty.
                QSqlQuery query("SELECT val FROM gl WHERE identifier='APPE_DBVERSION'", file);
                if (query.next())
                    version = query.value(0).toString();
            }
        }
        // The query and the connection have to be gone before the name is removed, which is why
        // they live in the inner block.
        QSqlDatabase::removeDatabase("inspection");
        return version;
    }

    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(ProgramStart, ASecondStartSaysSoOnceAndEndsWithZero)
{
    QProcess &first = start();
    // The second start must not come earlier, or it could win the lock itself.
    ASSERT_TRUE(becomesFirst(first));

    QProcess &second = start();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QString messages = QString::fromUtf8(second.readAllStandardError());
    EXPECT_EQ(messages.count(AlreadyRunning), 1) << messages.toStdString();

    // The refused start must leave the first process running, with its lock and without a message
    // of its own.
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(holdsGuard(first, "brelvo"));
    EXPECT_FALSE(QString::fromUtf8(first.readAllStandardError()).contains(AlreadyRunning));
}

TEST_F(ProgramStart, AFirstStartInAnEmptyFolderInstallsTheDefaultsAndRunsOnANewSqliteDatabase)
{
    QProcess &program = start();
    ASSERT_TRUE(becomesFirst(program));

    // Holding the lock does not mean that the database is ready, so its version is polled
    // separately.
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedVersion() == "1.0.9.0"; }, 20000));
    // Its start-up would say so on stderr and end if it failed after that. A new database holds
    // no VAT rates and no person types yet, which the start-up points out; nothing else.
    EXPECT_EQ(startUpMessages(program), VatNotice + PersonTypeNotice);
    // Both notices only inform; the program goes on running after them.
    EXPECT_EQ(program.state(), QProcess::Running);

    const QDir shipped(KxsqlTestConnection::shippedProgramFolder());
    for (const QString &file : shippedFiles()) {
        const QString installed = m_home.filePath(file);
        ASSERT_TRUE(QFile::exists(installed)) << file.toStdString();
        // Files that hold settings or connections are readable by their owner only, the others by
        // everyone.
        const bool secret = file.endsWith(".ini") || file.endsWith(".con");
        EXPECT_EQ(unixMode(installed), secret ? 0600 : 0644) << file.toStdString();
        // Settings and connection files are the program's to rewrite.
        if (!secret)
            EXPECT_EQ(contentsOf(installed), contentsOf(shipped.filePath(file))) << file.toStdString();
    }
}

TEST_F(ProgramStart, ASecondStartUsesTheFolderAsTheFirstAndTheUserLeftIt)
{
    QProcess &first = start();
    ASSERT_TRUE(becomesFirst(first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedVersion() == "1.0.9.0"; }, 20000));
    first.kill();
    // The kernel frees the lock when the process is gone, so the second start has to wait for
    // that.
    ASSERT_TRUE(first.waitForFinished());
    // The agency edits a list and a help page and enters data; a shipped file it removed comes back.
    const QByteArray salutations = "Herr Dr.\r\nFrau Dr.\r\n";
    const QByteArray help = "<html><body>Eigene Hilfe</body></html>";
    for (const auto &[file, contents] : {std::pair{"data/anreden.txt", salutations}, {"help/default.htm", help}}) {
        QFile edited(m_home.filePath(file));
        ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write(contents);
    }
    ASSERT_TRUE(QFile::remove(m_home.filePath("help/index.htm")));
    {
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "entry");
        file.setDatabaseName(m_home.filePath("data/brelvo.sqlite"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(QSqlQuery(file).exec("INSERT INTO gl (identifier, val) VALUES ('AGENCY_MARK', 'Seeblick')"));
    }
    // The same connection name is used again below, and the test lets go of the database before
    // the program opens it.
    QSqlDatabase::removeDatabase("entry");

    QProcess &second = start();
    ASSERT_TRUE(becomesFirst(second));
    // The added entry is neither a VAT rate nor a person type, so both notices appear again.
    EXPECT_EQ(startUpMessages(second), VatNotice + PersonTypeNotice);
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_EQ(contentsOf(m_home.filePath("data/anreden.txt")), salutations);
    EXPECT_EQ(contentsOf(m_home.filePath("help/default.htm")), help);
    // The removed page must be back with its shipped contents, while the two edited files above
    // stay as they were.
    EXPECT_EQ(contentsOf(m_home.filePath("help/index.htm")),
              contentsOf(QDir(KxsqlTestConnection::shippedProgramFolder()).filePath("help/index.htm")));
    {
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "entry");
        file.setDatabaseName(m_home.filePath("data/brelvo.sqlite"));
        ASSERT_TRUE(file.open());
        QSqlQuery mark("SELECT val FROM gl WHERE identifier='AGENCY_MARK'", file);
        ASSERT_TRUE(mark.next());
        EXPECT_EQ(mark.value(0).toString(), "Seeblick");
    }
    QSqlDatabase::removeDatabase("entry");
}

TEST_F(ProgramStart, AConnectionNamingNoKnownDriverIsReportedAsSuchNeverAsAnUpgrade)
{
    // Put in place before the first start, so the installation of the defaults finds this file
    // already there and must leave it alone.
    QDir().mkpath(m_home.filePath("Connections"));
    QFile connection(m_home.filePath("Connections/SQLiteConnection.con"));
    ASSERT_TRUE(connection.open(QIODevice::WriteOnly));
    connection.write("[SIGNS]\nValueSign='\n[DRIVER]\nDriverName=Paradox\n[SETTINGS]\n");
    connection.close();

    QProcess &program = start();
    ASSERT_TRUE(program.waitForFinished(20000));

    // The program ends by itself and with code 0 even here, so only the messages tell that it
    // failed.
    EXPECT_EQ(program.exitCode(), 0);
    const QString messages = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(messages.startsWith("Fehler: Kein Datenbanktreiber: die Verbindungsdatei nennt keinen bekannten "
                                    "DriverName"))
        << messages.toStdString();
    EXPECT_TRUE(messages.contains("Fehler bei Datenbankverbindung")) << messages.toStdString();
    EXPECT_FALSE(messages.contains("Datenbankstruktur")) << messages.toStdString();
    // No version can be read, so no database was set up after the error.
    EXPECT_EQ(storedVersion(), "");
}

TEST_F(ProgramStart, AKilledInstanceBlocksNoLaterStart)
{
    QProcess &first = start();
    ASSERT_TRUE(becomesFirst(first));
    // A killed process cannot tidy up. Its lock file may stay behind, but what counts is the lock,
    // which the kernel drops with the process.
    first.kill();
    ASSERT_TRUE(first.waitForFinished());

    QProcess &next = start();
    EXPECT_TRUE(becomesFirst(next));
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(ProgramStart, ACopyUnderAnotherFileNameRunsBesideIt)
{
    // The guard is named after the program file, so "brelvo" and "brelvo-kopie" take different
    // locks although both share one program folder and one runtime folder. QFile::copy keeps the
    // permissions, so the copy can be run.
    const QString copy = m_home.filePath("brelvo-kopie");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRELVO_EXECUTABLE), copy));
    QProcess &first = start();
    ASSERT_TRUE(becomesFirst(first));

    QProcess &other = start(copy);
    EXPECT_TRUE(becomesFirst(other, "brelvo-kopie"));
    EXPECT_EQ(other.state(), QProcess::Running);
    // The first process must not have ended because of the second.
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
