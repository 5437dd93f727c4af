/*
 * Gives tests a component connected by way of connection files: the constructor puts the shipped
 * .con files into a folder and writes one entry for the test database into data/connections.ini,
 * and connect() has a new component open that entry by its name. connectThrough() points the
 * entry's host at a link first. ErrorRecorder takes over a component's OnError and keeps the
 * reports in their order, for told() and tags() to list.
 */
#include "support/KxsqlTestConnection.h"

#include "db/KxSqlRefusal.h"
#include "platform/IniFile.h"
#include "support/SilentLink.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>

const QString KxsqlTestConnection::EntryName = QStringLiteral("Test");

KxsqlTestConnection::KxsqlTestConnection(const TestDatabase &database)
{
    installShippedConnectionFiles(m_folder);
    IniFile list(m_folder.filePath(QStringLiteral("data/connections.ini")), IniFile::Access::Private);
    list.writeString(EntryName, QStringLiteral("Type"), database.engine().toUpper());
    list.writeString(EntryName, QStringLiteral("Database"), database.databaseName());
    // An SQLite entry does without a server and a login. For the others, host and port go into one
    // value, as in localhost:3306.
    if (database.engine() != TestDatabase::SQLite) {
        list.writeString(EntryName, QStringLiteral("Host"),
                         QStringLiteral("%1:%2").arg(database.host()).arg(database.port()));
        list.writeString(EntryName, QStringLiteral("Username"), database.user());
        list.writeString(EntryName, QStringLiteral("Password"), database.password());
    }
}

std::unique_ptr<KxSQL> KxsqlTestConnection::connect() const
{
    auto sql = std::make_unique<KxSQL>();
    // Any answer but 1 counts as a failed connect; the caller then gets null and has to check for
    // it.
    if (sql->setDBConnectionMode(EntryName) != 1)
        return nullptr;
    return sql;
}

std::unique_ptr<KxSQL> KxsqlTestConnection::connectThrough(const SilentLink &link, AfterLink after) const
{
    if (link.port() == 0)
        return nullptr;
    IniFile list(m_folder.filePath(QStringLiteral("data/connections.ini")), IniFile::Access::Private);
    const QString server = list.readString(EntryName, QStringLiteral("Host"), QString());
    if (!list.writeString(EntryName, QStringLiteral("Host"), QStringLiteral("127.0.0.1:%1").arg(link.port())))
        return nullptr;
    std::unique_ptr<KxSQL> sql = connect();
    // The server's address goes back even when the connect failed, so that whatever reads the
    // entry from here on finds the server again. Without BackToServer the entry keeps pointing at
    // the link.
    if (after == AfterLink::BackToServer && !list.writeString(EntryName, QStringLiteral("Host"), server))
        return nullptr;
    return sql;
}

QString KxsqlTestConnection::shippedProgramFolder()
{
    return QStringLiteral(BRELVO_SHIPPED_PROGRAM_FOLDER);
}

void KxsqlTestConnection::installShippedConnectionFiles(const ScopedProgramFolder &folder)
{
    const QDir shipped(shippedProgramFolder() + QStringLiteral("/Connections"));
    for (const QString &name : shipped.entryList({QStringLiteral("*.con")}, QDir::Files)) {
        QFile source(shipped.filePath(name));
        source.open(QIODevice::ReadOnly);
        folder.writeFile(QStringLiteral("Connections/") + name, source.readAll());
    }
}

void ErrorRecorder::attachTo(KxSQL &sql)
{
    // The handler holds a pointer to this recorder, which therefore has to live for as long as the
    // component may report an error.
    sql.OnError = [this](KxSQL *, const KxSqlError &error, const QString &where) {
        m_errors.append({where, error.message()});
    };
}

void ErrorRecorder::attachStoppingTo(KxSQL &sql)
{
    sql.OnError = [this](KxSQL *, const KxSqlError &error, const QString &where) {
        m_errors.append({where, error.message()});
        // Thrown after the recording, so that told() lists the error although the handler does not
        // return.
        throw KxSqlRefusal(error, where);
    };
}

std::string ErrorRecorder::told() const
{
    QStringList lines;
    for (const ReportedError &error : m_errors)
        lines << error.where + QStringLiteral(": ") + error.message;
    return lines.join(u'\n').toStdString();
}

QStringList ErrorRecorder::tags() const
{
    QStringList tags;
    for (const ReportedError &error : m_errors)
        tags << error.where;
    return tags;
}
