#include "platform/SingleInstance.h"
#include "support/ShippedProgramFiles.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

const QString AlreadyRunning = QStringLiteral("Brelvo Vurizizara wurde bereits auf diesem Computer gestartet");

// Starts the built program as separate processes, headless, with a program folder and a runtime
// folder of the test's own, its dialogs written to stderr.
class ProgramStart : public ::testing::Test {
protected:
    // A fresh installation: the shipped settings choose a new SQLite database.
    void SetUp() override { copyShippedProgramFiles(m_home.path()); }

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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("BRELVO_HOME", m_home.path());
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("BRELVO_UNATTENDED", "1");
        process->setProcessEnvironment(environment);
        process->start(program, {});
        EXPECT_TRUE(process->waitForStarted());
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

    // Whether the process holds the lock of the guard named after the program file, as the
    // kernel's table of file locks shows it.
    bool holdsGuard(const QProcess &process, const QString &programFile) const
    {
        const QString lockFile = m_runtime.filePath(SingleInstance::lockFileName("PREVINST:" + programFile));
        struct stat info {};
        if (::stat(QFile::encodeName(lockFile).constData(), &info) != 0)
            return false;
        QFile locks("/proc/locks");
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        const QString pid = QString::number(process.processId());
        const QString inodeSuffix = ":" + QString::number(info.st_ino);
        for (const QString &line : QString::fromLatin1(locks.readAll()).split('\n')) {
            const QStringList fields = line.simplified().split(' ');
            if (fields.size() > 5 && fields.at(1) == "FLOCK" && fields.at(4) == pid &&
                fields.at(5).endsWith(inodeSuffix))
                return true;
        }
        return false;
    }

    bool becomesFirst(const QProcess &process, const QString &programFile = QStringLiteral("brelvo")) const
    {
        return QTest::qWaitFor([&] { return holdsGuard(process, programFile); }, 20000);
    }

    // The schema version stored in the installation's new SQLite database; empty before.
    QString storedVersion() const
    {
        QString version;
        {
            QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "inspection");
            file.setDatabaseName(m_home.filePath("data/brelvo.sqlite"));
            file.setConnectOptions("QSQLITE_OPEN_READONLY");
            if (file.open()) {
                QSqlQuery query("SELECT val FROM gl WHERE identifier='APPE_DBVERSION'", file);
                if (query.next())
                    version = query.value(0).toString();
            }
        }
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
    ASSERT_TRUE(becomesFirst(first));

    QProcess &second = start();
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QString messages = QString::fromUtf8(second.readAllStandardError());
    EXPECT_EQ(messages.count(AlreadyRunning), 1) << messages.toStdString();

    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(holdsGuard(first, "brelvo"));
    EXPECT_FALSE(QString::fromUtf8(first.readAllStandardError()).contains(AlreadyRunning));
}

TEST_F(ProgramStart, AFreshInstallationRunsOnItsNewSqliteDatabase)
{
    QProcess &program = start();
    ASSERT_TRUE(becomesFirst(program));

    EXPECT_TRUE(QTest::qWaitFor([&] { return storedVersion() == "1.0.9.0"; }, 20000));
    // Its start-up would say so on stderr and end if it failed after that. A new database holds
    // no VAT rates and no person types yet, which the start-up points out.
    QTest::qWait(500);
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
              QStringLiteral("Information: Sie haben keinen Mehrwertsteuersatz hinterlegt!\r\n"
                             "Bitte tragen Sie die Mehrwertsteuerbeträge unter Optionen->Rechnung ein, "
                             "Standardwerte werden Ihnen vorgeschlagen.\n"
                             "Information: Sie haben keine Belegungstypen hinterlegt!\r\n"
                             "Bitte geben Sie die Belegungstypen an!\n"));
}

TEST_F(ProgramStart, AKilledInstanceBlocksNoLaterStart)
{
    QProcess &first = start();
    ASSERT_TRUE(becomesFirst(first));
    first.kill();
    ASSERT_TRUE(first.waitForFinished());

    QProcess &next = start();
    EXPECT_TRUE(becomesFirst(next));
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(ProgramStart, ACopyUnderAnotherFileNameRunsBesideIt)
{
    const QString copy = m_home.filePath("brelvo-kopie");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRELVO_EXECUTABLE), copy));
    QProcess &first = start();
    ASSERT_TRUE(becomesFirst(first));

    QProcess &other = start(copy);
    EXPECT_TRUE(becomesFirst(other, "brelvo-kopie"));
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
