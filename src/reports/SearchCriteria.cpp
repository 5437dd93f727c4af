/*
 * Turns the choices of the report form into pieces of SQL text. searchPeriod gives the bounds of
 * the period; bookingFilter and rentObjectFilter name the columns of their own table and leave the
 * decision to the shared applyFilter, which appends a condition, empties the text or leaves it
 * alone. Callers must be ready for all three outcomes.
 */
#include "reports/SearchCriteria.h"

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"

namespace {

QString dayText(const QDate &day)
{
    return QString::number(civilSecondsOf(day));
}

QString column(const DBAdapter &dictionary, DBTable table, const QString &key)
{
    return dictionary.getTableName(table) + u'.' + dictionary.getFieldName(table, key);
}

// "(c = '3' OR c = '7')" over the group's rental objects; a group without any matches none.
QString groupCondition(const TAppSortItems &items, const QString &idColumn, const KxSQL &sql)
{
    QStringList terms;
    for (int i = 0; i < items.Count(); ++i)
        terms << idColumn + QStringLiteral(" = ") + sql.quotedValue(items.Object(i).id);
    // Without terms the brackets would be empty, which is not valid SQL; the false condition keeps
    // the statement whole and finds nothing.
    if (terms.isEmpty())
        return QStringLiteral("(1 = 0)");
    return u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

// What both filters share: the restriction by group or owner, the column of each, and what
// stands before it.
struct FilterColumns {
    QString rentObject;
    QString owner;
    QString lead;
};

// The apartment choice is asked first and wins when both are set; with neither set the text stays
// as it was.
void applyFilter(const GroupChoice &choice, const TAppSortGroups &groups, const KxSQL &sql,
                 const FilterColumns &columns, QString &text)
{
    if (choice.appartment) {
        // An entry without a selection, or one past the groups, restricts nothing.
        if (choice.groupText == QStringLiteral("Alle Appartments") || choice.groupIndex < 1 ||
            choice.groupIndex >= groups.Count()) {
            // Drops everything the caller had in the text, not only a filter.
            text.clear();
            return;
        }
        text += columns.lead + groupCondition(groups.Items(choice.groupIndex), columns.rentObject, sql);
    } else if (choice.owner) {
        // Here the text stays as passed in, unlike in the group branch, which empties it.
        if (choice.ownerText == QStringLiteral("Alle Eigentümer") || !choice.ownerId)
            return;
        if (*choice.ownerId < 1) {
            text.clear();
            return;
        }
        text += columns.lead + columns.owner + QStringLiteral(" = '") + QString::number(*choice.ownerId) + u'\'';
    }
}

} // namespace

std::optional<SearchPeriodTexts> searchPeriod(const SearchPeriodChoice &choice)
{
    if (choice.freeSearch)
        return SearchPeriodTexts{dayText(choice.from.date()), dayText(choice.to.date())};
    // Also catches the -1 of a missing selection before it can become month 0.
    if (choice.monthIndex < 0 || choice.monthIndex > 11)
        return std::nullopt;
    const QDate first(choice.currentYear, choice.monthIndex + 1, 1);
    // Counting days from the first handles leap years: February 2024 has 29 days, so 28 are added
    // and the period ends on the 29th.
    return SearchPeriodTexts{dayText(first), dayText(first.addDays(first.daysInMonth() - 1))};
}

void bookingFilter(const GroupChoice &choice, const TAppSortGroups &groups, const DBAdapter &dictionary,
                   const KxSQL &sql, QString &text)
{
    // The leading AND means the result must follow a condition already in the statement.
    const FilterColumns columns{column(dictionary, DBTables::AS, QStringLiteral("RENTOBJECT")),
                                column(dictionary, DBTables::AS, QStringLiteral("OWNER")), QStringLiteral(" AND ")};
    applyFilter(choice, groups, sql, columns, text);
}

void rentObjectFilter(const GroupChoice &choice, const TAppSortGroups &groups, const DBAdapter &dictionary,
                      const KxSQL &sql, QString &text)
{
    // The lead is empty, so the condition is joined straight onto the text; whatever has to stand
    // between them is up to the caller.
    const FilterColumns columns{column(dictionary, DBTables::RO, QStringLiteral("ID")),
                                column(dictionary, DBTables::RO, QStringLiteral("OWNER_ID")), QString()};
    applyFilter(choice, groups, sql, columns, text);
}
