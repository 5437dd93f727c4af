#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A print system of the test's own: a CUPS scheduler started in a temporary folder, reached only
// through a socket there, whose queues write each job into a file. While it runs, CUPS_SERVER
// names it, so the program and an office started then print through it. It needs root (the
// scheduler runs its backends as another user) and the CUPS scheduler installed.
class PrivatePrintSystem {
public:
    PrivatePrintSystem() = default;
    ~PrivatePrintSystem();
    PrivatePrintSystem(const PrivatePrintSystem &) = delete;
    PrivatePrintSystem &operator=(const PrivatePrintSystem &) = delete;

    // Starts the scheduler; an empty text when it runs, else why it cannot.
    QString start();
    // A file in the folder the queues may write to.
    QString outputFile(const QString &name) const { return m_folder.filePath(QStringLiteral("out/") + name); }
    // A queue that writes its jobs into the file, made the default printer.
    bool addQueue(const QString &name, const QString &outputFile);
    // The queue refuses new jobs (cupsreject), or takes them again (cupsaccept).
    bool refuseJobs(const QString &name);
    bool acceptJobs(const QString &name);
    bool removeQueue(const QString &name);
    // The scheduler's log of errors, for a failing test's output.
    QString errorLog() const;

private:
    bool run(const QString &program, const QStringList &arguments);
    bool schedulerAnswers();
    QString socketPath() const;

    QTemporaryDir m_folder{QStringLiteral("/tmp/brelvo-cups-XXXXXX")};
    QProcess m_scheduler;
    QByteArray m_previousServer;
    bool m_hadServer = false;
};
