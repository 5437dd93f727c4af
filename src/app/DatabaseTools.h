#pragma once

#include "db/DBTable.h"

#include <QString>
#include <QStringList>
#include <functional>

class KxSQL;

// The work of the database tools on a source and a target connection: copying every table,
// creating, emptying and dropping the tables of the target and running statements on it. Every
// step is logged; an SQL error of either side, or a stop request, ends the running operation at
// its next test. An operation ends with "Fertig." only when every statement of it succeeded;
// otherwise the failed statement follows its error, and the last line tells what was done before.
class DatabaseTools {
public:
    using Log = std::function<void(const QString &line)>;

    static constexpr int PageSize = 100;

    // The log line is added and the window kept alive by the caller's function.
    DatabaseTools(KxSQL &source, KxSQL &target, Log log);

    // Configures both components from their connection entries and reports SQL errors into the log.
    void prepare(const QString &sourceEntry, const QString &targetEntry);

    // Whether two connection entries name one database: same type, host and database, SQLite files
    // compared by their resolved paths.
    static bool sameDatabase(const QString &firstEntry, const QString &secondEntry);

    // The columns, joined by commas, that give every row of the table one fixed place.
    static QString orderBy(DBTable table);
    // The page of a table at the offset in the connection type's paging syntax, in a fixed order.
    static QString pageQuery(const QString &connectionType, DBTable table, int offset);

    // Copies all tables in number order into the target as one whole: the tables the target lacks
    // are made first, a target the program has only started on gets the source's rows in place of
    // the ones its start wrote, and a copy that fails or is stopped leaves the target as it found
    // it, the refused row named. A target that already holds an agency's data is left alone. False
    // when it ended with an error or a stop.
    bool transfer();
    // Whether the last transfer found an agency's data in the target: emptying or dropping its
    // tables is what lets the copy in.
    bool targetNeedsEmptying() const { return m_targetNeedsEmptying; }
    // Each stops at the first statement that fails.
    void createTables();
    void emptyTables();
    void dropTables();
    // Logs every line and runs it unless it is empty, while no stop is requested and no statement
    // failed; false when it stopped before the end.
    bool runLines(const QStringList &lines);
    // Runs the lines of the file; false when the file is missing (logged as missing) or the lines
    // stopped before the end.
    bool runScript(const QString &fileName);

    void requestStop() { m_stopRequested = true; }
    void clearStop() { m_stopRequested = false; }
    bool stopRequested() const { return m_stopRequested; }

private:
    // The target's tables, in lower case; false, after the error, when the catalogue was refused.
    bool readTargetTables(QStringList &present);
    // False, told, when a table of the agency's own data holds a row in the target.
    bool targetTakesTheCopy(const QStringList &present);
    // Makes the tables the target lacks, with their indexes, and names them in made; false when a
    // statement failed.
    bool makeMissingTables(const QStringList &present, QStringList &made);
    // Drops the tables the transfer made, the last first.
    void dropMadeTables(const QStringList &made);
    // Every table in one transaction on the target; false when it was rolled back.
    bool copyAllTables(const QStringList &present);
    // Copies the source's rows of the table into the open transaction; false when a row failed.
    bool copyTable(DBTable table);
    // Runs the index statements of the schema for the tables named; false when one failed.
    bool createIndexes(const QStringList &tables);
    void sqlError(KxSQL *sender, const QString &message);
    // Runs one statement on the target; false when it failed, its error and the statement logged.
    bool runStatement(const QString &statement);
    // The last line of an operation that stopped, naming what was done before ("geleert: a, ai").
    static QString stoppedAfter(const QStringList &done, const QString &verb);
    bool copyPage(DBTable table, int &rowCounter);
    // Logs the row of the table that the target refused, by its number in the copy and its key.
    void tellRefusedRow(DBTable table, int rowNumber);
    // Inserts the current source row's values of the columns the target has.
    bool insertRow(DBTable table, const QStringList &columns);
    bool targetHas(const QString &column) const;
    // Logs once per table the source's columns the target lacks: a target made before the program
    // added them.
    void tellMissingColumns(DBTable table, const QStringList &sourceColumns);

    KxSQL &m_source;
    KxSQL &m_target;
    Log m_log;
    bool m_stopRequested = false;
    bool m_failed = false; // an SQL error since the table began
    // The target table's columns, in lower case, read when its copy begins.
    QStringList m_targetColumns;
    bool m_toldMissing = false;
    bool m_targetNeedsEmptying = false;
};
