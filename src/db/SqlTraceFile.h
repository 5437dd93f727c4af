#pragma once

#include <QByteArrayView>
#include <QString>

// The file a statement trace writes to, kept open between writes and readable by its owner only.
// Another writer of the same path (a second component of the program) appends to the same end;
// when that writer has moved the file aside, the next write opens the path anew.
class SqlTraceFile {
public:
    SqlTraceFile() = default;
    ~SqlTraceFile() { close(); }
    SqlTraceFile(const SqlTraceFile &) = delete;
    SqlTraceFile &operator=(const SqlTraceFile &) = delete;

    // Closes the file when the path changes.
    void setPath(const QString &path);
    const QString &path() const { return m_path; }
    // The bytes the file holds, as last seen.
    qint64 size();
    // Appends the bytes; a trace that cannot be written never stops a statement.
    void append(QByteArrayView bytes);
    // Moves the file to "<path>.1", replacing the older one; the next write starts a new file.
    void moveAside();
    void close();

private:
    void open();
    // Whether the path still names the open file.
    bool pathNamesOpenFile() const;

    QString m_path;
    int m_descriptor = -1;
    qint64 m_size = -1; // unknown
};
