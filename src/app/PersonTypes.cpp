/*
 * Filters, merges and lists person types kept as TMiniDB raw texts. Each function parses its texts
 * with tableOf, reads the values by position through valueAt and builds a new result, so the
 * inputs stay unchanged. Names and descriptions in the first column link the tables to one
 * another.
 */
#include "app/PersonTypes.h"

#include "app/ByteOrder.h"
#include "db/Minidb.h"

#include <QStringList>
#include <map>

namespace {

const QStringList PersonsFields = {QStringLiteral("NAME"), QStringLiteral("VALUE")};
// The order must match the positions collectCharges reads: the description at 0, then the four
// values.
const QStringList ChargeFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("VALUE"),
                                  QStringLiteral("MULTIPLICATION"), QStringLiteral("TOOWNER"),
                                  QStringLiteral("TOOWNERTAXFREE")};

// Rows hold the values their writer gave; a position beyond them reads as an empty text.
QString valueAt(const QStringList &values, qsizetype position)
{
    return position < values.size() ? values[position] : QString();
}

TMiniDB tableOf(const QString &text)
{
    TMiniDB table;
    table.WriteRawText(text);
    return table;
}

// The first row with exactly this name decides. A name without a row, or a table too narrow to
// have the flag column, leaves nobody out.
bool isLeftOut(const TMiniDB &types, const QString &name, int flagColumn)
{
    if (types.GetFieldCount() <= flagColumn)
        return false;
    for (qsizetype row = 0; row < types.GetRecordCount(); ++row) {
        const QStringList type = types.GetRecordText(row);
        if (valueAt(type, 0) == name)
            return valueAt(type, flagColumn) == QStringLiteral("1");
    }
    return false;
}

using ChargesByDescription = std::map<QString, QStringList, ByteOrderLess>;

// A later row with the same description replaces an earlier one.
void collectCharges(const QString &text, ChargesByDescription &charges)
{
    const TMiniDB table = tableOf(text);
    for (qsizetype row = 0; row < table.GetRecordCount(); ++row) {
        const QStringList values = table.GetRecordText(row);
        charges[valueAt(values, 0)] = {valueAt(values, 1), valueAt(values, 2), valueAt(values, 3), valueAt(values, 4)};
    }
}

// Unlike isLeftOut, this ignores upper and lower case; the first match wins, and no match gives an
// empty text.
QString valueShownFor(const PersonTypes::NameValueRows &rows, const QString &name)
{
    for (const auto &[rowName, value] : rows) {
        if (rowName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

namespace PersonTypes {

QString filterPersons(const QString &persons, const QString &travelerGroup, FlagColumn flag)
{
    // Without types there is nothing to filter by, so the text goes back as it came.
    if (travelerGroup.isEmpty() || persons.isEmpty())
        return persons;
    const TMiniDB list = tableOf(persons);
    if (list.GetRecordCount() == 0)
        return {};
    const TMiniDB types = tableOf(travelerGroup);
    TMiniDB kept;
    kept.CreateDBText(PersonsFields);
    for (qsizetype row = 0; row < list.GetRecordCount(); ++row) {
        const QStringList values = list.GetRecordText(row);
        // The rebuilt table has just NAME and VALUE; further columns of the input are not carried
        // over.
        if (!isLeftOut(types, valueAt(values, 0), static_cast<int>(flag)))
            kept.NewRecordText({valueAt(values, 0), valueAt(values, 1)});
    }
    return kept.RawText();
}

QString mergeWithDefaults(const QString &list, const QString &defaults)
{
    if (defaults.isEmpty())
        return list;
    if (list.isEmpty())
        return defaults;
    ChargesByDescription merged;
    // Defaults go in first so that the list's rows replace them. Defaults A = 5 and B = 7 with a
    // list of B = 9 and C = 1 give A = 5, B = 9 and C = 1. Rows are replaced whole, so an empty
    // value in the list does not fall back to the default.
    collectCharges(defaults, merged);
    collectCharges(list, merged);
    if (merged.empty())
        return {};
    TMiniDB result;
    result.CreateDBText(ChargeFields);
    // The rows come out in the map's order, not in that of either input.
    for (const auto &[description, values] : merged)
        result.NewRecordText(QStringList{description} + values);
    return result.RawText();
}

// The types decide which rows appear: an editor row whose name is no longer among them is dropped,
// and a new type starts with an empty value.
NameValueRows fillPersonTypeEditor(const QString &travelerGroup, const NameValueRows &editorRows)
{
    const TMiniDB types = tableOf(travelerGroup);
    std::map<QString, QString, ByteOrderLess> noted;
    for (qsizetype row = 0; row < types.GetRecordCount(); ++row) {
        const QString name = valueAt(types.GetRecordText(row), 0);
        // A name that occurs twice among the types gives one row, since emplace keeps the first
        // entry.
        noted.emplace(name, valueShownFor(editorRows, name));
    }
    NameValueRows filled;
    for (const auto &[name, value] : noted)
        filled.append({name, value});
    return filled;
}

} // namespace PersonTypes
