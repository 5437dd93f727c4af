#include "app/DatabaseTools.h"

#include "db/ConnectionList.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlError.h"
#include "db/KxSqlNoAnswer.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "db/TableColumns.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

constexpr DBTable TableCount = 25;

// The columns that give every row of the table one fixed place.
QStringList orderColumns(DBTable table)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    if (table == DBTables::GL)
        return {adapter.getFieldName(table, QStringLiteral("KEY"))};
    if (table == DBTables::NCA)
        return {adapter.getFieldName(table, QStringLiteral("START")),
                adapter.getFieldName(table, QStringLiteral("END")),
                adapter.getFieldName(table, QStringLiteral("RENTOBJECT")),
                adapter.getFieldName(table, QStringLiteral("LOCK"))};
    return {adapter.getFieldName(table, QStringLiteral("ID"))};
}

QString withoutTablePrefix(const QString &column)
{
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? column : column.mid(dot + 1);
}

bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// The identity of the database an entry names; empty when the entry cannot be read.
QString databaseIdentity(const QString &entryName)
{
    const ConnectionKind *kind = ConnectionList::kindOf(entryName);
    if (!kind)
        return {};
    const std::optional<ConnectionEntry> entry = ConnectionList::read(entryName, *kind);
    if (!entry)
        return {};
    if (!kind->serverEntry) {
        // A relative file lies in the program folder, where the connection opens it.
        const QFileInfo file(QDir(AppPaths::programFolder()).filePath(entry->database));
        const QString canonical = file.canonicalFilePath();
        return kind->type + QLatin1Char('|') + (canonical.isEmpty() ? file.absoluteFilePath() : canonical);
    }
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
    const auto report = [this](KxSQL *sender, const KxSqlError &error, const QString &) {
        sqlError(sender, error.message());
    };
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
    return !first.isEmpty() && first == databaseIdentity(secondEntry);
}

QString DatabaseTools::orderBy(DBTable table)
{
    return orderColumns(table).join(QLatin1Char(','));
}

QString DatabaseTools::pageQuery(const QString &connectionType, DBTable table, int offset)
{
    const QString name = DBAdapter::getInstance().getTableName(table);
    const QString order = orderBy(table);
    if (connectionType == QStringLiteral("Firebird"))
        return QStringLiteral("SELECT FIRST %1 SKIP %2 * FROM %3 ORDER BY %4")
            .arg(PageSize)
            .arg(offset)
            .arg(name, order);
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT %3 OFFSET %4").arg(name, order).arg(PageSize).arg(offset);
}

bool DatabaseTools::transfer()
{
    m_log(QStringLiteral("Beginne Datentransfer..."));
    m_stopRequested = false;
    const DBAdapter &adapter = DBAdapter::getInstance();
    for (DBTable table = 0; table < TableCount && !m_stopRequested; ++table) {
        m_log(QStringLiteral("Beginne Transfer der Tabelle ") + adapter.getTableName(table) + QStringLiteral("..."));
        if (copyTable(table) && !m_stopRequested)
            m_log(QStringLiteral("Fertig."));
        else
            m_stopRequested = true;
    }
    m_log(m_stopRequested ? QStringLiteral("Transfer wurde mit Fehler beendet!")
                          : QStringLiteral("Transfer wurde beendet"));
    return !m_stopRequested;
}

bool DatabaseTools::copyTable(DBTable table)
{
    // Deep pages of a large table, and the commit of all of its rows, take long on a server.
    const ServerAnswerLimit::LongWork copying;
    m_target.setUseExecuteDirectCache(false);
    KxSqlTransaction transaction(m_target, TransactionMode::Write);
    if (!transaction.isActive())
        return false;
    m_failed = false;
    m_targetColumns = TableColumns::of(m_target, DBAdapter::getInstance().getTableName(table));
    m_toldMissing = false;
    int rowCounter = 0;
    while (!m_stopRequested && copyPage(table, rowCounter)) {
    }
    // A stop by "Abbrechen" keeps the rows read so far; an error keeps none of the table.
    return !m_failed && transaction.commit();
}

bool DatabaseTools::copyPage(DBTable table, int &rowCounter)
{
    const QString query = pageQuery(m_source.GetConnectionType(), table, rowCounter);
    try {
        // A refused page reaches the log through the source's error event.
        if (!m_source.Query(query))
            return false;
    } catch (const KxSqlNoAnswer &failure) {
        // The transfer stops at a page the source does not give, and its log says why.
        sqlError(&m_source, failure.userText());
        return false;
    }
    KxDataSet &page = m_source.getDataSet();
    if (page.isEmpty())
        return false;
    const QStringList columns = page.fieldNames();
    tellMissingColumns(table, columns);
    int rowsOnPage = 0;
    for (page.first(); !page.eof() && !m_stopRequested; page.next()) {
        if (!insertRow(table, columns))
            return false;
        ++rowsOnPage;
        m_log(QStringLiteral("Zeile %1 eingefügt...").arg(++rowCounter));
    }
    return rowsOnPage == PageSize;
}

bool DatabaseTools::insertRow(DBTable table, const QStringList &columns)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const KxDataSet &row = m_source.getDataSet();
    const int insert = m_target.CreateInsertQuery();
    for (int index = 0; index < columns.size(); ++index) {
        const QString column = withoutTablePrefix(columns.at(index));
        // The target's engine sets it, or keeps no such column; or the target was made before the
        // program added the column.
        if (SearchIndexes::holdsIndexedValue(adapter, table, column) || !targetHas(column))
            continue;
        const KxField field = row.field(index);
        const bool integer = adapter.getFieldSQLType(table, adapter.getFieldKey(table, column)) == SqlType::Integer;
        const QString text = field.isNull() ? QString() : field.asString();
        // NULL stays NULL in every column; an integer column's empty text has no number to keep.
        if (field.isNull() || (integer && text.isEmpty()))
            m_target.AddToInsertQuery(insert, QStringLiteral("N:") + column, QStringLiteral("NULL"));
        else if (integer && isWholeNumber(text))
            m_target.AddToInsertQuery(insert, QStringLiteral("N:") + column, text);
        else
            m_target.AddToInsertQuery(insert, column, text);
    }
    const bool inserted = m_target.ExecuteInsertQuery(insert, adapter.getTableName(table), QString());
    m_target.FreeQuery(insert);
    return inserted;
}

bool DatabaseTools::targetHas(const QString &column) const
{
    // A catalogue that could not be read leaves every column to the insert.
    return m_targetColumns.isEmpty() || m_targetColumns.contains(column.toLower());
}

void DatabaseTools::tellMissingColumns(DBTable table, const QStringList &sourceColumns)
{
    if (m_toldMissing)
        return;
    m_toldMissing = true;
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList missing;
    for (const QString &name : sourceColumns) {
        const QString column = withoutTablePrefix(name);
        if (!SearchIndexes::holdsIndexedValue(adapter, table, column) && !targetHas(column))
            missing << column.toLower();
    }
    if (!missing.isEmpty())
        m_log(QStringLiteral("Die Zieldatenbank hat in der Tabelle %1 keine Spalte %2; diese Werte werden nicht "
                             "übertragen.")
                  .arg(adapter.getTableName(table), missing.join(QStringLiteral(", "))));
}

void DatabaseTools::createTables()
{
    m_log(QStringLiteral("Erstelle Datenbank-Tabellen..."));
    const DBAdapter &adapter = DBAdapter::getInstance();
    const SqlDialect &dialect = SqlDialect::forConnectionType(m_target.GetConnectionType());
    QStringList created;
    for (DBTable table = 0; table < TableCount; ++table) {
        if (!runStatement(adapter.getCreateTableScript(table, dialect))) {
            m_log(stoppedAfter(created, QStringLiteral("erstellt")));
            return;
        }
        created << adapter.getTableName(table);
    }
    bool indexed = true;
    for (const QString &statement : adapter.getIndexScript(nullptr, dialect).split(u'\n', Qt::SkipEmptyParts))
        indexed = runStatement(statement) && indexed;
    // SQLite's script writes no index; its searches get theirs all the same.
    for (const SearchIndexes::Failure &failure : SearchIndexes::createMissing(m_target, adapter)) {
        m_log(QStringLiteral("SQL-Fehler bei Zieldatenbank: ") + failure.reason);
        m_log(QStringLiteral("Fehlgeschlagene Anweisung: ") + failure.statement.simplified());
        indexed = false;
    }
    m_log(indexed ? QStringLiteral("Fertig.")
                  : QStringLiteral("Abgebrochen; die Tabellen wurden erstellt, ihre Indizes nicht alle."));
}

void DatabaseTools::emptyTables()
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList emptied;
    for (DBTable table = 0; table < TableCount; ++table) {
        const QString name = adapter.getTableName(table);
        m_log(QStringLiteral("Lösche Tabelleninhalt: ") + name);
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

void DatabaseTools::sqlError(KxSQL *sender, const QString &message)
{
    const QString side = sender == &m_source ? QStringLiteral("Quelldatenbank") : QStringLiteral("Zieldatenbank");
    m_stopRequested = true;
    m_failed = true;
    m_log(QStringLiteral("SQL-Fehler bei ") + side + QStringLiteral(": ") + message);
}
