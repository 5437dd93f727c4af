#pragma once

#include <QString>

// Lets one process at a time hold a name for the current user: the first process to ask keeps
// it until it ends. The name is a lock on a file in the user's runtime folder, which the kernel
// releases with the process, so a crashed holder blocks no later start.
class SingleInstance {
public:
    // Tries to take the name; the lock file lies in the given folder.
    SingleInstance(const QString &name, const QString &folder);
    // As above, in the user's runtime folder.
    explicit SingleInstance(const QString &name);
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process holds the name; false when another one does or the lock file could
    // not be opened.
    bool isFirst() const { return m_fd >= 0; }
    const QString &lockFilePath() const { return m_lockFilePath; }

    // XDG_RUNTIME_DIR, else a private folder of the user's own below the temporary folder.
    static QString runtimeFolder();
    // The lock file of a name: the name percent-encoded, so any text gives a plain file name.
    static QString lockFileName(const QString &name);

private:
    QString m_lockFilePath;
    int m_fd = -1;
};
