#include "db/MariaDbRows.h"

#include "db/MariaDbHandle.h"
#include "db/SqliteRowTexts.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <memory>
#include <mysql.h>

namespace {

// How a column's values are read: the type Qt's driver gives them, from the column's type and
// flags as the driver decides it.
enum class Kind { Int, UInt, LongLong, ULongLong, Double, Text, Bytes, LeftToDriver };

struct Column {
    Kind kind = Kind::Text;
    QMetaType type; // of a NULL
};

Column columnOf(const MYSQL_FIELD &field)
{
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
        return {isUnsigned ? Kind::UInt : Kind::Int,
                isUnsigned ? QMetaType::fromType<uchar>() : QMetaType::fromType<char>()};
    case MYSQL_TYPE_SHORT:
        return {isUnsigned ? Kind::UInt : Kind::Int,
                isUnsigned ? QMetaType::fromType<ushort>() : QMetaType::fromType<short>()};
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return {isUnsigned ? Kind::UInt : Kind::Int,
                isUnsigned ? QMetaType::fromType<uint>() : QMetaType::fromType<int>()};
    case MYSQL_TYPE_YEAR:
        return {Kind::Int, QMetaType::fromType<int>()};
    case MYSQL_TYPE_LONGLONG:
        return {isUnsigned ? Kind::ULongLong : Kind::LongLong,
                isUnsigned ? QMetaType::fromType<qulonglong>() : QMetaType::fromType<qlonglong>()};
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return {Kind::Double, QMetaType::fromType<double>()};
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_BIT:
        return {Kind::LeftToDriver, {}};
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        if (field.flags & BINARY_FLAG)
            return {Kind::Bytes, QMetaType::fromType<QByteArray>()};
        return {Kind::Text, QMetaType::fromType<QString>()};
    default:
        return {Kind::Text, QMetaType::fromType<QString>()};
    }
}

// A value of the current row set in place in the slot made for it with its row; a text stays an
// invalid value, its bytes kept apart.
void readValue(const Column &column, const char *data, unsigned long length, QVariant &value, qsizetype cell,
               SqliteRowTexts &texts)
{
    if (!data) {
        value = QVariant(column.type);
        return;
    }
    const QByteArrayView digits(data, static_cast<qsizetype>(length));
    switch (column.kind) {
    case Kind::Int:
        value = QVariant(digits.toInt());
        return;
    case Kind::UInt:
        value = QVariant(digits.toUInt());
        return;
    case Kind::LongLong:
        value = QVariant(digits.toLongLong());
        return;
    case Kind::ULongLong:
        value = QVariant(digits.toULongLong());
        return;
    case Kind::Double: {
        bool isNumber = false;
        const double number = digits.toDouble(&isNumber);
        value = isNumber ? QVariant(number) : QVariant(column.type);
        return;
    }
    case Kind::Bytes:
        value = QVariant(digits.toByteArray());
        return;
    case Kind::Text:
    case Kind::LeftToDriver:
        texts.keep(cell, digits);
        return;
    }
}

QSqlError errorOf(MYSQL *handle, const char *what)
{
    return QSqlError(QStringLiteral("QMYSQL: ") + QCoreApplication::translate("QMYSQLResult", what),
                     QString::fromUtf8(mysql_error(handle)), QSqlError::StatementError,
                     QString::number(mysql_errno(handle)));
}

struct FreeResult {
    void operator()(MYSQL_RES *result) const { mysql_free_result(result); }
};

// Results of a statement text of several statements after the first, which the driver drops as well.
void dropFurtherResults(MYSQL *handle)
{
    while (mysql_more_results(handle) && mysql_next_result(handle) == 0) {
        if (MYSQL_RES *result = mysql_store_result(handle))
            mysql_free_result(result);
    }
}

using Result = std::unique_ptr<MYSQL_RES, FreeResult>;

// Frees the result read row by row, reading the rows left unread, and drops the results after it:
// the connection takes the next statement only then.
void finish(MYSQL *handle, Result &result)
{
    result.reset();
    dropFurtherResults(handle);
}

} // namespace

namespace MariaDbRows {

bool canRead(const QSqlDatabase &database)
{
    return MariaDbHandle::of(database) != nullptr &&
           database.driver()->numericalPrecisionPolicy() == QSql::LowPrecisionDouble;
}

std::optional<QSqlError> read(const QSqlDatabase &database, const QString &statement, QStringList &names,
                              QVariantList &values, SqliteRowTexts &texts)
{
    MYSQL *handle = MariaDbHandle::of(database);
    const QByteArray text = statement.toUtf8();
    if (mysql_real_query(handle, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return errorOf(handle, "Unable to execute query");
    // Row by row as the server sends them, each into the values at once: the driver takes the
    // whole result into a copy of its own first, fresh memory as large as the result.
    Result result(mysql_use_result(handle));
    if (!result) {
        const bool failed = mysql_field_count(handle) > 0;
        dropFurtherResults(handle);
        return failed ? errorOf(handle, "Unable to store result") : QSqlError();
    }
    const unsigned count = mysql_num_fields(result.get());
    const MYSQL_FIELD *fields = mysql_fetch_fields(result.get());
    QList<Column> columns;
    columns.reserve(count);
    for (unsigned column = 0; column < count; ++column) {
        columns << columnOf(fields[column]);
        if (columns.last().kind == Kind::LeftToDriver) {
            finish(handle, result);
            return std::nullopt;
        }
    }
    for (unsigned column = 0; column < count; ++column)
        names << QString::fromUtf8(fields[column].name, fields[column].name_length);
    while (const MYSQL_ROW row = mysql_fetch_row(result.get())) {
        const unsigned long *lengths = mysql_fetch_lengths(result.get());
        const qsizetype first = values.size();
        values.resize(first + count);
        QVariant *cells = values.data() + first;
        for (unsigned column = 0; column < count; ++column)
            readValue(columns[column], row[column], lengths[column], cells[column], first + column, texts);
    }
    // A row that failed to come (a lost connection, a locked read's wait) ends the rows with the
    // server's error, as the driver tells it when it takes the result.
    const QSqlError error = mysql_errno(handle) != 0 ? errorOf(handle, "Unable to store result") : QSqlError();
    finish(handle, result);
    return error;
}

} // namespace MariaDbRows
