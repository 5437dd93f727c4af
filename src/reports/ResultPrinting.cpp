/*
 * Writes a shown result table into a document group as named values. writeListVariables() saves
 * the header values, clears the group, puts them back and then works column by column. For each
 * column it settles the variable names, and writeColumn() walks the rows from top to bottom, where
 * roleOf() decides whether a cell is a data value, a sum, an average or left out. One counter runs
 * across the columns from left to right and numbers the person types.
 */
#include "reports/ResultPrinting.h"

#include "app/IDocumentService.h"
#include "reports/ResultSorting.h"
#include "reports/ResultTabRules.h"
#include "reports/SearchColumns.h"

#include <array>

namespace ResultPrinting {

namespace {

constexpr qint8 PersonsPerDayListType = 11;
constexpr qint8 OccupancyListType = 9;
constexpr qint8 LodgingListType = 10;
const QString PaymentDetails = QStringLiteral("SPAY.PAYMENT_DETAILS");
const QString OccupiedRooms = QStringLiteral("Belegte Zimmertage: ");

enum class RowRole { Data, Skipped, Sum, Average };

// Where a row stands: the payment list and the lodging statistics end with two blank rows and a
// sum row, the other summed lists with the sum and the average.
RowRole roleOf(const ResultTable &table, qsizetype row)
{
    const qsizetype count = table.rows.size();
    switch (ResultSorting::listTypeOf(table)) {
    case 2:
    case 3:
    case 7:
        // Of 12 rows with sums, 0 to 9 are data, 10 is the sum and 11 the average.
        if (!table.sumRows || row < count - 2)
            return RowRole::Data;
        return row == count - 2 ? RowRole::Sum : RowRole::Average;
    case 4:
    case 10:
        // sumRows is not asked for these types. Of 10 rows, 0 to 6 are data, 7 and 8 are skipped
        // and 9 is the sum.
        if (row < count - 3)
            return RowRole::Data;
        return row == count - 1 ? RowRole::Sum : RowRole::Skipped;
    default:
        return RowRole::Data;
    }
}

// Finds a shown column's table row by its exact caption; the first match wins. The pointer leads
// into the table's row array, not into the local copy of the table.
const sSearchColumn_t *columnOf(qint8 listType, const QString &caption)
{
    const SearchColumnTable table = getColumnTable(listType);
    for (int row = 0; row < table.count; ++row) {
        if (QString::fromUtf8(table.rows[row].caption) == caption)
            return &table.rows[row];
    }
    return nullptr;
}

// A persons-per-day list stands as date, person types, total: a person type may carry the caption
// of a fixed column, so the columns are named by their place.
QString personsPerDayVariable(qsizetype column, qsizetype columns, int &personVarCounter)
{
    // Four columns become DATE, PERSON1, PERSON2 and PERSON_COUNT when the counter starts at 1.
    // The date is tested first, so a lone column is the date.
    if (column == 0)
        return QStringLiteral("SPPD.DATE");
    if (column == columns - 1)
        return QStringLiteral("SPPD.PERSON_COUNT");
    return QStringLiteral("SPPD.PERSON") + QString::number(personVarCounter++);
}

QString derivedName(const QString &name, const QString &marker)
{
    // The marker takes the place of the first dot: "SLODG.ARRIVAL" with ".SUM_" becomes
    // "SLODG.SUM_ARRIVAL". A name without a dot gets the marker at its end.
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name + marker : name.left(dot) + marker + name.mid(dot + 1);
}

// The lodging statistics print their sums as the full figures.
QString renamedSum(const QString &name)
{
    static const std::array<std::pair<QString, QString>, 3> Renamed = {{
        {QStringLiteral("SLODG.SUM_ARRIVAL"), QStringLiteral("SLODG.FULL_ARRIVAL")},
        {QStringLiteral("SLODG.SUM_STAYS"), QStringLiteral("SLODG.FULL_STAYS")},
        {QStringLiteral("SLODG.SUM_EGT_AMOUNT"), QStringLiteral("SLODG.FULL_EGT_AMOUNT")},
    }};
    // The comparison is with the whole derived name, so any name outside the list passes
    // unchanged.
    for (const auto &[from, to] : Renamed) {
        if (name == from)
            return to;
    }
    return name;
}

// The names one column is written under. Both sum names stay empty for a caption the column table
// lacks, and addTotal() then writes the derived name alone.
struct ColumnNames {
    QString name;
    QString sumVar; // the catalogue's names of the sums where the table gives them
    QString avgVar;
};

// The sum or average cell under the derived name and, where the column table names it
// differently, under the catalogue's name too.
void addTotal(IDocumentService &documents, const QString &group, const QString &derived, const QString &listed,
              const QString &cell)
{
    documents.addValue(group, derived, cell);
    // Without the comparison, equal names would put the same cell into one variable twice.
    if (!listed.isEmpty() && listed != derived)
        documents.addValue(group, listed, cell);
}

void writeSumCell(IDocumentService &documents, const QString &group, const ResultTable &table, int column,
                  const ColumnNames &names, const QString &cell)
{
    const int listType = ResultSorting::listTypeOf(table);
    if (listType == 4 || listType == LodgingListType) {
        // The room total stands as a labelled text in a cell of the sum row: "Belegte Zimmertage:
        // 42" is written as "42". The cut goes by the label's length, so the label is expected at
        // the start of the cell. The early return keeps this cell out of the column's own sum
        // variable.
        if (listType == LodgingListType && column > 0 && cell.contains(OccupiedRooms)) {
            documents.addValue(group, QStringLiteral("SLODG.FULL_ROOMS"), cell.mid(OccupiedRooms.size()));
            return;
        }
        addTotal(documents, group, renamedSum(derivedName(names.name, QStringLiteral(".SUM_"))), names.sumVar, cell);
        return;
    }
    addTotal(documents, group, derivedName(names.name, QStringLiteral(".SUM_")), names.sumVar, cell);
}

void writeColumn(IDocumentService &documents, const QString &group, const ResultTable &table, int column,
                 const ColumnNames &names)
{
    for (qsizetype row = 0; row < table.rows.size(); ++row) {
        const ResultRow &shown = table.rows[row];
        // A row with too few sub-items yields an empty text, so it still adds its value and the
        // columns keep the same number of values.
        const QString cell = column == 0 ? shown.caption : shown.subItems.value(column - 1);
        switch (roleOf(table, row)) {
        case RowRole::Data:
            documents.addValue(group, names.name,
                               names.name == PaymentDetails ? QString(cell).replace(u';', u'\n') : cell);
            break;
        case RowRole::Sum:
            writeSumCell(documents, group, table, column, names, cell);
            break;
        case RowRole::Average:
            addTotal(documents, group, derivedName(names.name, QStringLiteral(".DUR_")), names.avgVar, cell);
            break;
        case RowRole::Skipped:
            break;
        }
    }
}

} // namespace

QString stripCloseMark(const QString &title)
{
    if (!title.contains(ResultTabRules::CloseMark))
        return {};
    // The cut goes by the length of the suffix, so the mark has to end the title.
    return title.left(title.size() - ResultTabRules::CloseMarkSuffix.size());
}

QString getDocVariable(qint8 listType, const QString &caption, int &personVarCounter)
{
    // The table is asked first, and a caption found there leaves the counter alone. The numbers
    // therefore run without gaps over the captions the table lacks.
    if (const sSearchColumn_t *column = columnOf(listType, caption))
        return QString::fromUtf8(column->docVar);
    if (listType == PersonsPerDayListType)
        return QStringLiteral("SPPD.PERSON") + QString::number(personVarCounter++);
    if (listType == OccupancyListType)
        return QStringLiteral("SROEF.PERSON") + QString::number(personVarCounter++);
    return {};
}

void writeListVariables(IDocumentService &documents, const QString &group, const ResultTable &table)
{
    const std::array<QString, 6> headers = {SearchTitle,           SearchType, SearchFrom, SearchTo,
                                            SearchRentObjectGroup, SearchOwner};
    std::array<QString, 6> values;
    // The values are read before clearGroup() empties the group they stand in.
    for (std::size_t index = 0; index < headers.size(); ++index)
        values[index] = documents.getValue(group, headers[index]);
    documents.clearGroup(group);
    for (std::size_t index = 0; index < headers.size(); ++index)
        documents.addValue(group, headers[index], values[index]);
    // A table without columns has type -1; the loop below then does nothing and the group ends up
    // with its headers alone.
    const int type = ResultSorting::listTypeOf(table);
    const qint8 listType = static_cast<qint8>(type);
    // The counter lives outside the loop, so a later person column continues the numbering.
    int personVarCounter = 1;
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        const QString caption = table.columns[column].caption;
        ColumnNames names{listType == PersonsPerDayListType
                              ? personsPerDayVariable(column, table.columns.size(), personVarCounter)
                              : getDocVariable(listType, caption, personVarCounter),
                          {},
                          {}};
        if (const sSearchColumn_t *listed = columnOf(listType, caption)) {
            names.sumVar = QString::fromUtf8(listed->sumVar);
            names.avgVar = QString::fromUtf8(listed->avgVar);
        }
        writeColumn(documents, group, table, static_cast<int>(column), names);
    }
}

} // namespace ResultPrinting
