#include "db/ServerSessionKeeper.h"

#include "db/DatabaseWait.h"
#include "db/KxSqlError.h"
#include "db/KxSqlTransaction.h"
#include "db/Kxsql.h"

namespace {

// A write that meets another's hold on the session's row gives up soon and is tried again.
constexpr std::chrono::milliseconds Retry{1000};

} // namespace

ServerSessionKeeper::ServerSessionKeeper(const KxSQL &sql) : SessionKeeper(Retry), m_sql(sql.clone())
{
    // Nobody is at the keeper to read a box: a refused write is tried again.
    m_sql->OnError = [](KxSQL *, const KxSqlError &, const QString &) {};
    start();
}

ServerSessionKeeper::~ServerSessionKeeper()
{
    stop();
}

bool ServerSessionKeeper::write(const SessionRefresh &refresh)
{
    const DatabaseWait::ShortWait shortWait;
    try {
        KxSqlTransaction transaction(*m_sql);
        if (!transaction.isActive() || !m_sql->Execute(refresh.update) ||
            (m_sql->rowsAffected() == 0 && !m_sql->Execute(refresh.insert)))
            return false;
        holdBeforeCommit();
        return transaction.commit();
    } catch (const KxSqlError &) {
        // The server did not answer.
        return false;
    }
}

void ServerSessionKeeper::close()
{
    m_sql->SetConnectionActive(false);
    const std::lock_guard lock(m_sqlMutex);
    m_sql.reset();
}

void ServerSessionKeeper::cut()
{
    const std::lock_guard lock(m_sqlMutex);
    if (m_sql)
        m_sql->cutConnection();
}
