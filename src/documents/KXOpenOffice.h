#pragma once

#include <QString>

// The program's link to the office suite. So far it enters the UNO socket connection into the
// suite's settings file Setup.xcu, so that the suite listens for the program from its next start
// on.
class KXOpenOffice {
public:
    // The installation found through the suite's program on the search path.
    KXOpenOffice();
    // The installation in the given folder; an empty text: none known.
    explicit KXOpenOffice(QString installFolder);

    const QString &host() const { return m_host; }
    const QString &port() const { return m_port; }

    // The installation folder of the suite ("soffice" lies in its "program" folder); empty when
    // the suite is not installed.
    static QString getInstallPath();

    // 1 when the settings file holds the UNO connection property, 0 when it does not or no
    // installation is known, -1 when the settings file does not exist.
    int isSocketConfigured() const;
    // Enters the UNO connection property after the settings' Office node when it is missing;
    // leaves a file without that node, or one it cannot read, unchanged. Shows nothing.
    void configureSocket() const;

private:
    QString settingsFile() const;

    QString m_installFolder;
    QString m_host;
    QString m_port;
};
