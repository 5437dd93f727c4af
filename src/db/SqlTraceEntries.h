#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <limits>

// Writes the entries of a statement trace, "yyyy-MM-dd hh:mm:ss category: statement" and a line
// end in UTF-8, the statement without its passwords. A busy session runs many statements a
// second, so the time stamp's text is made once a second and the entry is encoded straight onto
// the end of the waiting bytes.
class SqlTraceEntries {
public:
    void append(QByteArray &waiting, int64_t civilSeconds, const QString &category, const QString &statement);

private:
    const QByteArray &stampOf(int64_t civilSeconds);

    int64_t m_stampSeconds = std::numeric_limits<int64_t>::min();
    QByteArray m_stamp;
};
