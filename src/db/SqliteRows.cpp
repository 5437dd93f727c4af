/*
 * Runs one statement directly on the SQLite handle behind an open Qt connection and gathers its
 * whole result in flat lists. A cell's index in the values is also its key among the kept texts,
 * so both must be filled and cleared together. canRead must have accepted the connection before
 * read is called, since read uses the handle unchecked.
 */
#include "db/SqliteRows.h"

#include "db/SqliteRowTexts.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <memory>
#include <sqlite3.h>

namespace {

sqlite3 *handleOf(const QSqlDatabase &database)
{
    const QVariant handle = database.driver()->handle();
    // The variant's data is the address of the stored pointer, so the cast below holds only for
    // exactly this type.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

// A row's values are set in place in slots made for the whole row at once; a text stays an
// invalid value, its bytes kept apart.
void readValue(sqlite3_stmt *statement, int column, QVariant &value, qsizetype cell, SqliteRowTexts &texts)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        value = QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
        return;
    case SQLITE_FLOAT:
        value = QVariant(sqlite3_column_double(statement, column));
        return;
    case SQLITE_NULL:
        // NULL gives a valid but null variant, which tells it apart from a text's invalid slot.
        value = QVariant(QMetaType::fromType<QString>());
        return;
    case SQLITE_BLOB:
        value = QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                    sqlite3_column_bytes(statement, column)));
        return;
    default:
        break;
    }
    // The text first: its length is that of the form it was asked in.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    texts.keep(cell, QByteArrayView(text, sqlite3_column_bytes(statement, column)));
}

QSqlError errorOf(sqlite3 *handle, const char *what)
{
    // The extended code keeps the primary one in its low byte: 261 & 0xff is 5, which
    // SqliteDialect::failureKind takes as busy.
    const int code = sqlite3_extended_errcode(handle);
    return QSqlError(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                     QString::number(code));
}

struct Finalize {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

} // namespace

namespace SqliteRows {

bool canRead(const QSqlDatabase &database)
{
    return database.isOpen() && handleOf(database) != nullptr;
}

QSqlError read(const QSqlDatabase &database, const QString &statement, QStringList &names, QVariantList &values,
               SqliteRowTexts &texts)
{
    sqlite3 *handle = handleOf(database);
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &prepared, nullptr) != SQLITE_OK)
        return errorOf(handle, "Unable to execute statement");
    if (!prepared)
        return {}; // no statement in the text: no rows
    const std::unique_ptr<sqlite3_stmt, Finalize> owned(prepared);
    const int columns = sqlite3_column_count(prepared);
    for (int column = 0; column < columns; ++column)
        names << QString::fromUtf8(sqlite3_column_name(prepared, column)).remove(u'"');
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(prepared)) == SQLITE_ROW) {
        // With 3 columns and 6 values present, the new row takes cells 6 to 8; ascending cells are
        // what the search in SqliteRowTexts relies on.
        const qsizetype first = values.size();
        values.resize(first + columns);
        QVariant *row = values.data() + first;
        for (int column = 0; column < columns; ++column)
            readValue(prepared, column, row[column], first + column, texts);
    }
    // Rows read before the failure stay in the lists. The error is built before the statement is
    // finalized.
    if (step != SQLITE_DONE)
        return errorOf(handle, "Unable to fetch row");
    return {};
}

} // namespace SqliteRows
