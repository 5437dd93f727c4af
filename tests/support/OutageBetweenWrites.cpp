/*
 * Counts the matching writes of one connection through its completion events and starts an outage
 * inside the handler of the one that uses up the count. The handler runs before the program issues
 * its next statement, so the failure falls between two writes. The outage is either the shared
 * DatabaseOutage or, within an open SQLite transaction, a second connection's pending read; end()
 * undoes both.
 */
#include "support/OutageBetweenWrites.h"

#include "db/Kxsql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <utility>

#include <gtest/gtest.h>

namespace {

// The events of the statements that write.
constexpr KxSqlStatementEvent KxSQL::*WriteEvents[] = {&KxSQL::OnInsertComplete, &KxSQL::OnUpdateComplete,
                                                       &KxSQL::OnDeleteComplete, &KxSQL::OnExecuteComplete,
                                                       &KxSQL::OnCommandComplete};

} // namespace

OutageBetweenWrites::OutageBetweenWrites(const TestDatabase &database, KxSQL &program, QString marker, int after)
    : m_database(database), m_program(program), m_outage(database, program), m_marker(std::move(marker)), m_left(after)
{
    watch(program, true);
}

OutageBetweenWrites::~OutageBetweenWrites()
{
    end();
}

void OutageBetweenWrites::end()
{
    watch(m_program, false);
    m_outage.end();
    if (!m_reader.isValid())
        return;
    const QString name = m_reader.connectionName();
    QSqlQuery(m_reader).exec(QStringLiteral("ROLLBACK"));
    m_reader.close();
    // Qt wants no handle left on a connection when it is removed by name, so the member is emptied
    // first.
    m_reader = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void OutageBetweenWrites::watch(KxSQL &program, bool on)
{
    for (const auto event : WriteEvents) {
        if (on)
            program.*event = [this](KxSQL *sender, const QString &statement) { counted(*sender, statement); };
        else
            program.*event = nullptr;
    }
}

void OutageBetweenWrites::counted(KxSQL &program, const QString &statement)
{
    // Only matching statements lower the count. With after = 2 the first match leaves 1 and
    // returns, the second leaves 0 and begins the outage.
    if (m_begun || !statement.contains(m_marker, Qt::CaseInsensitive) || --m_left > 0)
        return;
    m_begun = true;
    beginOutage(program);
}

void OutageBetweenWrites::beginOutage(KxSQL &program)
{
    if (m_database.engine() != TestDatabase::SQLite || !program.InOpenTransaction()) {
        if (!m_outage.begin())
            m_begun = false;
        return;
    }
    m_reader = m_database.open(QStringLiteral("reader-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    QSqlQuery read(m_reader);
    // In SQLite BEGIN alone takes no lock; the SELECT does, and the open transaction keeps it
    // until end() rolls back.
    if (!read.exec(QStringLiteral("BEGIN")) || !read.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) ||
        !read.next()) {
        ADD_FAILURE() << "no read begun: " << read.lastError().text().toStdString();
        m_begun = false;
    }
}
