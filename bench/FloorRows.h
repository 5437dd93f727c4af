#pragma once

#include <QString>
#include <QStringList>
#include <sqlite3.h>

// The floor of reading statements: SQLite's C API on a read-only connection of its own to the
// database file, in the same process, every value taken as text. What neither Qt nor the program
// adds to the engine's own work.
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
                texts << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, column)),
                                           sqlite3_column_bytes(query, column));
        }
        sqlite3_finalize(query);
        return texts;
    }

private:
    sqlite3 *m_database = nullptr;
};
