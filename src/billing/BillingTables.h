#pragma once

#include "db/DBAdapter.h"

#include <QString>
#include <QtGlobal>
#include <optional>

// Names of tables and columns as the data dictionary gives them, and row ids as they may reach a
// statement: whole numbers only.
namespace BillingTables {

inline QString table(DBTable table)
{
    return DBAdapter::getInstance().getTableName(table);
}

inline QString column(DBTable table, const char *key)
{
    return DBAdapter::getInstance().getFieldName(table, QString::fromLatin1(key));
}

// The id a text holds: optional blanks around decimal digits with an optional sign; nothing for
// any other text, which thus never reaches a statement.
inline std::optional<qint64> rowId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace BillingTables
