#pragma once

#include "db/KxDataSet.h"
#include "db/Kxsql.h"

#include <QStringList>

// The lines of SQLite's plan of a statement that read a whole table or index instead of searching
// it, those whose detail starts with "SCAN " followed by the given name ("" for any); "no plan"
// when the statement cannot be planned.
inline QStringList planScans(KxSQL &sql, const QString &statement, const QString &name = QString())
{
    const QString scan = QStringLiteral("SCAN ") + name;
    QStringList lines;
    if (!sql.Query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement))
        return {QStringLiteral("no plan")};
    KxDataSet &plan = sql.getDataSet();
    for (plan.first(); !plan.eof(); plan.next()) {
        const QString detail = plan.fieldByName(QStringLiteral("detail")).asString();
        if (detail.startsWith(scan) && (name.isEmpty() || detail.size() == scan.size() || detail[scan.size()] == u' '))
            lines << detail;
    }
    return lines;
}
