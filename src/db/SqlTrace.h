#pragma once

#include "db/SqlTraceEntries.h"
#include "db/SqlTraceFile.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTimer;

// The statement monitor of one back end: while active it adds an entry for every statement its
// back end runs to the trace file. The file holds statements of the whole database, so only its
// owner may read it, and no password is written into it. The file is bounded: an entry that
// would take it past the size limit first moves it to "<name>.1", replacing the older one, so a
// workstation that traces all day never fills its disk.
// Entries are collected and written together, so that tracing costs a statement next to
// nothing: shortly after the first entry waiting, at a transaction's end, with an error, before
// the program reports an exception and when the trace ends.
class SqlTrace {
public:
    static constexpr qint64 DefaultSizeLimit = 10 * 1000 * 1000;
    // How long an entry may wait to be written while the program goes on.
    static constexpr int WriteDelayMilliseconds = 200;

    explicit SqlTrace(qint64 sizeLimit = DefaultSizeLimit);
    ~SqlTrace();
    SqlTrace(const SqlTrace &) = delete;
    SqlTrace &operator=(const SqlTrace &) = delete;

    // A Windows drive path ("C:\sqldebug.log") or a relative one lies in the program folder.
    void setFileName(const QString &fileName);
    const QString &fileName() const { return m_fileName; }
    QString localPath() const;

    // Switched off, it writes what waits and closes the file.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    // category: "execute", "select", "transaction" or "error".
    void record(const QString &category, const QString &text);
    // Writes the entries that wait.
    void flush();

    // Writes the waiting entries of every trace of the program.
    static void flushAll();
    // Adds the entry to every active trace of the program and writes them at once.
    static void recordInAll(const QString &category, const QString &text);

private:
    // Writes the entries that wait before the newest one, which then starts a new file.
    void startNewFileBefore(qsizetype entryStart);
    void writeSoon();

    qint64 m_sizeLimit;
    QString m_fileName;
    bool m_active = false;
    SqlTraceFile m_file;
    SqlTraceEntries m_entries;
    QByteArray m_waiting;
    std::unique_ptr<QTimer> m_writeTimer;
};
