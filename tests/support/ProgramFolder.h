#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder (with data/, Connections/ and tmp/) for one test, used by AppPaths
// while the object lives.
class ScopedProgramFolder {
public:
    enum class Kind {
        // Made for the test and handed to AppPaths.
        Prepared,
        // Empty, and named by BRELVO_HOME as a person names a new folder for the program.
        EmptyHome,
        // The given folder as it is, handed to AppPaths: another run of the program uses it.
        Existing,
    };

    ScopedProgramFolder() : ScopedProgramFolder(Kind::Prepared) {}
    // An EmptyHome in the given folder (emptied first), else in a temporary one; an Existing one
    // is the given folder.
    explicit ScopedProgramFolder(Kind kind, const QString &home = {});
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder &) = delete;
    ScopedProgramFolder &operator=(const ScopedProgramFolder &) = delete;

    QString path() const { return m_path; }
    QString filePath(const QString &relative) const;
    // Writes a file below the folder, creating its parent folders.
    void writeFile(const QString &relative, const QByteArray &contents) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
    Kind m_kind;
};
