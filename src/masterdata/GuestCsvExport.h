#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DBAdapter;
class KxSQL;

// The guest CSV export as other programs read it: every value, the last of a line included,
// followed by the separator, values neither quoted nor escaped.
class GuestCsvExport {
public:
    GuestCsvExport(KxSQL &sql, const DBAdapter &dictionary);

    // The header of the logical keys when asked, then one line per guest that still exists, in
    // the given order. One statement per guest (the connection's current result is replaced);
    // after each guest progress gets its position from 0 and the number of guests.
    QStringList lines(const QStringList &keys, bool header, const QString &separator, const QStringList &guestIds,
                      const std::function<void(int position, int count)> &progress) const;

private:
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};

// The file's bytes: Windows-1252 (characters it lacks become "?"), CR LF after every line, no
// byte-order mark.
QByteArray csvFileBytes(const QStringList &lines);
// Replaces the file whole; the error's text when it could not be written.
std::optional<QString> writeCsvFile(const QString &fileName, const QByteArray &bytes);
