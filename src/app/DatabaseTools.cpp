/*
 * Sets up the two connections and runs schema changes and the user's statements on the target.
 * Success is not taken from the call that executes a statement: an SQL error comes back through
 * the OnError handler into sqlError, which sets the flags that runStatement and the loops test.
 * prepare therefore has to run before any operation. The operations work through the tables by
 * number and remember the finished ones, so that the last log line of a stopped run can name them.
 */
#include "app/DatabaseTools.h"

#include "db/ConnectionList.h"
#include "db/DBAdapter.h"
#include "db/IndexedColumns.h"
#include "db/KxSqlError.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Table numbers run from 0 to 24; the loops below visit them in this order.
constexpr DBTable TableCount = 25;

// The identity of the database an entry names; empty when the entry cannot be read.
QString databaseIdentity(const QString &entryName)
{
    // An unknown entry and an unreadable one both end as an empty identity, which sameDatabase
    // never takes as a match.
    const ConnectionKind *kind = ConnectionList::kindOf(entryName);
    if (!kind)
        return {};
    const std::optional<ConnectionEntry> entry = ConnectionList::read(entryName, *kind);
    if (!entry)
        return {};
    if (!kind->serverEntry) {
        // A relative file lies in the program folder, where the connection opens it.
        const QFileInfo file(QDir(AppPaths::programFolder()).filePath(entry->database));
        // The canonical path resolves links and "..", but is empty for a file that does not exist
        // yet; the absolute path then stands in, so two entries naming the same new file still
        // match.
        const QString canonical = file.canonicalFilePath();
        return kind->type + QLatin1Char('|') + (canonical.isEmpty() ? file.absoluteFilePath() : canonical);
    }
    // Host names ignore case, so "Server" and "server" are one host; the database name is compared
    // exactly as written.
    return kind->type + QLatin1Char('|') + entry->host.toLower() + QLatin1Char('|') + entry->database;
}

QString statementCount(int count)
{
    return count == 1 ? QStringLiteral("1 Anweisung") : QStringLiteral("%1 Anweisungen").arg(count);
}

} // namespace

DatabaseTools::DatabaseTools(KxSQL &source, KxSQL &target, Log log)
    : m_source(source), m_target(target), m_log(std::move(log))
{
}

void DatabaseTools::prepare(const QString &sourceEntry, const QString &targetEntry)
{
    // The handler holds this object's pointer, so the object must live as long as either component
    // can still report an error.
    const auto report = [this](KxSQL *sender, const KxSqlError &error, const QString &) {
        sqlError(sender, error.message());
    };
    // The handlers are set before the connection modes, so that an error raised while configuring
    // already reaches the log.
    m_source.OnError = report;
    m_target.OnError = report;
    m_source.setDBConnectionMode(sourceEntry);
    m_target.setDBConnectionMode(targetEntry);
    m_target.setUseAddSlashes(true);
    // A value too long for its column must fail its table instead of arriving cut.
    if (m_target.GetConnectionType() == QStringLiteral("MySQL"))
        m_target.Execute(QStringLiteral("SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'"));
}

bool DatabaseTools::sameDatabase(const QString &firstEntry, const QString &secondEntry)
{
    const QString first = databaseIdentity(firstEntry);
    // Without the test for empty, two unreadable entries would count as the same database.
    return !first.isEmpty() && first == databaseIdentity(secondEntry);
}

void DatabaseTools::createTables()
{
    m_log(QStringLiteral("Erstelle Datenbank-Tabellen..."));
    const DBAdapter &adapter = DBAdapter::getInstance();
    const SqlDialect &dialect = SqlDialect::forConnectionType(m_target.GetConnectionType());
    QStringList created;
    for (DBTable table = 0; table < TableCount; ++table) {
        // If table 3 fails, the tables 0 to 2 stay in the target and are the ones named in the
        // log; nothing is rolled back here.
        if (!runStatement(adapter.getCreateTableScript(table, dialect))) {
            m_log(stoppedAfter(created, QStringLiteral("erstellt")));
            return;
        }
        created << adapter.getTableName(table);
    }
    m_log(createIndexes(created)
              ? QStringLiteral("Fertig.")
              : QStringLiteral("Abgebrochen; die Tabellen wurden erstellt, ihre Indizes nicht alle."));
}

bool DatabaseTools::createIndexes(const QStringList &tables)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const SqlDialect &dialect = SqlDialect::forConnectionType(m_target.GetConnectionType());
    // Stays true only if every index statement succeeds. A failure does not end the loop, so one
    // refused index does not keep the others from being made.
    bool indexed = true;
    for (const IndexedColumn &index : IndexedColumns) {
        const QString table = adapter.getTableName(index.table);
        if (!tables.contains(table))
            continue;
        const QString statements = dialect.indexStatement(table, adapter.getFieldName(index.table, index.key));
        // The dialect may give several statements, one per line, or none at all. runStatement
        // stands left of && so that it still runs after an earlier failure.
        for (const QString &statement : statements.split(u'\n', Qt::SkipEmptyParts))
            indexed = runStatement(statement) && indexed;
    }
    // SQLite's script writes no index; its searches get theirs all the same.
    for (const SearchIndexes::Failure &failure : SearchIndexes::createMissing(m_target, adapter)) {
        m_log(QStringLiteral("SQL-Fehler bei Zieldatenbank: ") + failure.reason);
        m_log(QStringLiteral("Fehlgeschlagene Anweisung: ") + failure.statement.simplified());
        indexed = false;
    }
    return indexed;
}

void DatabaseTools::emptyTables()
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList emptied;
    for (DBTable table = 0; table < TableCount; ++table) {
        const QString name = adapter.getTableName(table);
        m_log(QStringLiteral("Lösche Tabelleninhalt: ") + name);
        // The name is noted only after its statement succeeded, so the closing line never lists
        // the table that failed.
        if (!runStatement(QStringLiteral("DELETE FROM ") + name)) {
            m_log(stoppedAfter(emptied, QStringLiteral("geleert")));
            return;
        }
        emptied << name;
    }
    m_log(QStringLiteral("Fertig."));
    m_log(QStringLiteral("Tabellen geleert."));
}

void DatabaseTools::dropTables()
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList dropped;
    for (DBTable table = 0; table < TableCount; ++table) {
        const QString name = adapter.getTableName(table);
        m_log(QStringLiteral("Lösche Tabelle: ") + name);
        if (!runStatement(QStringLiteral("DROP TABLE ") + name)) {
            m_log(stoppedAfter(dropped, QStringLiteral("gelöscht")));
            return;
        }
        dropped << name;
    }
    m_log(QStringLiteral("Fertig."));
}

bool DatabaseTools::runLines(const QStringList &lines)
{
    // Clears what an earlier run left behind; otherwise the loop would end before its first line.
    m_stopRequested = false;
    int done = 0;
    for (const QString &line : lines) {
        if (m_stopRequested)
            break;
        m_log(line);
        if (line.isEmpty())
            continue;
        if (!runStatement(line))
            break;
        ++done;
    }
    // A failed statement ends here too, because sqlError raises the stop flag along with the
    // failure flag. With two statements done and the third refused, the line reads "Abgebrochen;
    // zuvor ausgeführt: 2 Anweisungen."
    if (m_stopRequested) {
        m_log(
            stoppedAfter(done == 0 ? QStringList() : QStringList{statementCount(done)}, QStringLiteral("ausgeführt")));
        return false;
    }
    m_log(QStringLiteral("Fertig."));
    return true;
}

bool DatabaseTools::runScript(const QString &fileName)
{
    m_stopRequested = false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_log(
            QStringLiteral("Die Datei %1 fehlt; es wurde nichts eingetragen.").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    QTextStream stream(&file);
    QStringList lines;
    while (!stream.atEnd())
        lines << stream.readLine();
    return runLines(lines);
}

bool DatabaseTools::runStatement(const QString &statement)
{
    // Emptying or dropping a large table, or a statement of the user's script, may take long.
    const ServerAnswerLimit::LongWork maintaining;
    // Cleared for each statement, so that the result speaks of this one alone; Execute sets it
    // again by way of OnError and sqlError.
    m_failed = false;
    m_target.Execute(statement);
    if (m_failed)
        m_log(QStringLiteral("Fehlgeschlagene Anweisung: ") + statement.simplified());
    return !m_failed;
}

QString DatabaseTools::stoppedAfter(const QStringList &done, const QString &verb)
{
    if (done.isEmpty())
        return QStringLiteral("Abgebrochen; es wurde nichts %1.").arg(verb);
    return QStringLiteral("Abgebrochen; zuvor %1: %2.").arg(verb, done.join(QStringLiteral(", ")));
}

// Raises both flags: m_failed tells runStatement and copyTable about the error, m_stopRequested
// ends the loops around them. The sender's address decides which side the log names.
void DatabaseTools::sqlError(KxSQL *sender, const QString &message)
{
    const QString side = sender == &m_source ? QStringLiteral("Quelldatenbank") : QStringLiteral("Zieldatenbank");
    m_stopRequested = true;
    m_failed = true;
    m_log(QStringLiteral("SQL-Fehler bei ") + side + QStringLiteral(": ") + message);
}
