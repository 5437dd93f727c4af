#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder (with data/, Connections/ and tmp/) for one test, used by AppPaths
// while the object lives.
class ScopedProgramFolder {
public:
    ScopedProgramFolder();
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder &) = delete;
    ScopedProgramFolder &operator=(const ScopedProgramFolder &) = delete;

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &relative) const { return m_folder.filePath(relative); }
    // Writes a file below the folder, creating its parent folders.
    void writeFile(const QString &relative, const QByteArray &contents) const;

private:
    QTemporaryDir m_folder;
};
