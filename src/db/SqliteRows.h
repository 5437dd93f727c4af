#pragma once

#include <QSqlError>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;
class SqliteRowTexts;

// Reads a SELECT on an SQLite connection through the engine's own interface, on the handle of
// Qt's driver, so that the statement sees the connection's transaction and settings. Each value
// comes as Qt's SQLite driver gives it (whole numbers as qlonglong, reals as double, texts as
// QString, blobs as QByteArray, NULL as a null QString), but a text is converted from the bytes
// the engine keeps by SqliteText (UTF-8, else Windows-1252), where the driver has the engine
// convert it to UTF-16 first and then copies it into a row of its own: a list reads its texts
// once, and not before a cell of theirs is read.
namespace SqliteRows {

// Whether the connection is an SQLite one whose handle the reader can use.
bool canRead(const QSqlDatabase &database);

// The statement's column names (without double quotes, as the driver gives them) and its values
// row by row, appended to values; an invalid error on success. A text stands in values as an
// invalid QVariant and in texts under the position of its cell.
QSqlError read(const QSqlDatabase &database, const QString &statement, QStringList &names, QVariantList &values,
               SqliteRowTexts &texts);

} // namespace SqliteRows
