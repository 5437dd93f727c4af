/*
 * Marks the statements of a bank file as transferred and keeps the file in step with the marks.
 * mark() runs writeMarks, which updates the statements in one transaction, takes those it could
 * not mark out of the file and only then commits. When the commit ends in an exception,
 * decideLostCommit reads the marks back and compares their token with this run's. The token must
 * therefore differ from that of every other run.
 */
#include "owners/DTATransferMarks.h"

#include "billing/BillingTables.h"
#include "db/KxSqlConflictHold.h"
#include "db/KxSqlRefusal.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"

#include <utility>

using namespace DBTables;
using BillingTables::column;
using BillingTables::table;

namespace {

// Another workstation's change may end the marking's transaction again and again; a few fresh
// tries find its marks.
constexpr int MarkingTries = 3;

QString failureText(const std::exception &failure)
{
    return QString::fromUtf8(failure.what());
}

QStringList without(QStringList statements, const QStringList &leftOut)
{
    statements.removeIf([&leftOut](const QString &id) { return leftOut.contains(id); });
    return statements;
}

} // namespace

DTATransferMarks::DTATransferMarks(KxSQL &sql, QString token) : m_sql(sql), m_token(std::move(token)) {}

// The parentheses matter because markOne appends this with AND. Without them the ORs would stand
// apart from the ID, and the update would also reach other statements with an empty or "0" mark.
QString DTATransferMarks::untransferred()
{
    return QStringLiteral("(%1 IS NULL OR %1='' OR %1='0')").arg(column(OI, "DTA"));
}

// Only an update conflict leads to another try, and it arises in markOne, before leaveOut touches
// the file. So each try finds the file as it was, with the record numbers in transfers still
// right. After a third conflict the result says RolledBack.
DTAMarkingResult DTATransferMarks::mark(const QString &writtenAside, const std::vector<DTAStatementTransfer> &transfers)
{
    DTAMarkingResult result;
    for (int tries = 1;; ++tries) {
        bool changedElsewhere = false;
        result = writeMarks(writtenAside, transfers, changedElsewhere);
        if (!changedElsewhere || tries == MarkingTries)
            break;
    }
    if (result.marking == DTAMarking::Unknown)
        decideLostCommit(transfers, result);
    return result;
}

// The result starts as RolledBack with every statement in inFile, so each early return reports
// that no mark was committed. Leaving the scope without a commit undoes the updates made so far.
DTAMarkingResult DTATransferMarks::writeMarks(const QString &writtenAside,
                                              const std::vector<DTAStatementTransfer> &transfers,
                                              bool &changedElsewhere)
{
    DTAMarkingResult result;
    for (const DTAStatementTransfer &transfer : transfers)
        result.inFile << transfer.statement;
    try {
        KxSqlTransaction transaction(m_sql, TransactionMode::Write);
        if (!transaction.isActive())
            return result;
        // The statements whose row count says another workstation marked or deleted them.
        QStringList notMarked;
        for (const DTAStatementTransfer &transfer : transfers) {
            bool marked = false;
            if (!markOne(transfer, marked, changedElsewhere))
                return result;
            if (!marked)
                notMarked << transfer.statement;
        }
        // A refused statement leaves its row count at 0 too: it is no other workstation's mark.
        if (transaction.hasFailed())
            return result;
        if (!notMarked.isEmpty()) {
            result.deleted = missing(notMarked);
            // A statement chosen again stands marked either way; only its row gone tells.
            for (const DTAStatementTransfer &transfer : transfers) {
                if (!transfer.again && notMarked.contains(transfer.statement) &&
                    !result.deleted.contains(transfer.statement))
                    result.elsewhere << transfer.statement;
            }
            // The file is rewritten before the commit, so marks are never committed while the file
            // still pays a statement of others. If the rewriting fails, nothing is committed.
            if (!leaveOut(writtenAside, transfers, result))
                return result;
            if (result.inFile.isEmpty()) {
                result.marking = DTAMarking::NothingLeft;
                return result;
            }
        }
        try {
            if (!transaction.commit())
                return result;
        } catch (const KxSqlRefusal &) {
            throw;
        } catch (const std::exception &error) {
            // An exception here does not tell whether the server had already committed, so the
            // outcome stays open for mark() to settle.
            result.reason = failureText(error);
            result.marking = DTAMarking::Unknown;
            return result;
        }
        result.marking = DTAMarking::Committed;
        return result;
    } catch (const KxSqlRefusal &) {
        throw;
    } catch (const std::exception &error) {
        // The transaction rolled back as its scope ended; the file must not go to the bank.
        result.reason = failureText(error);
        return result;
    }
}

// The test for "still unmarked" is part of the update itself, so no other workstation can get
// between test and mark: a statement already at "1" gives a row count of 0. For one chosen again
// the test is dropped, and 0 then means that the row is gone.
bool DTATransferMarks::markOne(const DTAStatementTransfer &transfer, bool &marked, bool &changedElsewhere)
{
    QString where = QStringLiteral("WHERE %1=%2").arg(column(OI, "ID"), transfer.statement);
    if (!transfer.again)
        where += QStringLiteral(" AND ") + untransferred();
    // Firebird's update conflict is another workstation's change, as a count of 0 is.
    KxSqlConflictHold heldConflict(m_sql);
    if (!m_sql.Update(table(OI), QStringList{column(OI, "DTA"), column(OI, "DTA_RUN")},
                      QStringList{QStringLiteral("1"), m_token}, where)) {
        // The kind of failure is asked for right after the update. Anything but a conflict leaves
        // changedElsewhere false, which ends the tries.
        changedElsewhere = m_sql.lastFailureWasUpdateConflict();
        if (!changedElsewhere)
            heldConflict.failed();
        return false;
    }
    marked = m_sql.rowsAffected() == 1;
    return true;
}

// Asks for the rows that still exist and returns the rest. IDs are compared as text, so a
// statement must be spelled as asString() gives it.
QStringList DTATransferMarks::missing(const QStringList &statements)
{
    const QString where =
        QStringLiteral("WHERE %1 IN (%2)").arg(column(OI, "ID"), statements.join(QStringLiteral(",")));
    if (!m_sql.Select(table(OI), column(OI, "ID"), where))
        return {};
    QStringList present;
    KxDataSet &rows = m_sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        present << rows.fieldByName(column(OI, "ID")).asString();
    return without(statements, present);
}

// With statements 11, 12 and 13 in the file and 12 marked elsewhere, inFile becomes 11 and 13 and
// the record of 12 is cut out. When no statement remains, the file is left untouched and
// writeMarks reports NothingLeft.
bool DTATransferMarks::leaveOut(const QString &writtenAside, const std::vector<DTAStatementTransfer> &transfers,
                                DTAMarkingResult &result)
{
    const QStringList leftOut = result.elsewhere + result.deleted;
    result.inFile = without(result.inFile, leftOut);
    if (result.inFile.isEmpty())
        return true;
    QList<DTALeftOutTransfer> records;
    for (const DTAStatementTransfer &transfer : transfers) {
        if (leftOut.contains(transfer.statement))
            records << transfer.record;
    }
    // All records go in one call, because cutting one out renumbers those behind it. An empty
    // answer means success.
    result.reason = leaveOutTransfers(writtenAside, records);
    return result.reason.isEmpty();
}

// Looks only at the statements still in inFile; if they cannot be read, the marking stays Unknown.
// One transaction sets all marks or none, so when only some are this run's, the others changed
// after the commit.
void DTATransferMarks::decideLostCommit(const std::vector<DTAStatementTransfer> &transfers, DTAMarkingResult &result)
{
    const std::optional<std::map<QString, Mark>> marks = readMarks(result.inFile);
    if (!marks)
        return;
    QStringList ours, others, gone;
    for (const DTAStatementTransfer &transfer : transfers) {
        const auto found = marks->find(transfer.statement);
        if (found == marks->end())
            continue;
        if (found->second == Mark::Ours)
            ours << transfer.statement;
        else if (found->second == Mark::Gone)
            gone << transfer.statement;
        // An earlier transfer of a statement chosen again says nothing about this run.
        else if (found->second == Mark::Others && !transfer.again)
            others << transfer.statement;
    }
    if (ours.size() == result.inFile.size()) {
        result.marking = DTAMarking::Standing;
        return;
    }
    if (!ours.isEmpty()) {
        result.marking = DTAMarking::PartlyStanding;
        result.standing = ours;
        return;
    }
    // None of this run's marks stands, so its commit did not: what another workstation marked
    // meanwhile is in that one's file.
    result.elsewhere << others;
    result.deleted << gone;
    // With 11 unmarked, 12 marked by another run and 13 deleted, only 11 stays in inFile and the
    // marking is RolledBack. The file itself is not rewritten here.
    result.inFile = without(result.inFile, others + gone);
    result.marking = result.inFile.isEmpty() ? DTAMarking::NothingLeft : DTAMarking::RolledBack;
}

// Each statement starts as Gone and keeps that unless its row turns up. Returns nothing when the
// select fails, which is not the same as finding no rows.
std::optional<std::map<QString, DTATransferMarks::Mark>> DTATransferMarks::readMarks(const QStringList &statements)
{
    std::map<QString, Mark> marks;
    for (const QString &id : statements)
        marks[id] = Mark::Gone;
    const QString fields = QStringList{column(OI, "ID"), column(OI, "DTA"), column(OI, "DTA_RUN")}.join(u',');
    const QString where =
        QStringLiteral("WHERE %1 IN (%2)").arg(column(OI, "ID"), statements.join(QStringLiteral(",")));
    try {
        if (!m_sql.Select(table(OI), fields, where))
            return std::nullopt;
        KxDataSet &rows = m_sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString mark = rows.fieldByName(column(OI, "DTA")).asString();
            // This must agree with untransferred(). A token beside an empty or "0" mark is
            // ignored, so such a statement counts as None even if the token is this run's.
            const bool transferred = !mark.isEmpty() && mark != u"0";
            const QString run = rows.fieldByName(column(OI, "DTA_RUN")).asString();
            marks[rows.fieldByName(column(OI, "ID")).asString()] =
                !transferred ? Mark::None : (run == m_token ? Mark::Ours : Mark::Others);
        }
    } catch (const KxSqlRefusal &) {
        throw;
    } catch (const std::exception &) {
        // Still no answer: the file stays aside for the user to decide.
        return std::nullopt;
    }
    return marks;
}
