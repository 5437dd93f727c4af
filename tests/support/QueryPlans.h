#pragma once

#include "db/KxDataSet.h"
#include "db/Kxsql.h"

#include <QList>
#include <QStringList>

// One line of SQLite's plan of a statement: the line it lies in (0 at the top) and what it does.
struct PlanLine {
    int parent = 0;
    QString detail;
};

// The lines of the plan whose detail starts with one of the verbs ("SCAN", "SEARCH") followed by
// the given name ("" for any); a line "no plan" when the statement cannot be planned.
inline QList<PlanLine> planLinesOf(KxSQL &sql, const QString &statement, const QStringList &verbs, const QString &name)
{
    QList<PlanLine> lines;
    if (!sql.Query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement))
        return {{0, QStringLiteral("no plan")}};
    KxDataSet &plan = sql.getDataSet();
    for (plan.first(); !plan.eof(); plan.next()) {
        const QString detail = plan.fieldByName(QStringLiteral("detail")).asString();
        for (const QString &verb : verbs) {
            const QString head = verb + u' ' + name;
            if (detail.startsWith(head) &&
                (name.isEmpty() || detail.size() == head.size() || detail[head.size()] == u' '))
                lines << PlanLine{plan.fieldByName(QStringLiteral("parent")).asInteger(), detail};
        }
    }
    return lines;
}

inline QStringList planLines(KxSQL &sql, const QString &statement, const QStringList &verbs, const QString &name)
{
    QStringList details;
    for (const PlanLine &line : planLinesOf(sql, statement, verbs, name))
        details << line.detail;
    return details;
}

// The lines that read a whole table or index instead of searching it, those whose detail starts
// with "SCAN " followed by the given name ("" for any).
inline QStringList planScans(KxSQL &sql, const QString &statement, const QString &name = QString())
{
    return planLines(sql, statement, {QStringLiteral("SCAN")}, name);
}

// The lines that read the named table, by a scan or a search.
inline QStringList planReads(KxSQL &sql, const QString &statement, const QString &name)
{
    return planLines(sql, statement, {QStringLiteral("SCAN"), QStringLiteral("SEARCH")}, name);
}

// The lines that read the named table at the top of the plan, not in a step of a subquery or of
// a recursive walk.
inline QStringList planReadsAtTop(KxSQL &sql, const QString &statement, const QString &name)
{
    QStringList details;
    for (const PlanLine &line : planLinesOf(sql, statement, {QStringLiteral("SCAN"), QStringLiteral("SEARCH")}, name)) {
        if (line.parent == 0)
            details << line.detail;
    }
    return details;
}

class TestDatabase;

// What the engine reports of its plan for the statement, read on a connection of its own: SQLite
// the details of EXPLAIN QUERY PLAN, MariaDB one line per row of EXPLAIN ("a range
// a_rentobject_end_date,a_stay_length Using sort_union(…)": table, access type, indexes, extra),
// Firebird the plan the prepared statement reports, one line per PLAN. A line "no plan: …" when
// the engine cannot plan the statement.
QStringList enginePlan(const TestDatabase &db, const QString &statement);

// The steps of the statement the engine runs anew for every row of another step, a dependent
// subquery: MariaDB's rows whose select type is "DEPENDENT …" ("2 DEPENDENT SUBQUERY a"), SQLite's
// "CORRELATED …" lines, and on Firebird every plan it gives besides the statement's own (the plan
// of a subquery it runs per row; a derived table joined stands within the statement's plan).
QStringList dependentSteps(const TestDatabase &db, const QString &statement);

// Whether a line of enginePlan reads the table as a whole instead of searching it: SQLite's
// "SCAN <table>", a MariaDB row of the table with access "ALL" or "index", Firebird's
// "<TABLE> NATURAL".
bool planReadsWhole(const TestDatabase &db, const QStringList &plan, const QString &table);
