#pragma once

#include <QSqlDatabase>
#include <QString>
#include <utility>

// A baseline's own plain Qt connection, removed again when the baseline is done with it.
class PlainConnection {
public:
    explicit PlainConnection(QSqlDatabase database) : m_database(std::move(database)) {}
    PlainConnection(const PlainConnection &) = delete;
    PlainConnection &operator=(const PlainConnection &) = delete;
    ~PlainConnection()
    {
        const QString name = m_database.connectionName();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    // An SQLite connection of that name to the file.
    static QSqlDatabase openSqlite(const QString &name, const QString &file)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        database.open();
        return database;
    }

    QSqlDatabase &database() { return m_database; }

private:
    QSqlDatabase m_database;
};
