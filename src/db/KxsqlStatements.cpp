// KxSQL: building and running statements, the current result, escaping and the builders.
#include "db/Kxsql.h"

#include "db/KxSqlNoAnswer.h"
#include "db/KxSqlRefusal.h"
#include "db/SqlDialect.h"
#include "db/SqlQuoting.h"
#include "db/StatementText.h"

namespace {

// The tags reach OnError as its last argument and tell a handler which operation failed; they are
// not part of the error text.
const QString TagSelect = QStringLiteral("KXSQL: SELECT");
const QString TagQuery = QStringLiteral("KXSQL: QUERY");
const QString TagDelete = QStringLiteral("KXSQL: DELETE");
const QString TagExecute = QStringLiteral("KXSQL: EXECUTE");
const QString TagCommand = QStringLiteral("KXSQL: COMMAND");
const QString TagGetRecordCount = QStringLiteral("KXSQL: GETRECORDCOUNT");
// Unlike the tags above, this is the text of an error; the tag beside it comes from the
// operation's countTag.
const QString CountNotEqualMessage = QStringLiteral("Key-count != val-count!");

// The kinds ExecuteQuery accepts as a plain int; any other number makes it return false without a
// report.
constexpr int InsertKind = 1;
constexpr int UpdateKind = 2;

} // namespace

// What distinguishes the insert from the update forms: their tags, event and list text.
struct KxSqlListOperation {
    // Names the operation for failures of the database as well as for lists without columns or
    // with a value that is not a number.
    QString runTag;
    QString countTag;
    // Kept apart from emptyKeyMessage because the two differ for the update: the tag there is
    // UPDATE_EMPTY_KEY, the message KXSQL: UPDATE_EMPTY_KEY.
    QString listEmptyKeyTag;
    // Also the tag of an empty key of the one-column form.
    QString emptyKeyMessage;
    // A pointer to the member, not the handler itself: one static operation serves every KxSQL
    // object, and the handler is read from that object when the event fires.
    KxSqlStatementEvent KxSQL::*completed;
    // Insert and update share this signature, so the last text is the tail of an insert but the
    // condition of an update.
    StatementText::ListStatement (*build)(const SqlQuoting &, const QString &, const QStringList &, const QStringList &,
                                          const QString &);
};

namespace {

const KxSqlListOperation &insertOperation()
{
    // Built on the first call and then shared, so the reference handed out stays valid and callers
    // need not copy it.
    static const KxSqlListOperation operation{
        .runTag = QStringLiteral("KXSQL: INSERT"),
        .countTag = QStringLiteral("KXSQL: INSERT_KEY_VALUE_COUNT_NOT_EQUAL"),
        .listEmptyKeyTag = QStringLiteral("KXSQL: INSERT_EMPTY_KEY"),
        .emptyKeyMessage = QStringLiteral("KXSQL: INSERT_EMPTY_KEY"),
        .completed = &KxSQL::OnInsertComplete,
        .build = &StatementText::insertList,
    };
    return operation;
}

const KxSqlListOperation &updateOperation()
{
    static const KxSqlListOperation operation{
        .runTag = QStringLiteral("KXSQL: UPDATE"),
        .countTag = QStringLiteral("KXSQL: UPDATE_KEY_VALUE_COUNT_NOT_EQUAL"),
        .listEmptyKeyTag = QStringLiteral("UPDATE_EMPTY_KEY"),
        .emptyKeyMessage = QStringLiteral("KXSQL: UPDATE_EMPTY_KEY"),
        .completed = &KxSQL::OnUpdateComplete,
        .build = &StatementText::updateList,
    };
    return operation;
}

} // namespace

// The old result is closed first, so it is gone even if the new statement fails or is only queued.
// With the cache on, the text waits for the flush, no result opens and the answer is true. The
// event fires after a reported refusal too, but not when attemptStatement throws.
bool KxSQL::Select(const QString &table, const QString &fields, const QString &where)
{
    backend().result().close();
    const QString text = StatementText::select(quoting(), table, fields, where);
    bool opened = true;
    if (m_useExecuteDirectCache)
        m_executeDirectCache << text;
    else
        opened = attemptStatement(TagSelect, [&] { backend().openResult(text); });
    fire(OnSelectComplete, text);
    return opened;
}

bool KxSQL::Insert(const QString &table, const QStringList &keys, const QStringList &values, const QString &tail)
{
    return runList(insertOperation(), table, keys, values, tail);
}

bool KxSQL::Update(const QString &table, const QStringList &keys, const QStringList &values, const QString &where)
{
    return runList(updateOperation(), table, keys, values, where);
}

// The text is built before the key is checked; runOneColumn refuses an empty key before that text
// can run or be queued.
bool KxSQL::Insert(const QString &table, const QString &key, const QString &value, const QString &tail)
{
    return runOneColumn(insertOperation(), StatementText::insertOne(quoting(), table, key, value, tail), key);
}

bool KxSQL::Update(const QString &table, const QString &key, const QString &value, const QString &where)
{
    return runOneColumn(updateOperation(), StatementText::updateOne(quoting(), table, key, value, where), key);
}

bool KxSQL::Delete(const QString &table, const QString &where)
{
    return runReported(StatementText::deleteFrom(quoting(), table, where), TagDelete, OnDeleteComplete);
}

// Differs from Command only in the tag and the event; both queue the statement while the cache is
// on.
bool KxSQL::Execute(const QString &statement)
{
    return runReported(statement, TagExecute, OnExecuteComplete);
}

// Runs at once even while the cache is on, since it bypasses runStatement. The count is reset
// first, so a failure leaves 0 rather than the number of an earlier statement.
bool KxSQL::ExecutePrepared(const QString &statement, const QList<QVariantList> &rows)
{
    m_rowsAffected = 0;
    if (!attemptStatement(TagExecute, [&] { m_rowsAffected = backend().runPrepared(statement, rows); }))
        return false;
    fire(OnExecuteComplete, statement);
    return true;
}

bool KxSQL::Command(const QString &statement)
{
    return runReported(statement, TagCommand, OnCommandComplete);
}

// Bypasses the cache, because the caller needs the result now. The event fires inside the attempt,
// so a KxSqlError thrown by its handler counts as a failure of the query.
bool KxSQL::Query(const QString &statement)
{
    return attemptStatement(TagQuery, [&] {
        backend().openResult(statement);
        fire(OnQueryComplete, statement);
    });
}

// Like Query, but the empty tag keeps a refusal quiet: false is returned, OnError is not called
// and the failure count stays as it is. A database that does not answer still throws.
bool KxSQL::probe(const QString &statement)
{
    return attemptStatement(QString(), [&] {
        backend().openResult(statement);
        fire(OnQueryComplete, statement);
    });
}

// Goes to m_zeos whichever backend is current, with no cache, event or error handling here: a
// failure reaches the caller as an exception.
void KxSQL::ZExecuteDirect(const QString &statement)
{
    m_zeos.runWithoutResult(statement);
}

bool KxSQL::isDataAvailable()
{
    const KxDataSet &result = backend().result();
    return result.isActive() && !result.isEmpty();
}

// Without a usable result the answer depends on the mode: -1 for an inactive result with
// UseClientDataSet(), otherwise 0 after the error is reported. The second path also moves the
// result to its first row.
int KxSQL::getRecordCount()
{
    KxDataSet &result = backend().result();
    if (UseClientDataSet())
        return result.isActive() ? result.recordCount() : -1;
    int count = 0;
    // Uses attempt and not attemptStatement, so even an unanswered request is reported and ends as
    // 0 instead of being thrown.
    attempt(TagGetRecordCount, [&] {
        result.first();
        count = result.recordCount();
    });
    return count;
}

// Escapes whatever m_useAddSlashes says; that switch is only handed to the statement builders
// through quoting().
QString KxSQL::addSlashes(const QString &value) const
{
    return SqlEscaping::escape(value, m_dialect->escapeRule());
}

QString KxSQL::quotedValue(const QString &value) const
{
    return m_valueSign + addSlashes(value) + m_valueSign;
}

// An unknown handle or kind returns false without calling OnError, unlike a refused statement. A
// kind of 3, for example, matches neither branch.
bool KxSQL::ExecuteQuery(int handle, int kind, const QString &table, const QString &text)
{
    const QueryBuilders::Pairs *builder = m_builders.find(handle);
    if (!builder)
        return false;
    // Copies: a handler of the completion event may add to the builder.
    const QueryBuilders::Pairs pairs = *builder;
    if (kind == InsertKind)
        return Insert(table, pairs.keys, pairs.values, text);
    if (kind == UpdateKind)
        return Update(table, pairs.keys, pairs.values, text);
    return false;
}

bool KxSQL::ExecuteInsertQuery(int handle, const QString &table, const QString &tail)
{
    return ExecuteQuery(handle, InsertKind, table, tail);
}

bool KxSQL::ExecuteUpdateQuery(int handle, const QString &table, const QString &where)
{
    return ExecuteQuery(handle, UpdateKind, table, where);
}

// A queued statement counts as 0 affected rows; the flush sets the number once it really runs. If
// the backend throws, the 0 set here remains.
void KxSQL::runStatement(const QString &statement)
{
    m_rowsAffected = 0;
    if (m_useExecuteDirectCache) {
        m_executeDirectCache << statement;
        return;
    }
    m_rowsAffected = backend().runWithoutResult(statement);
}

// Here where is the error tag, not an SQL condition. The event fires outside the attempt, so an
// error from its handler is not reported under that tag. With the cache on it fires on queueing,
// before the statement has run.
bool KxSQL::runReported(const QString &statement, const QString &where, const KxSqlStatementEvent &completed)
{
    if (!attemptStatement(where, [&] { runStatement(statement); }))
        return false;
    fire(completed, statement);
    return true;
}

// Checks come before execution: a problem found while building is reported and returns false
// without touching the database or the cache.
bool KxSQL::runList(const KxSqlListOperation &operation, const QString &table, const QStringList &keys,
                    const QStringList &values, const QString &text)
{
    using StatementText::ListProblem;
    m_rowsAffected = 0;
    const StatementText::ListStatement statement = operation.build(quoting(), table, keys, values, text);
    switch (statement.problem) {
    case ListProblem::CountNotEqual:
        reportError(operation.countTag, KxSqlError(CountNotEqualMessage));
        return false;
    case ListProblem::EmptyKey:
        reportError(operation.listEmptyKeyTag, KxSqlError(operation.emptyKeyMessage));
        return false;
    case ListProblem::NoColumns:
        reportError(operation.runTag, KxSqlError(operation.runTag + QStringLiteral(": keine Spalten angegeben")));
        return false;
    // For a column COSTS in an update the message reads "KXSQL: UPDATE: der Wert der Spalte COSTS
    // ist keine Zahl".
    case ListProblem::NotANumber:
        reportError(operation.runTag,
                    KxSqlError(operation.runTag +
                               QStringLiteral(": der Wert der Spalte %1 ist keine Zahl").arg(statement.column)));
        return false;
    case ListProblem::None:
        break;
    }
    // With m_doInsert off neither inserts nor updates run, yet the event still fires with the text
    // and the caller gets true; the affected rows stay 0.
    if (m_doInsert && !attemptStatement(operation.runTag, [&] { runStatement(statement.text); }))
        return false;
    fire(this->*operation.completed, statement.text);
    return true;
}

// The one-column path does not consult m_doInsert, so its statement runs or is queued even when
// runList would skip its own.
bool KxSQL::runOneColumn(const KxSqlListOperation &operation, const QString &statement, const QString &key)
{
    if (key.isEmpty()) {
        m_rowsAffected = 0;
        reportError(operation.emptyKeyMessage, KxSqlError(operation.emptyKeyMessage));
        return false;
    }
    return runReported(statement, operation.runTag, this->*operation.completed);
}

// Reports every KxSqlError and returns false, whether the database refused or did not answer;
// attemptStatement separates the two.
bool KxSQL::attempt(const QString &where, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const KxSqlRefusal &) {
        // Already told to the handler, by a statement an event of this one ran.
        throw;
    } catch (const KxSqlError &error) {
        reportError(where, error);
        return false;
    }
}

// Three outcomes: true on success, false after a refusal or a held conflict, and an exception when
// the database gave no answer.
bool KxSQL::attemptStatement(const QString &where, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const KxSqlRefusal &) {
        throw;
    } catch (const KxSqlError &error) {
        // throwNoAnswer does not return, so the lines below see only refusals and conflicts under
        // a hold.
        if (isNoAnswer(error))
            throwNoAnswer(error);
        if (!where.isEmpty())
            reportError(where, error);
        return false;
    }
}

bool KxSQL::isNoAnswer(const KxSqlError &error) const
{
    // A clash with another writer that a KxSqlConflictHold waits out is the hold's to report.
    const bool heldConflict = m_conflictHolds > 0 && m_dialect->isPassingConflict(error.message());
    return error.kind() != SqlFailureKind::Refused && !heldConflict;
}

// Leaves the same bookkeeping as a reported error but calls no handler; the exception carries the
// failure instead. Clearing the conflict state keeps an earlier clash from being taken for the
// cause.
void KxSQL::throwNoAnswer(const KxSqlError &error)
{
    // A transaction the failure falls into is not kept, even where a caller goes on.
    ++m_failureCount;
    m_lastFailureWasUpdateConflict = false;
    m_heldConflict.reset();
    throw KxSqlNoAnswer(error);
}

// Counting comes before the hold check, so a held conflict raises m_failureCount as well.
void KxSQL::reportError(const QString &where, const KxSqlError &error)
{
    ++m_failureCount;
    m_lastFailureWasUpdateConflict = m_dialect->isUpdateConflict(error.message());
    // The tag is stored with the error so that it can still be reported later. A second conflict
    // overwrites the first, and any other error drops it below.
    if (m_conflictHolds > 0 && m_dialect->isPassingConflict(error.message())) {
        m_heldConflict = HeldConflict{where, error};
        return;
    }
    m_heldConflict.reset();
    if (OnError)
        OnError(this, error, where);
}

void KxSQL::fire(const KxSqlStatementEvent &event, const QString &text)
{
    if (event)
        event(this, text);
}

void KxSQL::fire(const KxSqlNotifyEvent &event)
{
    if (event)
        event(this);
}

// Made anew for each statement, so a changed sign, dialect or escape setting applies from the next
// one on.
SqlQuoting KxSQL::quoting() const
{
    return SqlQuoting(m_tableSign, m_valueSign, m_dialect->escapeRule(), m_useAddSlashes);
}
