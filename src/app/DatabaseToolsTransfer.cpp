// The transfer of the database tools: every table of the source copied into the target as one
// whole, the target's missing tables made before.
#include "app/DatabaseTools.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/KxSqlNoAnswer.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/ServerAnswerLimit.h"
#include "db/SqlDialect.h"
#include "db/TableColumns.h"

#include <algorithm>
#include <array>

namespace {

constexpr DBTable TableCount = 25;

// The tables a start of the program fills in a database it meets empty (its marks and settings,
// the starter templates, the coordination's rows): the source's rows take their place. A row in
// any other table is an agency's own data.
constexpr std::array<DBTable, 8> StartWrittenTables = {DBTables::DC,  DBTables::GL,  DBTables::EVENT, DBTables::NC,
                                                       DBTables::NCI, DBTables::NCA, DBTables::NCE,   DBTables::NCS};

// Tells the tables whose rows may be replaced from those whose rows block the transfer.
bool isStartWritten(DBTable table)
{
    return std::find(StartWrittenTables.begin(), StartWrittenTables.end(), table) != StartWrittenTables.end();
}

// The columns that give every row of the table one fixed place.
QStringList orderColumns(DBTable table)
{
    // The paging needs a total order: if rows could tie, two pages might repeat one row and skip
    // another. Where no single column identifies a row, several are joined. The same columns name
    // a refused row in the log.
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

// Field names may arrive qualified: "T.NAME" gives "NAME", and a name without a dot comes back
// unchanged.
QString withoutTablePrefix(const QString &column)
{
    const qsizetype dot = column.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? column : column.mid(dot + 1);
}

// True only if the whole text fits a 64-bit integer: "42" passes, while "4.2", an empty text and
// an overflowing number do not.
bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

QString DatabaseTools::orderBy(DBTable table)
{
    return orderColumns(table).join(QLatin1Char(','));
}

// The offset counts rows, not pages: with 100 rows to a page, offset 200 fetches the rows 201 to
// 300.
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
    // The flags may still stand from an earlier operation and would stop this one at its first
    // table.
    m_stopRequested = false;
    m_failed = false;
    m_targetNeedsEmptying = false;
    // Deep pages of a large table, and the commit of all rows, take long on a server.
    const ServerAnswerLimit::LongWork copying;
    QStringList present;
    QStringList made;
    bool copied = false;
    try {
        // The order matters: the list of present tables feeds the three later steps, and a target
        // holding data is turned away before anything in it changes. The first false skips the
        // rest.
        copied = readTargetTables(present) && targetTakesTheCopy(present) && makeMissingTables(present, made) &&
                 copyAllTables(present);
    } catch (const KxSqlNoAnswer &failure) {
        // The transaction has ended with the unwinding; the log says why the copy stopped.
        sqlError(&m_target, failure.userText());
    }
    // Undoes the schema side of a failed run; the rows are the transaction's matter. If the run
    // ended before a table was made, the list is empty and nothing is dropped.
    if (!copied) {
        dropMadeTables(made);
        m_log(stoppedAfter({}, QStringLiteral("übertragen")));
    }
    m_log(copied ? QStringLiteral("Transfer wurde beendet") : QStringLiteral("Transfer wurde mit Fehler beendet!"));
    return copied;
}

bool DatabaseTools::readTargetTables(QStringList &present)
{
    if (!m_target.Query(m_target.dialect().tableNamesQuery()))
        return false;
    KxDataSet &names = m_target.getDataSet();
    // Firebird pads catalogue names with blanks and keeps unquoted ones in upper case; trimmed and
    // lowered they can be compared with the adapter's table names.
    for (names.first(); !names.eof(); names.next())
        present << names.field(0).asString().trimmed().toLower();
    return true;
}

bool DatabaseTools::targetTakesTheCopy(const QStringList &present)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList holding;
    for (DBTable table = 0; table < TableCount; ++table) {
        const QString name = adapter.getTableName(table);
        if (isStartWritten(table) || !present.contains(name))
            continue;
        // One row is enough to show that a table is in use, so no table is counted or read
        // through.
        if (!m_target.Query(m_target.dialect().selectFirstRows(1, QStringLiteral("1 FROM ") + name)))
            return false;
        if (m_target.isDataAvailable())
            holding << name;
    }
    if (holding.isEmpty())
        return true;
    // Set only when data was found, not when a query failed, so the caller can tell the two
    // refusals apart.
    m_targetNeedsEmptying = true;
    m_log(QStringLiteral("Die Zieldatenbank enthält bereits Daten (Tabellen: %1). Bitte leeren Sie ihre Tabellen "
                         "zuerst mit \"Tabellen leeren\" oder wählen Sie eine neue Datenbank.")
              .arg(holding.join(QStringLiteral(", "))));
    return false;
}

bool DatabaseTools::makeMissingTables(const QStringList &present, QStringList &made)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const SqlDialect &dialect = SqlDialect::forConnectionType(m_target.GetConnectionType());
    // The list of present tables is left as it was, so copyAllTables does not empty the tables
    // made here.
    QStringList missing;
    for (DBTable table = 0; table < TableCount; ++table) {
        if (!present.contains(adapter.getTableName(table)))
            missing << adapter.getTableName(table);
    }
    if (missing.isEmpty())
        return true;
    m_log(QStringLiteral("Erstelle Datenbank-Tabellen..."));
    for (DBTable table = 0; table < TableCount; ++table) {
        if (!missing.contains(adapter.getTableName(table)))
            continue;
        // Each committed by itself: Firebird's statements use a table only after its creation's
        // commit, and MariaDB commits every schema change at once anyway.
        if (!runStatement(adapter.getCreateTableScript(table, dialect)))
            return false;
        // Noted only after the creation succeeded: transfer drops exactly these tables if a later
        // step fails, including the index step below.
        made << adapter.getTableName(table);
    }
    if (!createIndexes(made))
        return false;
    m_log(QStringLiteral("Fertig."));
    return true;
}

void DatabaseTools::dropMadeTables(const QStringList &made)
{
    if (made.isEmpty())
        return;
    try {
        // A failed drop is logged and the loop goes on, so that as many tables as possible are
        // removed. A missing answer ends the clean-up, and it must not leave this function, since
        // transfer calls it outside its try block.
        for (auto table = made.crbegin(); table != made.crend(); ++table)
            runStatement(QStringLiteral("DROP TABLE ") + *table);
        for (const QString &statement : m_target.dialect().unusedSchemaRemainsStatements())
            runStatement(statement);
    } catch (const KxSqlNoAnswer &failure) {
        sqlError(&m_target, failure.userText());
    }
}

bool DatabaseTools::copyAllTables(const QStringList &present)
{
    m_target.setUseExecuteDirectCache(false);
    // Each return before commit leaves the transaction uncommitted, and its end then rolls back
    // the emptied tables together with the copied rows.
    KxSqlTransaction transaction(m_target, TransactionMode::Write);
    if (!transaction.isActive())
        return false;
    const DBAdapter &adapter = DBAdapter::getInstance();
    // Emptied inside the transaction, so a copy that fails later gives the target its start rows
    // back. Tables that were only just made are skipped, as they are not in the list.
    for (DBTable table : StartWrittenTables) {
        const QString name = adapter.getTableName(table);
        if (!present.contains(name))
            continue;
        m_log(QStringLiteral("Lösche Tabelleninhalt: ") + name);
        if (!runStatement(QStringLiteral("DELETE FROM ") + name))
            return false;
    }
    for (DBTable table = 0; table < TableCount && !m_stopRequested; ++table) {
        m_log(QStringLiteral("Beginne Transfer der Tabelle ") + adapter.getTableName(table) + QStringLiteral("..."));
        // Two different ends are tested: copyTable is false after an SQL error, while a requested
        // stop leaves it true with the table only partly copied.
        if (!copyTable(table) || m_stopRequested)
            return false;
        m_log(QStringLiteral("Fertig."));
    }
    // The stop is tested again because the loop also ends on it without an error. The commit
    // decides the result, as it can still fail.
    return !m_stopRequested && transaction.commit();
}

bool DatabaseTools::copyTable(DBTable table)
{
    m_failed = false;
    m_targetColumns = TableColumns::of(m_target, DBAdapter::getInstance().getTableName(table));
    m_toldMissing = false;
    int rowCounter = 0;
    // The work is done in the condition: copyPage copies one page and moves rowCounter on. For 250
    // rows the offsets are 0, 100 and 200, and the third page, with 50 rows, ends the loop.
    while (!m_stopRequested && copyPage(table, rowCounter)) {
    }
    // copyPage gives false both at the end of the table and after an error; only the flag tells
    // them apart.
    return !m_failed;
}

bool DatabaseTools::copyPage(DBTable table, int &rowCounter)
{
    // The rows copied so far are the offset of the next page, so rowCounter may grow only by rows
    // really inserted.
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
    // Reached for an empty table, and also after the last full page: 200 rows need a third query
    // that finds nothing.
    if (page.isEmpty())
        return false;
    const QStringList columns = page.fieldNames();
    tellMissingColumns(table, columns);
    int rowsOnPage = 0;
    for (page.first(); !page.eof() && !m_stopRequested; page.next()) {
        if (!insertRow(table, columns)) {
            // The refused row is not counted yet, hence the 1 added. The source still stands on
            // it, which tellRefusedRow needs to read its key.
            tellRefusedRow(table, rowCounter + 1);
            return false;
        }
        ++rowsOnPage;
        m_log(QStringLiteral("Zeile %1 eingefügt...").arg(++rowCounter));
    }
    // A full page may be followed by another; a shorter one was the last, or a stop cut it off.
    return rowsOnPage == PageSize;
}

void DatabaseTools::tellRefusedRow(DBTable table, int rowNumber)
{
    const KxDataSet &row = m_source.getDataSet();
    QStringList key;
    // Reads the source's current row, so it has to be called before the cursor moves.
    for (const QString &column : orderColumns(table))
        key << column + QLatin1Char(' ') + row.fieldByName(column).asString();
    m_log(QStringLiteral("Die Zieldatenbank hat Zeile %1 der Tabelle %2 (%3) nicht angenommen.")
              .arg(rowNumber)
              .arg(DBAdapter::getInstance().getTableName(table), key.join(QStringLiteral(", "))));
}

bool DatabaseTools::insertRow(DBTable table, const QStringList &columns)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const KxDataSet &row = m_source.getDataSet();
    const int insert = m_target.CreateInsertQuery();
    // Values are read by position and not by name, so the index must stay that of the source's
    // column list even when columns are skipped.
    for (int index = 0; index < columns.size(); ++index) {
        const QString column = withoutTablePrefix(columns.at(index));
        // The target's engine sets it, or keeps no such column; or the target was made before the
        // program added the column.
        if (SearchIndexes::holdsIndexedValue(adapter, table, column) || !targetHas(column))
            continue;
        const KxField field = row.field(index);
        const bool integer = adapter.getFieldSQLType(table, adapter.getFieldKey(table, column)) == SqlType::Integer;
        // NULL and an empty text both become an empty string here, so the branches below ask the
        // field itself whether it is NULL.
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
    // Freed whether the insert succeeded or not; each row creates a query of its own.
    m_target.FreeQuery(insert);
    return inserted;
}

// The target's columns are kept in lower case, so the name is lowered before the search.
bool DatabaseTools::targetHas(const QString &column) const
{
    // A catalogue that could not be read leaves every column to the insert.
    return m_targetColumns.isEmpty() || m_targetColumns.contains(column.toLower());
}

void DatabaseTools::tellMissingColumns(DBTable table, const QStringList &sourceColumns)
{
    // Called for each page, but the answer is the same for the whole table; copyTable clears the
    // flag when the next one begins.
    if (m_toldMissing)
        return;
    m_toldMissing = true;
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList missing;
    for (const QString &name : sourceColumns) {
        const QString column = withoutTablePrefix(name);
        // Uses the same test as insertRow, except that columns holding indexed values are not
        // reported: insertRow leaves them out on purpose, so no value of the source is lost.
        if (!SearchIndexes::holdsIndexedValue(adapter, table, column) && !targetHas(column))
            missing << column.toLower();
    }
    if (!missing.isEmpty())
        m_log(QStringLiteral("Die Zieldatenbank hat in der Tabelle %1 keine Spalte %2; diese Werte werden nicht "
                             "übertragen.")
                  .arg(adapter.getTableName(table), missing.join(QStringLiteral(", "))));
}
