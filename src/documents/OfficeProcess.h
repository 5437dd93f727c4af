#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// The office program the link starts for itself: a profile of its own, in German and without a
// start screen, reached only over a named pipe, never a TCP port. Without a display it runs
// headless; with one it runs invisible, so that only the documents left open for the user show.
class OfficeProcess {
public:
    // The pipe name is new for every start.
    OfficeProcess(QString program, QString profileFolder, bool headless);

    // The arguments of the start.
    QStringList arguments() const;
    bool start();
    // Whether the started program still runs.
    bool isRunning() const;
    // Waits up to the given milliseconds for the program to end; true when it has.
    bool waitForEnd(int milliseconds) const;
    // Ends the started program and the office it runs, by their ids.
    void kill() const;

    const QString &pipeName() const { return m_pipeName; }
    bool headless() const { return m_headless; }

    // Whether an office listening at the pipe runs, whoever started it.
    static bool listensAt(const QString &pipeName);
    // Whether an office runs with the profile folder, whoever started it.
    static bool profileInUse(const QString &profileFolder);
    // Whether a display is there to show documents on.
    static bool displayAvailable();

private:
    QString m_program;
    QString m_profileFolder;
    QString m_pipeName;
    bool m_headless;
    qint64 m_pid = 0;
};
