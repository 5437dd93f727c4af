// KxSQL: the direct-execute cache with its flush, and transactions.
#include "db/Kxsql.h"

#include <utility>

namespace {

const QString TagTransaction = QStringLiteral("KXSQL: TRANSACTION");
const QString TagFlushPrefix = QStringLiteral("KXSQL: FEDCACHE: ");

QString linesOf(const QStringList &statements)
{
    QString text;
    for (const QString &statement : statements)
        text += statement + u'\n';
    return text;
}

} // namespace

bool KxSQL::FlushExecuteDirectCache()
{
    const QStringList statements = std::exchange(m_executeDirectCache, QStringList());
    bool startedTransaction = false;
    try {
        if (m_doInsert) {
            if (m_useTransactions)
                startedTransaction = startDbExpressTransaction();
            for (qsizetype i = 0; i < statements.size(); ++i) {
                if (OnFlushExecuteDirect)
                    OnFlushExecuteDirect(this, statements[i], static_cast<int>(i));
                m_rowsAffected = backend().runWithoutResult(statements[i]);
            }
            if (startedTransaction) {
                fire(BeforeTransactionCommit);
                startedTransaction = false;
                m_dbExpress.session().commitTransaction();
                fire(AfterTransactionCommit);
            }
        }
        fire(OnFlushComplete, linesOf(statements));
        return true;
    } catch (const KxSqlError &error) {
        m_rowsAffected = 0;
        reportFlushError(error, startedTransaction);
        return false;
    }
}

bool KxSQL::StartTransaction()
{
    try {
        startDbExpressTransaction();
        return InTransaction();
    } catch (const KxSqlError &) {
        return false;
    }
}

bool KxSQL::CommitTransaction()
{
    if (!TransactionsSupported() || !InTransaction())
        return false;
    try {
        m_dbExpress.session().commitTransaction();
        return true;
    } catch (const KxSqlError &) {
        return false;
    }
}

bool KxSQL::InTransaction() const
{
    return m_dbExpress.session().inTransaction();
}

bool KxSQL::InOpenTransaction() const
{
    return backend().session().inTransaction();
}

bool KxSQL::TransactionsSupported() const
{
    return m_dbExpress.session().transactionsSupported();
}

bool KxSQL::startDbExpressTransaction()
{
    SqlSession &session = m_dbExpress.session();
    // Connected first: whether the driver supports transactions is known only then, and the
    // first flush on a fresh component must not run outside one.
    if (!m_useZeos)
        session.open();
    if (!session.transactionsSupported() || session.inTransaction())
        return false;
    session.beginTransaction();
    return true;
}

void KxSQL::reportFlushError(const KxSqlError &error, bool rollBack)
{
    // The statements before the failing one must not stay half-done in an open transaction.
    if (rollBack && m_dbExpress.session().inTransaction()) {
        try {
            m_dbExpress.session().rollbackTransaction();
        } catch (const KxSqlError &) {
            // The transaction is gone either way.
        }
    }
    reportError(TagFlushPrefix + error.message(), error);
}

bool KxSQL::beginScope(TransactionMode mode)
{
    if (m_scopeDepth == 0) {
        SqlSession &session = backend().session();
        m_scopeDoomed = false;
        m_scopeSession = nullptr;
        // A transaction that a lost connection or another workstation's write ended, and that no
        // scope owns to roll it back, would refuse every statement of the session from now on: a
        // new command gives it up.
        if (session.transactionEnded() && !attemptStatement(TagTransaction, [&] { session.rollbackTransaction(); }))
            return false;
        if (!session.inTransaction()) {
            if (!attemptStatement(TagTransaction, [&] { session.beginTransaction(mode); }))
                return false;
            m_scopeSession = &session;
        }
    }
    ++m_scopeDepth;
    return true;
}

bool KxSQL::endScope(bool commit)
{
    if (!commit)
        m_scopeDoomed = true;
    // Once one scope has given up, the work of the whole transaction is not kept.
    if (--m_scopeDepth > 0 || !m_scopeSession)
        return commit && !m_scopeDoomed;
    SqlSession &session = *std::exchange(m_scopeSession, nullptr);
    if (!session.inTransaction()) {
        if (!m_scopeDoomed)
            reportError(TagTransaction,
                        KxSqlError(TagTransaction +
                                   QStringLiteral(": die Verbindung wurde während der Transaktion geschlossen")));
        return false;
    }
    if (m_scopeDoomed) {
        rollBackScope(session);
        return false;
    }
    // A commit the database does not answer, or one whose transaction another workstation's write
    // ended, is told as such to the command, like any statement.
    return attemptStatement(TagTransaction, [&] {
        fire(BeforeTransactionCommit);
        session.commitTransaction();
        fire(AfterTransactionCommit);
    });
}

void KxSQL::rollBackScope(SqlSession &session)
{
    try {
        session.rollbackTransaction();
    } catch (const KxSqlError &error) {
        // A connection lost meanwhile took the work with it; what stopped the scope is told by its own.
        if (error.kind() == SqlFailureKind::Refused)
            reportError(TagTransaction, error);
    }
}
