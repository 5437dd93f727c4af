#pragma once

#include "db/DBTable.h"
#include "db/TableColumns.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DBAdapter;
class KxSQL;
class TAppGlobals;

// Brings an older database, one confirmed step after the other, up to the schema version this
// program works with. Every change tests the table first (a column is added only when it is
// missing, dropped only when present, copied only when both columns exist), so a step that
// stopped half-way runs again at the next start without losing what it had moved; a step stores
// its version only when all its statements succeeded.
class DatabaseUpgrade {
public:
    struct Services {
        KxSQL *sql = nullptr;
        const DBAdapter *dictionary = nullptr;
        TAppGlobals *globals = nullptr;
        // The owner-expense conversion of step 1.0.5; true when every booking was converted.
        std::function<bool()> convertOwnerExpenses;
        // Shows the wait window with the text; an empty text hides it.
        std::function<void(const QString &text)> showWaitText;
        // Runs one statement of a step; false when it failed, which the connection has reported.
        // Empty: the connection's Execute.
        std::function<bool(const QString &statement)> runStatement;
    };

    // The stored NEED_UPDATE of a pending owner-expense conversion.
    static const QString OwnerExpensesPending;

    explicit DatabaseUpgrade(Services services);

    // Runs the steps the stored version calls for; true when the start-up goes on. False after
    // an unknown version, an Abbrechen, a failed statement or an unfinished conversion.
    bool run();

    // Whether the version is one the ladder knows, compared as whole text.
    static bool isKnownVersion(const QString &version);

private:
    // One change of a table, turned into a statement only when the table needs it.
    struct Change {
        // Widen: the table's columns that the schema stores in 64 bits and the database in fewer
        // get the schema's type; no column is named.
        enum class Kind { Add, Drop, Copy, Widen };
        Kind kind;
        DBTable table;
        QString column;
        // Add: the column whose schema type the new one takes. Copy: the source column.
        QString other;
        // Copy: only rows whose source holds a value.
        bool onlyFilled = false;
        // Working versions whose databases already have the change.
        QStringList skippedFrom = {};
    };
    struct Step {
        QStringList from;
        QString target;
        // The wait window's second text; empty for a step without wait window.
        QString secondText;
        QList<Change> changes;
    };

    QList<Step> steps() const;
    QList<Change> changesTo104() const;
    static QList<Change> changesTo105();
    static QList<Change> changesTo1090();
    // Columns added since the current version was first released: a database of that version
    // gets them once, as the steps' changes, confirmed unless a step of this run was.
    static QList<Change> addedWithinCurrentVersion();
    bool completeCurrentSchema(bool askedBefore);

    bool confirmed(const QString &target) const;
    void showUnknownVersion(const QString &version) const;
    bool runStep(const Step &step, const QString &workingVersion);
    bool runChanges(const QList<Change> &changes, const QString &workingVersion);
    // None when the table does not need the change.
    QStringList statementsFor(const Change &change) const;
    QString addStatement(const Change &change, const QString &table) const;
    QStringList wideningStatements(DBTable table, const QString &name) const;
    bool runStatement(const QString &statement);
    // The owner-expense conversion when the database is marked for it; false when it stopped.
    bool runPendingConversion();
    void showWait(const QString &text) const;

    Services m_services;
    // The database's integer columns of fewer than 64 bits, read once per run before the changes
    // within the current version are weighed.
    TableColumns::NarrowIntegers m_narrowIntegers;
};
