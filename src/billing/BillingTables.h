#pragma once

#include "db/DBAdapter.h"

#include <QList>
#include <QString>
#include <QStringList>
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

// The ids among the texts; any other text names no booking and is left out.
inline QList<qint64> wholeNumbers(const QStringList &texts)
{
    QList<qint64> ids;
    for (const QString &text : texts) {
        if (const std::optional<qint64> id = rowId(text))
            ids << *id;
    }
    return ids;
}

// "(ID=1 OR ID=2)" over the booking ids; empty without any.
inline QString bookingIdCondition(const QList<qint64> &ids)
{
    QStringList terms;
    for (qint64 id : ids)
        terms << column(DBTables::AS, "ID") + u'=' + QString::number(id);
    return terms.isEmpty() ? QString() : u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

} // namespace BillingTables
