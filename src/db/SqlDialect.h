#pragma once

#include "db/KxSqlError.h"
#include "db/ServerReachability.h"
#include "db/SqlEscaping.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <optional>

class QSqlDatabase;
class QSqlError;
struct DBField;

// An index on the value of an expression over a table's columns (unqualified): its name and
// table, the expression, the columns it names, a column of the value's type, and the column that
// keys the table's rows.
struct IndexedExpression {
    QString name;
    QString table;
    QString expression;
    QStringList columns;
    const DBField *typeOf = nullptr;
    QString rowKey;
};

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
    // Connection options set before opening; a server's answers are limited to
    // ServerAnswerLimit where the driver has an option for it.
    virtual void prepare(QSqlDatabase &database) const;
    // Sets up what only an open connection takes.
    virtual void prepareOpened(QSqlDatabase &) const {}
    // Limits how long the next open of the prepared connection may take, where the client library
    // takes the limit as an option.
    virtual void limitConnect(QSqlDatabase &, std::chrono::milliseconds) const {}
    // The port of the server whose answers the driver waits for without end, so that the session
    // limits the wait itself; -1 where the driver's options limit it or no server answers.
    virtual int unlimitedAnswersPort(const QSqlDatabase &) const { return -1; }
    // The server's host and port the client library connects to over TCP, asked before each connect
    // where the library would wait on for a server that never answers; none where it reaches the
    // server otherwise (a local socket), opens the database file itself, or limits its connect itself
    // (MariaDB's client: and a connect that never logs in counts against the host on its server).
    virtual std::optional<ServerAddress> tcpServer(const QSqlDatabase &) const { return std::nullopt; }
    // Whether the driver's options limit an answer only to the long work's limit, so that the
    // session keeps the standard limit of the other answers itself.
    virtual bool limitsOnlyLongAnswers() const { return false; }
    // The socket of an open connection as the driver's handle names it; -1 where it names none.
    virtual int connectionSocket(const QSqlDatabase &) const { return -1; }
    // A statement that asks whether the server still serves a connection, where it ends one
    // without closing its socket, so that the socket alone cannot tell; empty where it can.
    virtual QString endedConnectionProbe() const { return {}; }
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
    // Whether a statement can wait for another connection's row (RowLockWait); where one writer
    // holds the whole database, it waits for that writer only, and no piece of a wait is cut.
    virtual bool locksRows() const { return true; }
    // Whether the statement was ended by one of the short pieces its session waits for another
    // connection's row in (RowLockWait), and may run again.
    virtual bool endsRowLockWaitPiece(const QSqlError &) const { return false; }
    // The statement as a write of the user's, or a read that locks its rows, is sent, so that a
    // wait for its table (held by a schema change, such as a widening of its columns) ends in the
    // same pieces as a wait for a row.
    virtual QString waitingInPieces(const QString &statement) const { return statement; }
    // A query run once on every new session for what its server sets and the session cannot: its
    // row holds whether a piece of the wait for another connection's row ends the whole
    // transaction, not the statement alone, and the seconds after which the server closes a
    // connection left idle, then the server's version and the largest statement it takes in bytes.
    // Empty where none of these matters.
    virtual QString serverTermsQuery() const { return {}; }
    // How another thread cancels the statement the open connection runs, where the server's wait
    // for another connection's row does not end in pieces by itself; none elsewhere.
    virtual std::function<void()> statementCancel(const QSqlDatabase &) const { return {}; }
    // Ends on the server a transaction whose commit or rollback failed, where the driver forgets it
    // then and nothing reaches it any more: the connection is dropped, which rolls it back. Whether
    // it was dropped; elsewhere the driver's rollback ends the transaction.
    virtual bool dropConnectionOfUnendedTransaction(const QSqlDatabase &) const { return false; }
    // The server's id of the open connection where the server goes on with a statement after its
    // client has gone, and commits a statement of its own when it ends: a connection cut at the
    // answer limit is then ended there (CutStatementStop). Empty elsewhere.
    virtual QString serverSessionId(const QSqlDatabase &) const { return {}; }
    // The statement that ends the connection of that id, with all it runs.
    virtual QString endSessionStatement(const QString &) const { return {}; }
    // A query whose one row gives the server's whole seconds since its start and the number of
    // statements the connection of that id still runs.
    virtual QString cutSessionQuery(const QString &) const { return {}; }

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
    // Whether a statement kept prepared after it ran holds its tables from another connection's
    // change of their schema.
    virtual bool keptStatementHoldsTables() const { return false; }
    // Whether the driver commits a write made outside a transaction by itself and takes a failed
    // commit for success (a schema change's work at the commit cancelled, cut or refused): such a
    // write then runs in a transaction of the session's own, whose end is checked.
    virtual bool losesFailedAutocommits() const { return false; }

    // CREATE, ALTER, DROP or RECREATE statements.
    static bool isSchemaChange(const QString &statement);

    // A SELECT of the first rows of a selection. The body is everything after "SELECT " (columns,
    // FROM, WHERE, ORDER BY). Firebird names the count after SELECT; the others end with the
    // limit clause, " LIMIT <count>" unless the caller gives its own (" LIMIT 0,10").
    virtual QString selectFirstRows(int count, const QString &body, const QString &limitClause = QString()) const;

    // Long texts (the blob columns of an engine that hands each one out apart from its row, a
    // round trip or more per text) are read inline where they fit. The most characters each of a
    // result row's `count` long texts is read inline with; 0 where the engine hands every text
    // out with its row.
    virtual int inlineTextChars(int) const { return 0; }
    // The column's text where it has at most `chars` characters, null where it has more.
    virtual QString shortTextOf(const QString &column, int) const { return column; }
    // The value of the row's unique column where the text has more than `chars` characters, null
    // otherwise.
    virtual QString longTextRowOf(const QString &, const QString &, int) const { return {}; }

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
    // A statement that creates the named index on the key parts unless the database has it; empty
    // where the engine keeps no indexes of the program's own.
    virtual QString missingIndexStatement(const QString &, const QString &, const QStringList &) const { return {}; }
    // The same for an index of only the rows the condition (over unqualified columns) selects,
    // which a statement reads through it when its condition is written the same; every row where
    // the engine keeps no partial indexes.
    virtual QString missingPartialIndexStatement(const QString &name, const QString &table, const QStringList &keyParts,
                                                 const QString &) const
    {
        return missingIndexStatement(name, table, keyParts);
    }
    // How an index names the column as a key part: whole, or as much of a text as the engine keys.
    virtual QString indexKeyPart(const DBField &field) const;
    // The statements, run one after the other, that create an index on the value of an expression
    // over the table's columns, from which the engine reads the values in order, unless the
    // database has it whole; valueHeld whether the database holds the column of the value, kept set
    // (heldValueColumnsQuery), indexHeld whether it holds the index. The statements add only what
    // the catalogue shows missing, so that the list completes an addition that stopped half-way.
    virtual QStringList missingExpressionIndexStatements(const IndexedExpression &, bool, bool) const { return {}; }
    // A query whose result holds one row per column that holds an indexed expression's value and is
    // kept set on every write (by the engine, or by its trigger): the table's name first, then the
    // column's. Empty where statements read such values from the expression itself.
    virtual QString heldValueColumnsQuery() const { return {}; }
    // A column holding the value of an expression over the table's columns and its index, both of
    // the name given, written after the table's own columns in CREATE TABLE (beginning with ","),
    // where the engine indexes such columns but no expressions; empty elsewhere.
    virtual QString expressionIndexColumn(const QString &, const QString &, const DBField &) const { return {}; }
    // The statements that remove the named index of the program's own from the table, with what
    // holds the values of an expression index, so that a column it depends on can be dropped.
    virtual QStringList dropIndexStatements(const QString &name, const QString &table, bool ofExpression) const;
    // The expression over the table's columns (named with the table) as a statement writes it for
    // the engine to read it from the index of that name.
    virtual QString indexedExpression(const QString &, const QString &, const QString &expression) const
    {
        return expression;
    }
    // A query of the distinct values of an indexed expression above '' in a table, in order: each
    // the least one above the last, read from the edge of the index, a search per value instead of
    // a read of every row.
    virtual QString distinctValuesQuery(const QString &table, const QString &expression) const;
    // A condition met by the rows of the table that meet one of the alternatives (conditions on its
    // columns, named with the table), written so that the engine reads each alternative's rows
    // through the index that alternative bounds: the servers merge the index ranges of plain
    // alternatives. idColumn names the table's unique column.
    virtual QString anyOf(const QString &table, const QString &idColumn, const QStringList &alternatives) const;
    // Alternatives for anyOf selecting the rows of the objects given (ids, at least one) that also
    // meet the condition (none where empty): by default one for all the objects, which an engine
    // reads from an index on (object, …) by the list of objects and the condition's range.
    virtual QStringList ofEachObject(const QString &objectColumn, const QList<qint64> &objects,
                                     const QString &condition) const;
    // The value a join takes from the rows it reached before (a column of theirs), written so that
    // the engine goes on from those rows to the joined table's and never looks them up from the
    // joined table's: where the engine judges its indexes by weights it keeps from the day it took
    // them, as those of a table's first weeks, it would read the whole joined table instead.
    virtual QString joinedFrom(const QString &value) const { return value; }
    // A query whose result holds the indexes whose statistics the engine took while their table
    // was empty and keeps until asked again, each its name first and its table second, and the
    // statement that takes them anew; empty where the engine keeps its statistics itself.
    virtual QString unweighedIndexesQuery() const { return {}; }
    virtual QString weighIndexStatement(const QString &) const { return {}; }
    // A query whose result holds those of the tables (as the catalogue names them, at least one)
    // that hold a row, one a row; empty where the engine cannot tell them in one statement.
    virtual QString tablesHoldingRowsQuery(const QStringList &) const { return {}; }
    // A query whose result holds one row per index of the connected database, its name first and
    // its table second; empty where the program creates no indexes of its own.
    virtual QString indexNamesQuery() const { return {}; }
    // A query whose result holds one row per column that alone keys its table's own tree, so that
    // the engine finds a row by it, and the least and the greatest, without an index: the table's
    // name first, then the column's. Empty where the engine reads every column through an index.
    virtual QString rowKeyColumnsQuery() const { return {}; }
    // Whether the program creates the search indexes itself (missingIndexStatement), so that a
    // statement may rely on an index the schema script does not write.
    virtual bool createsSearchIndexes() const { return false; }
    // Whether a large database's missing indexes are built on a connection of their own beside the
    // user's work (SQLite, where one connection at a time writes and each index reads the whole
    // table; MariaDB, which builds an index online; Firebird, which holds the table's writes for
    // each index alone), rather than before the start goes on.
    virtual bool buildsIndexesBeside() const { return false; }
    // A query whose one value is the connected server database's size in bytes, tables and indexes;
    // empty where the database is a file.
    virtual QString databaseSizeQuery() const { return {}; }
    // A query whose one value names the connection to the server, and the statement another
    // connection stops that connection's statement in hand with; empty where the engine has none.
    virtual QString connectionIdQuery() const { return {}; }
    virtual QString interruptStatement(const QString &) const { return {}; }
    // Statements run once on a connection that builds indexes beside the user's work; an index's
    // statement that waits for other transactions gives up after the held limit.
    virtual QStringList indexBuildBesideStatements(std::chrono::seconds) const { return {}; }
    // Whether the other connections' writes to a table wait while an index of it is built beside.
    virtual bool indexBuildHoldsWrites() const { return false; }
    // A query whose rows name the other connections' transactions that wrote rows of the table and
    // have not ended: an index of the table waits for them, and holds every other write to it
    // meanwhile. Empty where the build's own wait gives up (indexBuildBesideStatements).
    virtual QString openWritesQuery(const QString &) const { return {}; }

    // Schema upgrades test a table's columns before they change them, so a step that stopped
    // half-way can run again.
    // A query whose result holds one row per column of the table that the program stores, the
    // column's name first: not those that hold an indexed expression's value.
    virtual QString columnNamesQuery(const QString &table) const;
    // Adds the column with the type the schema gives the field.
    QString addColumnStatement(const QString &table, const QString &column, const DBField &typeOf) const;
    virtual QString dropColumnStatement(const QString &table, const QString &column) const;
    // A query whose result holds one row per column of the database's tables stored as an integer
    // of fewer than 64 bits, the table's name first, then the column's; empty where every integer
    // column holds 64 bits. One query for all tables: a start reads it every time.
    virtual QString narrowIntegerColumnsQuery() const;
    // Gives the table's columns of the fields the types the schema gives them, keeping their values.
    virtual QString changeColumnTypesStatement(const QString &table, const QList<DBField> &fields) const;

    // A query whose result holds one row per part of the connected database that keeps its texts
    // in another character set than the program's tables name: DatabaseKind or TableKind first,
    // then its name and the character set. Empty where the engine keeps every text whole.
    virtual QString foreignCharacterSetsQuery() const { return {}; }
    static inline const QString DatabaseKind = QStringLiteral("DATABASE");
    static inline const QString TableKind = QStringLiteral("TABLE");
    // The statement that converts such a part, as the query names it, with the texts it holds.
    virtual QString characterSetConversion(const QString &, const QString &) const { return {}; }
    // Whether a write of the statement (with its bound values) may have texts replaced by the
    // server, as characters a column's character set lacks, which the session then checks.
    virtual bool mayReplaceCharacters(const QString &, const QList<QVariantList> &) const { return false; }
    // Where the write just run had a text replaced so: the server's words for it.
    virtual std::optional<QString> replacedCharacters(const QSqlDatabase &) const { return std::nullopt; }

    // A query whose result holds one row per table of the connected database; none in a database
    // the program has not set up yet.
    virtual QString tableNamesQuery() const;
    // The statements that remove what the schema's creation makes beside the tables once no table
    // uses it any more (run after dropping the tables it made); none where it makes nothing else.
    virtual QStringList unusedSchemaRemainsStatements() const { return {}; }
};
