/*
 * Takes the database away from a program's connection, gives it back, and checks the message the
 * program then tells. The constructor shortens the busy wait and opens a second connection under a
 * unique name; begin() uses it to lock the SQLite file or to end the program's connection on a
 * server, whose number it first asks for on that very connection. Only the SQLite lock has to be
 * undone, so m_holding is set for it alone and end() does nothing otherwise. The destructor
 * releases a lock still held, closes the second connection and puts the earlier busy wait back.
 */
#include "support/DatabaseOutage.h"

#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqliteDialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Short enough for a test, long enough for a busy machine to reach the database within it.
constexpr std::chrono::milliseconds TestBusyWait{300};

const QString BusySentence = QStringLiteral(
    "Die Datenbank wird gerade von einem anderen Arbeitsplatz geschrieben. Bitte versuchen Sie es erneut, sobald er "
    "damit fertig ist.");
const QString LostSentence =
    QStringLiteral("Die Datenbank hat nicht geantwortet, die Verbindung zu ihr ist unterbrochen. Bitte prüfen Sie das "
                   "Netzwerk und den Datenbankserver und versuchen Sie es dann erneut.");
const QString DetailStart = QStringLiteral("\n\nMeldung der Datenbank: ");

} // namespace

DatabaseOutage::DatabaseOutage(const TestDatabase &database, KxSQL &program)
    : m_database(database), m_program(program), m_busyWaitBefore(SqliteDialect::busyWait())
{
    SqliteDialect::setBusyWait(TestBusyWait);
    // The program's connection opens again with the short wait.
    m_program.SetConnectionActive(false);
    m_other = database.open(QStringLiteral("outage-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

DatabaseOutage::~DatabaseOutage()
{
    end();
    const QString name = m_other.connectionName();
    m_other.close();
    // QSqlDatabase::removeDatabase wants no handle left on the connection, so the member is
    // emptied first; the name is read before that, as an empty handle has none.
    m_other = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    SqliteDialect::setBusyWait(m_busyWaitBefore);
}

bool DatabaseOutage::begin()
{
    QSqlQuery statement(m_other);
    QString text;
    if (m_database.engine() == TestDatabase::SQLite) {
        text = QStringLiteral("BEGIN EXCLUSIVE");
        m_holding = true;
    } else if (m_database.engine() == TestDatabase::MySQL) {
        text = QStringLiteral("KILL ") + programConnectionId();
    } else {
        text = QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") + programConnectionId();
    }
    if (!statement.exec(text)) {
        // Nothing is held after a refused BEGIN, so end() must not send a ROLLBACK.
        m_holding = false;
        ADD_FAILURE() << text.toStdString() << ": " << statement.lastError().text().toStdString();
        return false;
    }
    return true;
}

void DatabaseOutage::end()
{
    // The flag is cleared as it is read, so a second call, such as the destructor's after
    // toldDuring(), sends nothing.
    if (!std::exchange(m_holding, false))
        return;
    QSqlQuery(m_other).exec(QStringLiteral("ROLLBACK"));
}

bool DatabaseOutage::tells(const QString &told) const
{
    // The database's own reason follows as a detail line.
    const QString sentence = m_database.engine() == TestDatabase::SQLite ? BusySentence : LostSentence;
    // A text that stops right after the detail's label does not count: at least one character of a
    // reason has to follow.
    return told.startsWith(sentence + DetailStart) && told.size() > sentence.size() + DetailStart.size();
}

QString DatabaseOutage::programConnectionId() const
{
    const QString statement = m_database.engine() == TestDatabase::MySQL
                                  ? QStringLiteral("SELECT CONNECTION_ID()")
                                  : QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    if (!m_program.Query(statement) || !m_program.isDataAvailable()) {
        ADD_FAILURE() << "no connection id";
        return QStringLiteral("0");
    }
    return m_program.getDataSet().field(0).asString();
}
