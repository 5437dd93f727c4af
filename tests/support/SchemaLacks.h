#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DBAdapter;
class KxSQL;
class KxsqlTestConnection;
class TestDatabase;

// The ways a server database can lack what the index step adds beside the schema (the column of
// stay lengths and those of the start's checks, their triggers, the generated columns, their
// indexes), each made on a whole database,
// so that a read that uses an addition is compared on a database without it.
struct SchemaLack {
    QString name;
    QStringList statements;
};

// The lacks of the connection's engine; none where the program adds nothing the reads name
// (SQLite).
QList<SchemaLack> schemaLacks(KxSQL &sql, const DBAdapter &dictionary);

// A user of the test database who may read and write its rows but change none of its tables, as
// an agency's restricted database user: the index step's statements are refused to it. Removed
// again when the object dies.
class RowsOnlyUser {
public:
    // Made through the owner's connection; rights on every table the database holds now.
    RowsOnlyUser(const TestDatabase &database, KxSQL &owner);
    // The same, and an entry of the connection's list that connects as the user.
    RowsOnlyUser(const TestDatabase &database, const KxsqlTestConnection &connection, KxSQL &owner);
    ~RowsOnlyUser();
    RowsOnlyUser(const RowsOnlyUser &) = delete;
    RowsOnlyUser &operator=(const RowsOnlyUser &) = delete;

    // Empty when the user is ready; else why not.
    const QString &unavailableReason() const { return m_unavailable; }
    // What a connection entry names to connect as the user.
    const QString &name() const { return m_name; }
    static QString password();
    // A component connected as the user, configured as the main one.
    std::unique_ptr<KxSQL> connect() const;

private:
    KxSQL &m_owner;
    QString m_engine;
    QString m_name;
    QString m_unavailable;
};

// Runs the check (which reads through `sql`) once per lack of the engine, the lack made and the
// reads looking at the catalogue anew, then once through a rows-only user after its index step
// was refused on the database lacking them all; after each, the owner's index step makes the
// bookings' additions again, finding nothing left to refuse. The database holds the bookings table
// at least, with its additions whole. `sql` is the owner's connection, lent to the user's for its
// run.
void checkOnLackingSchemas(const TestDatabase &database, const KxsqlTestConnection &connection,
                           std::unique_ptr<KxSQL> &sql, const std::function<void()> &check);
