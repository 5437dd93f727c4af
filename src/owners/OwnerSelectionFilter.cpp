/*
 * Turns the owner or rental object choice into SQL terms that narrow a select over bookings.
 * AddSelectionFilter() picks the builder by the kind of selection; the builders look up the chosen
 * rows in the database and compare the bookings with the ids found. What they append starts with
 * AND, so the text passed in must already hold a condition.
 */
#include "owners/OwnerSelectionFilter.h"

#include "app/AppSortGroups.h"
#include "billing/BillingTables.h"
#include "db/Kxsql.h"

#include <optional>

using namespace DBTables;
using BillingTables::column;
using BillingTables::rowId;
using BillingTables::table;

namespace {

// Compared with the text of the selection, so both entries must match it exactly to count as no
// restriction.
const QString AllOwners = QStringLiteral("Alle Eigentümer");
const QString AllRentObjects = QStringLiteral("Alle Appartments");

// The ID of the first row of the table that matches the condition; nothing when none does.
std::optional<qint64> firstId(KxSQL &sql, DBTable from, const QString &condition)
{
    // A failed select and an empty result both give nothing, so callers cannot tell them apart.
    const QString fields = column(from, "NAME") + u',' + column(from, "ID");
    if (!sql.Select(table(from), fields, QStringLiteral("WHERE ") + condition))
        return std::nullopt;
    KxDataSet &rows = sql.getDataSet();
    rows.first();
    if (rows.eof())
        return std::nullopt;
    return rowId(rows.fieldByName(column(from, "ID")).asString());
}

// "a.column = 'id'".
QString bookingTerm(const char *key, qint64 id)
{
    return table(AS) + u'.' + column(AS, key) + QStringLiteral(" = '") + QString::number(id) + u'\'';
}

QString groupCondition(const OwnerSelection &selection, const TAppSortGroups &sortGroups, KxSQL &sql)
{
    // Group 0 and an index past the end mean no restriction; the check also guards the Items()
    // call below.
    if (selection.text == AllRentObjects || selection.group < 1 || selection.group >= sortGroups.Count())
        return {};
    const TAppSortItems &items = sortGroups.Items(selection.group);
    QString terms;
    for (int index = 0; index < items.Count(); ++index) {
        const QString name = items.Object(index).name;
        // The group holds names while bookings hold ids, so each name is looked up, quoted because
        // it is free text.
        const std::optional<qint64> id = firstId(sql, RO, column(RO, "NAME") + u'=' + sql.quotedValue(name));
        if (!id)
            continue;
        // The bracket is opened by the first object found, not by index 0, because names without a
        // row are skipped. Ids 4 and 9 give AND (x = '4' OR x = '9'), and the brackets keep the OR
        // from loosening the conditions before it.
        terms += (terms.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" OR ")) + bookingTerm("RENTOBJECT", *id);
    }
    // A group none of whose rental objects exists matches no booking.
    return terms.isEmpty() ? QStringLiteral(" AND (1 = 0)") : terms + u')';
}

QString chosenRowCondition(const OwnerSelection &selection, DBTable from, const QString &all, const char *bookingKey,
                           KxSQL &sql)
{
    if (selection.text == all || selection.id < 1)
        return {};
    const std::optional<qint64> id = firstId(sql, from, column(from, "ID") + u'=' + QString::number(selection.id));
    return id ? QStringLiteral(" AND ") + bookingTerm(bookingKey, *id) : QString();
}

} // namespace

void AddSelectionFilter(QString &where, const OwnerSelection &selection, const TAppSortGroups &sortGroups, KxSQL &sql)
{
    switch (selection.kind) {
    case OwnerSelection::Kind::Group:
        where += groupCondition(selection, sortGroups, sql);
        break;
    case OwnerSelection::Kind::RentObject:
        where += chosenRowCondition(selection, RO, AllRentObjects, "RENTOBJECT", sql);
        break;
    case OwnerSelection::Kind::Owner:
        where += chosenRowCondition(selection, OW, AllOwners, "OWNER", sql);
        break;
    // Leaves the condition as it was passed in.
    case OwnerSelection::Kind::None:
        break;
    }
}
