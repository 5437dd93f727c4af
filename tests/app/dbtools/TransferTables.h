#pragma once

#include "app/DatabaseTools.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/IniFile.h"
#include "support/ProgramFolder.h"
#include "support/TestDatabase.h"

// What the database tools' tests write into their databases and read back to compare them.

inline constexpr DBTable TableCount = 25;
inline const QString Awkward = QStringLiteral("a'b\"c\\d;e äöü \x1d\x1e\x1f");

inline void writeEntry(const ScopedProgramFolder &folder, const QString &name, const TestDatabase &database)
{
    IniFile list(folder.filePath(QStringLiteral("data/connections.ini")), IniFile::Access::Private);
    list.writeString(name, QStringLiteral("Type"), database.engine().toUpper());
    list.writeString(name, QStringLiteral("Database"), database.databaseName());
    if (database.engine() != TestDatabase::SQLite) {
        list.writeString(name, QStringLiteral("Host"),
                         QStringLiteral("%1:%2").arg(database.host()).arg(database.port()));
        list.writeString(name, QStringLiteral("Username"), database.user());
        list.writeString(name, QStringLiteral("Password"), database.password());
    }
}

// The value of a column in the row numbered n: texts with every awkward character, '' and NULL
// beside each other; integers with NULL.
inline QString cellValue(const DBField &field, int n)
{
    if (field.isIdColumn())
        return QString::number(n);
    if (field.sqlType == SqlType::Integer)
        return n % 2 ? QStringLiteral("NULL") : QString::number(n);
    switch (n % 3) {
    case 0:
        return QStringLiteral("NULL");
    case 1:
        return QString();
    default:
        return field.sqlType == SqlType::Text1 ? QStringLiteral("'") : Awkward;
    }
}

inline void insertRow(KxSQL &sql, DBTable table, int n)
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    const int insert = sql.CreateInsertQuery();
    for (const auto &[key, field] : adapter.getTableFields(table)) {
        const QString value = cellValue(field, n);
        const bool bare = field.sqlType == SqlType::Integer || value == QStringLiteral("NULL");
        sql.AddToInsertQuery(insert, (bare ? QStringLiteral("N:") : QString()) + field.column, value);
    }
    sql.ExecuteInsertQuery(insert, adapter.getTableName(table), QString());
    sql.FreeQuery(insert);
}

// The values of the columns of every row of the table in a fixed order, NULL told apart from ''.
inline QStringList columnRows(KxSQL &sql, DBTable table, const QStringList &columns)
{
    const QString all = QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM ") +
                        DBAdapter::getInstance().getTableName(table) + QStringLiteral(" ORDER BY ") +
                        DatabaseTools::orderBy(table);
    if (!sql.Query(all))
        return {QStringLiteral("<query failed>")};
    QStringList rows;
    KxDataSet &data = sql.getDataSet();
    for (data.first(); !data.eof(); data.next()) {
        QStringList cells;
        for (int index = 0; index < data.fieldCount(); ++index)
            cells << (data.field(index).isNull() ? QStringLiteral("<NULL>") : data.field(index).asString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Every row of the table as stored, without the values an engine keeps for its indexes.
inline QStringList tableRows(KxSQL &sql, DBTable table)
{
    QStringList columns;
    for (const auto &[key, field] : DBAdapter::getInstance().getTableFields(table)) {
        if (!field.column.isEmpty())
            columns << field.column;
    }
    return columnRows(sql, table, columns);
}
