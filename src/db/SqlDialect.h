#pragma once

#include "db/KxSqlError.h"
#include "db/SqlEscaping.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;
struct DBField;

// Everything that differs between the database engines, in one object per engine: how a
// session is opened and its statements are written, and the texts of the schema. The object
// is chosen once from the connection type (the DriverName of the loaded connection file); no
// other code asks which engine it talks to.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    // "MySQL", "SQLite" and "Firebird", compared exactly; any other type gets a dialect that
    // writes statements and schema like MySQL and names no driver.
    static const SqlDialect &forConnectionType(const QString &connectionType);

    // The Qt SQL driver; empty when no engine is known.
    virtual QString qtDriver() const = 0;
    virtual EscapeRule escapeRule() const = 0;

    // The protocol and database text that the Zeos back end records for this engine.
    virtual QString zeosProtocol() const { return {}; }
    virtual QString zeosDatabase(const QString &database) const { return database; }

    // The database name handed to the driver; the working folder stands in for the process's
    // current folder, which no statement changes.
    virtual QString driverDatabaseName(const QString &database, const QString &workingFolder) const;
    // Connection options set before opening.
    virtual void prepare(QSqlDatabase &database) const;
    // Statements run once on every new session.
    virtual QStringList sessionStatements() const { return {}; }
    // Statements run before building indexes on a filled table, and those setting the session
    // back afterwards.
    virtual QStringList indexBuildStatements() const { return {}; }
    virtual QStringList indexBuildEndStatements() const { return {}; }

    // The message of a failed statement as the program's error handler reads it.
    virtual QString errorMessage(const QSqlError &error) const;
    // Whether a failed statement was refused, or kept out by another writer or a lost connection.
    virtual SqlFailureKind failureKind(const QSqlError &) const { return SqlFailureKind::Refused; }

    // What follows a select's condition so that the rows it reads stay locked until the
    // transaction ends; empty where the transaction itself keeps other writers out.
    virtual QString rowLockClause() const { return QStringLiteral(" FOR UPDATE"); }
    // The statement that begins a transaction which will write, where the engine's plain begin
    // would let two writers read first and then fail instead of waiting; empty for the plain begin.
    virtual QString writeTransactionBegin() const { return {}; }
    // Whether a failed statement's message reports a conflict with a concurrent transaction's
    // change of the same row.
    virtual bool isUpdateConflict(const QString &) const { return false; }
    // Whether it reports a clash with another connection's write that passes once that write
    // ends: an update conflict, or a file another connection holds.
    virtual bool isPassingConflict(const QString &message) const { return isUpdateConflict(message); }

    // Whether a schema change made inside a transaction has to be committed before the
    // statements after it can use it.
    virtual bool commitsSchemaChangesAtOnce() const { return false; }

    // CREATE, ALTER, DROP or RECREATE statements.
    static bool isSchemaChange(const QString &statement);

    // A SELECT of the first rows of a selection. The body is everything after "SELECT " (columns,
    // FROM, WHERE, ORDER BY). Firebird names the count after SELECT; the others end with the
    // limit clause, " LIMIT <count>" unless the caller gives its own (" LIMIT 0,10").
    virtual QString selectFirstRows(int count, const QString &body, const QString &limitClause = QString()) const;

    // The conditions of a search as the user types: the column begins with the text, or holds it
    // anywhere. The text is matched literally, "%", "_" and backslashes included.
    QString startsWithCondition(const QString &column, const QString &text) const;
    virtual QString containsCondition(const QString &column, const QString &text) const;

    // The text after a column's name in CREATE TABLE: its leading blanks, the type and a line feed.
    virtual QString columnType(const DBField &field) const = 0;
    // What follows the column list; primaryKeyColumn is empty for a table without primary key.
    virtual QString tableEnd(const QString &primaryKeyColumn) const = 0;
    // One line that indexes a column; empty where the engine gets no indexes.
    virtual QString indexStatement(const QString &table, const QString &column) const = 0;
    // A statement that creates the named index unless the database has it; empty where the
    // schema script creates the indexes itself.
    virtual QString missingIndexStatement(const QString &, const QString &, const QStringList &) const { return {}; }
    // The same for an index on the value of an expression over the table's columns, built so that
    // the engine finds the expression's largest value in it.
    virtual QString missingExpressionIndexStatement(const QString &, const QString &, const QString &) const
    {
        return {};
    }
    // Whether the engine keeps such expression indexes, so that the largest value is read cheaply.
    virtual bool indexesExpressions() const { return false; }
    // A query whose result holds one row per index of the connected database, its name first;
    // empty where the program creates no indexes of its own.
    virtual QString indexNamesQuery() const { return {}; }
    // Whether the program creates the search indexes itself (missingIndexStatement), so that a
    // statement may rely on an index the schema script does not write.
    virtual bool createsSearchIndexes() const { return false; }

    // Schema upgrades test a table's columns before they change them, so a step that stopped
    // half-way can run again.
    // A query whose result holds one row per column of the table, the column's name first.
    virtual QString columnNamesQuery(const QString &table) const;
    // Adds the column with the type the schema gives the field.
    QString addColumnStatement(const QString &table, const QString &column, const DBField &typeOf) const;
    virtual QString dropColumnStatement(const QString &table, const QString &column) const;

    // A query whose result holds one row per table of the connected database; none in a database
    // the program has not set up yet.
    virtual QString tableNamesQuery() const;
};
