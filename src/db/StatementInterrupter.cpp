#include "db/StatementInterrupter.h"

#include "db/KxSqlError.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

#include <chrono>

namespace {

using std::chrono::milliseconds;

// How often the interrupt is repeated, and how often the end looks whether the thread is done.
constexpr milliseconds Step{10};
// How long the end waits for a thread whose interrupt is answered.
constexpr milliseconds AnsweredWait{500};

} // namespace

StatementInterrupter::StatementInterrupter(std::unique_ptr<KxSQL> connection, const QString &stoppedConnectionId)
    : m_shared(std::make_shared<Shared>())
{
    const QString statement = connection->dialect().interruptStatement(stoppedConnectionId);
    // A stopped statement is no refusal of this one's.
    connection->OnError = [](KxSQL *, const KxSqlError &, const QString &) {};
    m_thread = std::thread([shared = m_shared, connection = std::move(connection), statement]() mutable {
        while (!shared->over) {
            try {
                connection->Execute(statement);
            } catch (const KxSqlError &) {
                // A server that does not answer ends the statement itself.
            }
            std::this_thread::sleep_for(Step);
        }
        // Closed in the thread that opened it.
        connection.reset();
        shared->ended = true;
    });
}

StatementInterrupter::~StatementInterrupter()
{
    m_shared->over = true;
    const auto until = std::chrono::steady_clock::now() + AnsweredWait;
    while (!m_shared->ended && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(Step);
    if (m_shared->ended)
        m_thread.join();
    else
        m_thread.detach();
}
