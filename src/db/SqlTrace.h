#pragma once

#include <QString>

// The statement monitor of one back end: while active it appends an entry for every statement
// its back end runs to the trace file, saving as it goes. The file holds statements of the
// whole database, so only its owner may read it, and no password is written into it. The file
// is bounded: an entry that would take it past the size limit first moves it to "<name>.1",
// replacing the older one, so a workstation that traces all day never fills its disk.
class SqlTrace {
public:
    static constexpr qint64 DefaultSizeLimit = 10 * 1000 * 1000;

    explicit SqlTrace(qint64 sizeLimit = DefaultSizeLimit) : m_sizeLimit(sizeLimit) {}

    // A Windows drive path ("C:\sqldebug.log") or a relative one lies in the program folder.
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    const QString &fileName() const { return m_fileName; }
    QString localPath() const;

    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

    // category: "execute", "select", "transaction" or "error".
    void record(const QString &category, const QString &text) const;

private:
    // Moves a file that holds entries aside when the entry would take it past the limit.
    void rollOverFor(const QString &path, qint64 entrySize) const;

    qint64 m_sizeLimit;
    QString m_fileName;
    bool m_active = false;
};
