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

    // Prepares and starts the scheduler; an empty text when it runs, else why it cannot.
    QString start();
    // Sets the print system up and names it in CUPS_SERVER without starting the scheduler, so a
    // program started meanwhile finds no print system there; an empty text when prepared.
    QString prepare();
    // Starts the prepared scheduler; an empty text once it answers.
    QString startScheduler();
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
    // Whether the scheduler's log of requests holds a job sent to the queue.
    bool jobLogged(const QString &queue) const;

private:
    bool run(const QString &program, const QStringList &arguments);
    bool schedulerAnswers();
    QString socketPath() const;
    QString logText(const QString &name) const;

    QTemporaryDir m_folder{QStringLiteral("/tmp/brelvo-cups-XXXXXX")};
    QString m_schedulerProgram;
    QProcess m_scheduler;
    QByteArray m_previousServer;
    bool m_hadServer = false;
};
