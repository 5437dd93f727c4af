/*
 * Fills the owner and tourist-tax group choices from the database and turns a chosen entry back
 * into the text to store. The lookups build their condition with whereEquals and read through
 * selectRows, whose rows carry their cells in the order of the keys asked for, so the callers pick
 * cells by position. A select that fails looks to them like one that finds no row. The two date
 * functions work on their arguments alone, without the database.
 */
#include "masterdata/RentObjectChoices.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "masterdata/SearchListRows.h"
#include "platform/CivilTime.h"
#include "platform/FormatSettings.h"

namespace RentObjectChoices {

namespace {

QString column(const DBAdapter &dictionary, DBTable table, const QString &key)
{
    return dictionary.getFieldName(table, key);
}

// Changing the order of `keys` at a call means changing the positions read from its rows as well.
// An empty `where` leaves the rows unrestricted.
QList<QStringList> selectRows(KxSQL &sql, const DBAdapter &dictionary, DBTable table, const QStringList &keys,
                              const QString &where)
{
    QStringList columns;
    for (const QString &key : keys)
        columns << column(dictionary, table, key);
    if (!sql.Select(dictionary.getTableName(table), columns.join(u','), where))
        return {};
    return searchListRows(sql, columns);
}

QString whereEquals(KxSQL &sql, const DBAdapter &dictionary, DBTable table, const QString &key, const QString &value)
{
    return QStringLiteral("WHERE ") + column(dictionary, table, key) + QStringLiteral(" = ") + sql.quotedValue(value);
}

// Ids are integers; any other text names no row and is not asked for.
bool isId(const QString &text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

const QStringList OwnerKeys = {QStringLiteral("NAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("ID")};

} // namespace

QString ownerEntry(const QString &name, const QString &firstName, const QString &id)
{
    return name + QStringLiteral(", ") + firstName + QStringLiteral(" [") + id + u']';
}

QString loadOwner(KxSQL &sql, const DBAdapter &dictionary, const QString &ownerId)
{
    if (!isId(ownerId))
        return ownerId;
    const QList<QStringList> rows =
        selectRows(sql, dictionary, DBTables::OW, OwnerKeys,
                   whereEquals(sql, dictionary, DBTables::OW, QStringLiteral("ID"), ownerId.trimmed()));
    // An id that no owner has is shown as it was stored instead of as an empty field.
    if (rows.isEmpty())
        return ownerId;
    return ownerEntry(rows.first().at(0), rows.first().at(1), rows.first().at(2));
}

QStringList ownerEntries(KxSQL &sql, const DBAdapter &dictionary)
{
    // The blank entry stands first and stands for no owner: it holds no "[", so storeOwner turns
    // it into "-1".
    QStringList entries{QStringLiteral(" ")};
    for (const QStringList &row : selectRows(sql, dictionary, DBTables::OW, OwnerKeys, QString()))
        entries << ownerEntry(row.at(0), row.at(1), row.at(2));
    return entries;
}

QString storeOwner(const QString &chosen)
{
    // Searching from the end skips a bracket inside the name: "Berg [Süd], Anna [17]" leaves "17]"
    // after the last "[", and dropping the closing bracket gives "17".
    const qsizetype open = chosen.lastIndexOf(u'[');
    if (chosen.size() < 2 || open < 0)
        return QStringLiteral("-1");
    QString id = chosen.mid(open + 1);
    if (id.endsWith(u']'))
        id.chop(1);
    return id;
}

QString storeCompany(const QString &chosen)
{
    return chosen;
}

QString loadCureGroup(KxSQL &sql, const DBAdapter &dictionary, const QString &groupId)
{
    if (!isId(groupId))
        return {};
    const QList<QStringList> rows =
        selectRows(sql, dictionary, DBTables::TG, {QStringLiteral("NAME"), QStringLiteral("ID")},
                   whereEquals(sql, dictionary, DBTables::TG, QStringLiteral("ID"), groupId.trimmed()));
    // Unlike loadOwner, an id without a row gives the empty text here, not the id itself.
    return rows.isEmpty() ? QString() : rows.first().at(0);
}

QStringList cureGroupNames(KxSQL &sql, const DBAdapter &dictionary)
{
    QStringList names{QStringLiteral(" ")};
    for (const QStringList &row : selectRows(sql, dictionary, DBTables::TG, {QStringLiteral("NAME")}, QString()))
        names << row.at(0);
    return names;
}

QString storeCureGroup(KxSQL &sql, const DBAdapter &dictionary, const QString &chosen, const QString &currentId)
{
    // Empty and blank differ: the empty text keeps the current id, while " " goes on to the query
    // below as if it were a name.
    if (chosen.isEmpty())
        return currentId;
    const QList<QStringList> rows =
        selectRows(sql, dictionary, DBTables::TG, {QStringLiteral("NAME"), QStringLiteral("ID")},
                   whereEquals(sql, dictionary, DBTables::TG, QStringLiteral("NAME"), chosen));
    // No group of that name gives the empty text, which clears the id. Where several groups share
    // the name, the first row decides.
    return rows.isEmpty() ? QString() : rows.first().at(1);
}

Dates stampDates(const Dates &stored, int64_t civilNow)
{
    const QString today = QString::number(civilDayStart(civilNow));
    // An empty assignment date marks a new object. A stored one is passed on untouched, so that
    // saving again moves only the date of the last change.
    if (stored.assignment.isEmpty())
        return {today, today};
    return {stored.assignment, today};
}

QString dateText(const QString &seconds)
{
    // A stored text that is no number shows no date rather than stopping the editor from opening.
    bool isNumber = false;
    const qint64 value = seconds.toLongLong(&isNumber);
    if (!isNumber)
        return {};
    return shortDateText(civilDate(value));
}

} // namespace RentObjectChoices
