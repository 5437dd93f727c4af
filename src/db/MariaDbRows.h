#pragma once

#include <QSqlError>
#include <QStringList>
#include <QVariant>

#include <optional>

class QSqlDatabase;
class SqliteRowTexts;

// Reads a SELECT on a MariaDB connection through the client library, on the handle of Qt's
// driver, so that the statement sees the connection's transaction and settings. Each value comes
// as Qt's MariaDB driver gives it (whole numbers as int, uint, qlonglong or qulonglong by the
// column's type, reals and decimals as double, binary columns as QByteArray, NULL as a null value
// of the column's type), but a number is read from the server's digits without a string between,
// and a text is kept as the server's UTF-8 bytes until a cell of it is read (see SqliteRowTexts),
// where the driver makes a string of every value of the result.
namespace MariaDbRows {

// Whether the connection is a MariaDB one whose handle the reader can use, with the driver's
// reals read as double.
bool canRead(const QSqlDatabase &database);

// The statement's column names and its values row by row, appended to values; an invalid error
// on success. A text stands in values as an invalid QVariant and in texts under the position of
// its cell. Nothing where the result holds a column the reader leaves to the driver (dates,
// times, bits): the caller reads the statement through the driver then.
std::optional<QSqlError> read(const QSqlDatabase &database, const QString &statement, QStringList &names,
                              QVariantList &values, SqliteRowTexts &texts);

} // namespace MariaDbRows
