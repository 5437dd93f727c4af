#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class KxSQL;

// Table gl: the settings all workstations share, as KEY/VALUE rows without a primary key.
// Keys and values reach SQL escaped.
namespace GlTable {

// The VALUE of the first row with the key (NULL reads as empty); nothing when there is no such
// row or the select failed.
std::optional<QString> read(KxSQL &sql, const QString &key);
// The same for each of the keys, in one read: the keys found, each with its VALUE; none when the
// select failed.
QHash<QString, QString> readEach(KxSQL &sql, const QStringList &keys);

// Updates every row with the key, or inserts one when the select found none. False when the
// statement failed.
bool write(KxSQL &sql, const QString &key, const QString &value);

} // namespace GlTable
