#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

// The floor of reading statements: SQLite's C API on a read-only connection of its own to the
// database file, in the same process, every value made text from its stored type as a hand-written
// reader makes it (numbers formatted, texts taken as UTF-16). What neither Qt nor the program adds
// to the engine's own work.
class FloorConnection {
public:
    explicit FloorConnection(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_database, SQLITE_OPEN_READONLY, nullptr);
    }
    FloorConnection(const FloorConnection &) = delete;
    FloorConnection &operator=(const FloorConnection &) = delete;
    ~FloorConnection() { sqlite3_close(m_database); }

    QStringList rows(const QString &statement) const
    {
        QStringList texts;
        const QByteArray text = statement.toUtf8();
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(m_database, text.constData(), static_cast<int>(text.size()), &query, nullptr) !=
            SQLITE_OK)
            return texts;
        const int columns = sqlite3_column_count(query);
        while (sqlite3_step(query) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column)
                texts << valueText(query, column);
        }
        sqlite3_finalize(query);
        return texts;
    }

private:
    static QString valueText(sqlite3_stmt *query, int column)
    {
        switch (sqlite3_column_type(query, column)) {
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(query, column));
        case SQLITE_FLOAT:
            return QString::number(sqlite3_column_double(query, column), 'g', QLocale::FloatingPointShortest);
        case SQLITE_NULL:
            return {};
        default:
            return QString(static_cast<const QChar *>(sqlite3_column_text16(query, column)),
                           sqlite3_column_bytes16(query, column) / static_cast<int>(sizeof(QChar)));
        }
    }

    sqlite3 *m_database = nullptr;
};
