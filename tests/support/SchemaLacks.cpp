/*
 * Takes the added columns, triggers and indexes off the bookings table one kind at a time, runs a
 * caller's check on what is left, and builds them again. schemaLacks only writes the statements;
 * checkOnLackingSchemas executes them and restores the table before the next kind. A last round
 * uses RowsOnlyUser, whose connection takes the place of the owner's while the check runs.
 */
#include "support/SchemaLacks.h"

#include "db/DBAdapter.h"
#include "db/GuardRelease.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"
#include "platform/IniFile.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString RowsOnlyEntry = QStringLiteral("RowsOnly");
const QString RowsOnlyPassword = QStringLiteral("rows7only");

QStringList dropped(const SqlDialect &dialect, const QString &table, const QStringList &names)
{
    QStringList statements;
    for (const QString &name : names)
        statements << dialect.dropIndexStatements(name, table, true);
    return statements;
}

// An empty list also stands for a refused query. Names are trimmed, as Firebird pads those in its
// system tables with blanks.
QStringList tableNames(KxSQL &sql)
{
    QStringList names;
    if (!sql.Query(sql.dialect().tableNamesQuery()))
        return names;
    KxDataSet &rows = sql.getDataSet();
    for (rows.first(); !rows.eof(); rows.next())
        names << rows.field(0).asString().trimmed();
    return names;
}

// What the lacks remove: the additions of the bookings table (its indexes of expressions, with
// what holds their values) the database does not hold whole. The tables a test leaves out keep
// theirs missing.
QList<SearchIndexes::Index> missingAdditions(KxSQL &sql, const DBAdapter &dictionary)
{
    QList<SearchIndexes::Index> missing = SearchIndexes::missing(sql, dictionary);
    const QString bookings = dictionary.getTableName(DBTables::AS);
    // Leaves out what no lack takes away, so an index missing from another table is neither
    // created nor counted as a failed repair.
    missing.removeIf([&](const SearchIndexes::Index &index) {
        return !index.ofExpression || index.table.compare(bookings, Qt::CaseInsensitive) != 0;
    });
    return missing;
}

} // namespace

QList<SchemaLack> schemaLacks(KxSQL &sql, const DBAdapter &dictionary)
{
    const SqlDialect &dialect = sql.dialect();
    const QString bookings = dictionary.getTableName(DBTables::AS);
    const QString companies = bookings + QStringLiteral("_company_id");
    // The held values the reads name: the stay lengths and those of the start's checks.
    QStringList held{bookings + QStringLiteral("_stay_length"), bookings + QStringLiteral("_imported_invoice"),
                     bookings + QStringLiteral("_other_rate_arrival")};
    // Fills the form once per held name: with a table called bookings, DROP TRIGGER %1 becomes
    // DROP TRIGGER bookings_stay_length and two more.
    const auto each = [&held](const QString &form) {
        QStringList statements;
        for (const QString &name : held)
            statements << form.arg(name);
        return statements;
    };
    if (sql.GetConnectionType() == QStringLiteral("Firebird"))
        return {
            {QStringLiteral("no held-value columns"), dropped(dialect, bookings, held)},
            {QStringLiteral("no triggers"), each(QStringLiteral("DROP TRIGGER %1"))},
            {QStringLiteral("no indexes of held values"), each(QStringLiteral("DROP INDEX %1"))},
        };
    if (sql.GetConnectionType() == QStringLiteral("MySQL"))
        return {
            {QStringLiteral("no generated columns"), dropped(dialect, bookings, held + QStringList{companies})},
            {QStringLiteral("no indexes of generated columns"), each(QStringLiteral("DROP INDEX %1 ON ") + bookings)},
        };
    return {};
}

// The process id in the name keeps test processes running side by side from creating the same
// user. A refused statement ends the set-up with a reason and no exception; the object exists all
// the same, so its destructor still tries to drop a user created before the refusal.
RowsOnlyUser::RowsOnlyUser(const TestDatabase &database, KxSQL &owner)
    : m_owner(owner), m_engine(database.engine()),
      m_name(QStringLiteral("brelvo_rows_%1").arg(QCoreApplication::applicationPid()))
{
    QStringList statements;
    if (m_engine == TestDatabase::MySQL) {
        // Only %1 and %2 are replaced; the lone '%' is the host wildcard and stays, having no
        // digit behind it.
        statements << QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY '%2'").arg(m_name, RowsOnlyPassword)
                   << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.* TO '%2'@'%'")
                          .arg(database.databaseName(), m_name);
    } else if (m_engine == TestDatabase::Firebird) {
        statements << QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(m_name, RowsOnlyPassword);
        // Rights are given table by table here, so a table created after this loop is closed to
        // the user.
        for (const QString &table : tableNames(owner))
            statements << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO USER %2").arg(table, m_name);
    } else {
        m_unavailable = QStringLiteral("SQLite keeps no users");
        return;
    }
    for (const QString &statement : statements) {
        if (!owner.Execute(statement)) {
            m_unavailable = QStringLiteral("refused: ") + statement;
            return;
        }
    }
}

RowsOnlyUser::RowsOnlyUser(const TestDatabase &database, const KxsqlTestConnection &connection, KxSQL &owner)
    : RowsOnlyUser(database, owner)
{
    if (!m_unavailable.isEmpty())
        return;
    IniFile list(connection.folder().filePath(QStringLiteral("data/connections.ini")), IniFile::Access::Private);
    const QString entry = KxsqlTestConnection::EntryName;
    // Type, database and host come from the test's own entry, so the new one leads to the same
    // database under another user.
    for (const QString &key : {QStringLiteral("Type"), QStringLiteral("Database"), QStringLiteral("Host")})
        list.writeString(RowsOnlyEntry, key, list.readString(entry, key, QString()));
    list.writeString(RowsOnlyEntry, QStringLiteral("Username"), m_name);
    list.writeString(RowsOnlyEntry, QStringLiteral("Password"), RowsOnlyPassword);
}

RowsOnlyUser::~RowsOnlyUser()
{
    releaseInGuard(m_owner, QStringLiteral("Testbenutzer"), [this] {
        if (m_engine == TestDatabase::MySQL)
            m_owner.Execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(m_name));
        else if (m_engine == TestDatabase::Firebird)
            m_owner.Execute(QStringLiteral("DROP USER ") + m_name);
    });
}

QString RowsOnlyUser::password()
{
    return RowsOnlyPassword;
}

std::unique_ptr<KxSQL> RowsOnlyUser::connect() const
{
    auto sql = std::make_unique<KxSQL>();
    // Null covers both a user that was not set up and a connection mode that returned anything but
    // 1.
    if (!m_unavailable.isEmpty() || sql->setDBConnectionMode(RowsOnlyEntry) != 1)
        return nullptr;
    sql->setUseAddSlashes(true);
    return sql;
}

void checkOnLackingSchemas(const TestDatabase &database, const KxsqlTestConnection &connection,
                           std::unique_ptr<KxSQL> &sql, const std::function<void()> &check)
{
    const DBAdapter &dictionary = DBAdapter::getInstance();
    const auto mend = [&] {
        const QList<SearchIndexes::Failure> failures = SearchIndexes::create(*sql, missingAdditions(*sql, dictionary));
        SearchIndexes::readWholeAdditions(*sql, dictionary);
        for (const SearchIndexes::Failure &failure : failures)
            ADD_FAILURE() << failure.statement.toStdString() << ": " << failure.reason.toStdString();
        EXPECT_TRUE(missingAdditions(*sql, dictionary).isEmpty());
    };
    const QList<SchemaLack> lacks = schemaLacks(*sql, dictionary);
    for (const SchemaLack &lack : lacks) {
        SCOPED_TRACE(lack.name.toStdString());
        for (const QString &statement : lack.statements)
            ASSERT_TRUE(sql->Execute(statement)) << statement.toStdString();
        // The reads must learn that the additions are gone before the check uses them.
        SearchIndexes::readWholeAdditions(*sql, dictionary);
        check();
        mend();
    }
    if (lacks.isEmpty())
        return;
    SCOPED_TRACE("the index step refused to a user who may only write rows");
    const RowsOnlyUser user(database, connection, *sql);
    ASSERT_EQ(user.unavailableReason(), QString());
    // The first lack drops the columns themselves, so the user's index step would have to change
    // the table.
    for (const QString &statement : lacks.first().statements)
        ASSERT_TRUE(sql->Execute(statement)) << statement.toStdString();
    std::unique_ptr<KxSQL> rows = user.connect();
    ASSERT_TRUE(rows);
    // At least one refusal is required: had the step succeeded, the check would run on a whole
    // table and show nothing about the lack.
    EXPECT_FALSE(SearchIndexes::create(*rows, missingAdditions(*rows, dictionary)).isEmpty());
    SearchIndexes::readWholeAdditions(*rows, dictionary);
    // The check reads through the caller's pointer, so the two pointers trade places for its run.
    // The user object refers to the owner's component, not to the pointer, and is still dropped
    // through the owner.
    std::swap(sql, rows);
    check();
    std::swap(sql, rows);
    // The user's connection is let go before the owner changes the table, so that it does not
    // stand in the way of those changes.
    rows.reset();
    mend();
}
