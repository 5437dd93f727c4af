#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The test FTP server (pyftpdlib) on 127.0.0.1, in folders of its own, running while the object
// lives. It serves one user; files in its control folder steer its listing and downloads.
class LocalFtpServerProcess {
public:
    static constexpr const char *User = "orvanta";
    static constexpr const char *Password = "geheim";

    LocalFtpServerProcess()
    {
        QDir().mkpath(served());
        QDir().mkpath(control());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(BRELVO_SYSTEM_PYTHON),
                        {QStringLiteral(BRELVO_FTP_TEST_SERVER), served(), control(), QLatin1String(User),
                         QLatin1String(Password)});
        static_cast<void>(QTest::qWaitFor(
            [this] { return QFile::exists(controlFile("port")) || m_process.state() == QProcess::NotRunning; }, 15000));
        QFile portFile(controlFile("port"));
        if (portFile.open(QIODevice::ReadOnly))
            m_port = QString::fromLatin1(portFile.readAll().trimmed());
    }

    ~LocalFtpServerProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    LocalFtpServerProcess(const LocalFtpServerProcess &) = delete;
    LocalFtpServerProcess &operator=(const LocalFtpServerProcess &) = delete;

    // Empty when the server did not come up.
    QString port() const { return m_port; }

    QString served() const { return m_folder.filePath(QStringLiteral("served")); }
    QString servedFile(const QString &name) const { return served() + u'/' + name; }
    QString control() const { return m_folder.filePath(QStringLiteral("control")); }
    QString controlFile(const char *name) const { return control() + u'/' + QLatin1String(name); }

    // Writes a file below the served folder, making its folders.
    void serve(const QString &name, const QByteArray &contents) const
    {
        const QString path = servedFile(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }

    void steer(const char *name, const QByteArray &contents) const
    {
        QFile file(controlFile(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }

    // The served files, as paths below the served folder, sorted.
    QStringList servedFiles() const
    {
        QStringList files;
        const QDir root(served());
        QDirIterator it(served(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << root.relativeFilePath(it.next());
        files.sort();
        return files;
    }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_port;
};
