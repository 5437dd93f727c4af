/*
 * Asks the test's database engine how it would run a statement and turns the answer into text
 * lines a test can check. enginePlan picks the reader for the engine; dependentSteps filters those
 * lines or, for MariaDB, runs its own EXPLAIN; planReadsWhole interprets lines that enginePlan
 * gave for the same engine. Plans are read on a connection opened for that purpose and removed
 * afterwards, and the readers report a failure as a line starting with "no plan: ".
 */
#include "support/QueryPlans.h"

#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>

#include <ibase.h>

#include <algorithm>
#include <array>

namespace {

QStringList sqlitePlan(QSqlDatabase &connection, const QString &statement)
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + statement))
        return {QStringLiteral("no plan: ") + query.lastError().text()};
    QStringList lines;
    while (query.next())
        lines << query.value(QStringLiteral("detail")).toString();
    return lines;
}

QStringList mariaDbPlan(QSqlDatabase &connection, const QString &statement)
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("EXPLAIN ") + statement))
        return {QStringLiteral("no plan: ") + query.lastError().text()};
    QStringList lines;
    while (query.next()) {
        QStringList parts;
        for (const char *column : {"table", "type", "key", "Extra"})
            parts << query.value(QString::fromLatin1(column)).toString();
        // A null column adds an empty part, so a row without a key reads "a ALL  Using where" with
        // two spaces; table and type stay the first two parts.
        lines << parts.join(u' ');
    }
    return lines;
}

// The plan through the client library: the driver's handle of the prepared statement asked for it.
QStringList firebirdPlan(QSqlDatabase &connection, const QString &statement)
{
    QSqlQuery query(connection);
    if (!query.prepare(statement))
        return {QStringLiteral("no plan: ") + query.lastError().text()};
    const QVariant handle = query.result()->handle();
    // The cast below trusts the variant's bytes, so a handle of another size, or none at all, must
    // end here.
    if (handle.metaType().sizeOf() != sizeof(isc_stmt_handle))
        return {QStringLiteral("no plan: no statement handle")};
    // A copy of the handle only: the query still owns the statement and has to outlive the call
    // below.
    isc_stmt_handle stmt = *static_cast<const isc_stmt_handle *>(handle.constData());
    ISC_STATUS_ARRAY status{};
    const std::array<ISC_SCHAR, 1> items{isc_info_sql_get_plan};
    std::array<ISC_SCHAR, 32768> buffer{};
    if (isc_dsql_sql_info(status, &stmt, static_cast<short>(items.size()), items.data(),
                          static_cast<short>(buffer.size()), buffer.data()) != 0 ||
        buffer[0] != isc_info_sql_get_plan)
        return {QStringLiteral("no plan: the client library gave none")};
    // After the item code come two length bytes, low byte first, then the text from index 3: the
    // bytes 44 and 1 mean 44 + 256 = 300 characters' worth of bytes.
    const auto length = static_cast<qsizetype>(isc_vax_integer(buffer.data() + 1, 2));
    const QString plan = QString::fromUtf8(buffer.data() + 3, length).trimmed();
    return plan.split(u'\n', Qt::SkipEmptyParts);
}

QStringList mariaDbDependentSteps(QSqlDatabase &connection, const QString &statement)
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("EXPLAIN ") + statement))
        return {QStringLiteral("no plan: ") + query.lastError().text()};
    QStringList steps;
    while (query.next()) {
        const QString type = query.value(QStringLiteral("select_type")).toString();
        if (type.startsWith(QStringLiteral("DEPENDENT")))
            steps << QStringLiteral("%1 %2 %3")
                         .arg(query.value(QStringLiteral("id")).toString(), type,
                              query.value(QStringLiteral("table")).toString());
    }
    return steps;
}

// Runs the function on a connection of its own to the test's database.
template <typename Read> QStringList onOwnConnection(const TestDatabase &db, Read read)
{
    // Connection names are shared by the whole process; a fresh one keeps this from replacing a
    // connection already open.
    const QString name = QStringLiteral("plan-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList lines;
    {
        QSqlDatabase connection = db.open(name);
        if (!connection.isOpen())
            lines << QStringLiteral("no plan: ") + connection.lastError().text();
        else
            lines = read(connection);
        connection.close();
    }
    // Qt wants no QSqlDatabase copy left when a connection is removed, hence the inner block that
    // ends the handle's life first.
    QSqlDatabase::removeDatabase(name);
    return lines;
}

} // namespace

QStringList dependentSteps(const TestDatabase &db, const QString &statement)
{
    // The lines of enginePlan carry no select type for MariaDB, so its rows are read separately.
    if (db.engine() == TestDatabase::MySQL)
        return onOwnConnection(
            db, [&statement](QSqlDatabase &connection) { return mariaDbDependentSteps(connection, statement); });
    const QStringList plan = enginePlan(db, statement);
    if (db.engine() == TestDatabase::SQLite)
        return plan.filter(QStringLiteral("CORRELATED"));
    const QStringList plans = plan.filter(QRegularExpression(QStringLiteral("^\\s*PLAN\\b")));
    // The last PLAN line counts as the statement's own and is dropped: three lines give the first
    // two, a single one gives none.
    return plans.mid(0, std::max<qsizetype>(plans.size() - 1, 0));
}

QStringList enginePlan(const TestDatabase &db, const QString &statement)
{
    const QString name = QStringLiteral("plan-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList plan;
    {
        QSqlDatabase connection = db.open(name);
        if (!connection.isOpen())
            plan << QStringLiteral("no plan: ") + connection.lastError().text();
        else if (db.engine() == TestDatabase::MySQL)
            plan = mariaDbPlan(connection, statement);
        else if (db.engine() == TestDatabase::Firebird)
            plan = firebirdPlan(connection, statement);
        else
            plan = sqlitePlan(connection, statement);
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
    return plan;
}

bool planReadsWhole(const TestDatabase &db, const QStringList &plan, const QString &table)
{
    for (const QString &line : plan) {
        if (db.engine() == TestDatabase::MySQL) {
            const QStringList parts = line.split(u' ');
            if (parts.size() > 1 && parts[0] == table && (parts[1] == u"ALL" || parts[1] == u"index"))
                return true;
        } else if (db.engine() == TestDatabase::Firebird) {
            // Firebird stores unquoted names in capitals, and the word boundary keeps ROOM from
            // matching "BEDROOM NATURAL".
            const QRegularExpression natural(QStringLiteral("\\b%1 NATURAL\\b").arg(table.toUpper()));
            if (natural.match(line).hasMatch())
                return true;
        } else if (line.startsWith(QStringLiteral("SCAN ") + table) &&
                   (line.size() == table.size() + 5 || line[table.size() + 5] == u' ')) {
            // "SCAN " has 5 characters, so the name must end the line or be followed by a space:
            // for "room", "SCAN room" (9 = 4 + 5) counts, while "SCAN rooms" has an "s" at index 9
            // and does not.
            return true;
        }
    }
    return false;
}
