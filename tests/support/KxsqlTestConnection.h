#pragma once

#include "db/Kxsql.h"
#include "support/ProgramFolder.h"

#include <QList>
#include <memory>
#include <string>

class SilentLink;
class TestDatabase;

// A program folder of its own holding the connection files the program ships and a
// data/connections.ini entry "Test" that names the test database, so that components connect
// the way the program does: KxSQL::setDBConnectionMode("Test").
class KxsqlTestConnection {
public:
    static const QString EntryName;

    explicit KxsqlTestConnection(const TestDatabase &database);

    const ScopedProgramFolder &folder() const { return m_folder; }
    // A new component configured from the entry; null when the set-up failed.
    std::unique_ptr<KxSQL> connect() const;

    // Where the entry leads once a component connected through a link.
    enum class AfterLink { StaysOnLink, BackToServer };
    // A new component configured from the entry led to the server through the link on this machine;
    // null when the link or the set-up failed. While the entry stays on the link, every later
    // connect() passes the link too.
    std::unique_ptr<KxSQL> connectThrough(const SilentLink &link, AfterLink after = AfterLink::StaysOnLink) const;

    // The folder of the files the build copies into the program folder.
    static QString shippedProgramFolder();
    static void installShippedConnectionFiles(const ScopedProgramFolder &folder);

private:
    ScopedProgramFolder m_folder;
};

// What a component reported through OnError.
struct ReportedError {
    QString where;
    QString message;
};

// Keeps every error a component reports.
class ErrorRecorder {
public:
    void attachTo(KxSQL &sql);
    // The same, and the command stops at the refusal as on the program's connection: the handler
    // throws KxSqlRefusal.
    void attachStoppingTo(KxSQL &sql);
    const QList<ReportedError> &errors() const { return m_errors; }
    QStringList tags() const;
    // Each error as "where: message", a line each: what a failed assertion prints.
    std::string told() const;
    void clear() { m_errors.clear(); }

private:
    QList<ReportedError> m_errors;
};
