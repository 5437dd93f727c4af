#pragma once

#include <QString>
#include <QStringList>

class DBAdapter;
class IdSource;
class KxSQL;

// What became of one request file.
struct RequestImport {
    bool stored = false;
    // The new row's id once stored.
    int id = -1;
    // Why the file was refused, in words; empty once stored.
    QString reason;

    static RequestImport refused(const QString &reason) { return {false, -1, reason}; }
};

// Turns one downloaded request file into a row of the booking-requests table. Request files come
// from strangers: the request is checked whole before its id is drawn, and a refused file draws
// no id and stores nothing. Shows nothing and logs nothing: the caller reports the outcome.
class RequestFileImporter {
public:
    // Larger files are refused: three UTF-8 bytes a byte still keep every literal of the insert
    // within the engines' statement limits.
    static constexpr qint64 MaxFileSize = 16 * 1024;

    RequestFileImporter(KxSQL &sql, IdSource &ids, const DBAdapter &dictionary)
        : m_sql(sql), m_ids(ids), m_dictionary(dictionary)
    {
    }

    // The file is read as UTF-8, or as Windows-1252 when it is no valid UTF-8. The id comes from
    // the counter "RE" before the row is inserted in one statement; no transaction is open
    // meanwhile.
    RequestImport import(const QString &fileName);

private:
    bool insert(int id, const QStringList &fields);

    KxSQL &m_sql;
    IdSource &m_ids;
    const DBAdapter &m_dictionary;
};
