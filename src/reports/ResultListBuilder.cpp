/*
 * Builds a result list from the checked rows of a column table: first the columns, then one
 * SELECT, then a row per record, and last the sum and average rows. The caller's join mask runs
 * through statement(), which reads and extends it. addRows() gathers one running sum per checked
 * column, and addSumRows() turns these into text. Columns, cells and sums follow the order of
 * checkedRows, so one index means the same column throughout.
 */
#include "reports/ResultListBuilder.h"

#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "platform/NumberFormat.h"
#include "reports/ResultCells.h"

#include <array>

namespace {

struct JoinBit {
    const char *prefix;
    quint16 bit;
};
// The bits are distinct powers of two, so a set of joined tables fits one number: "ai" and "ow"
// together give 2 + 8 = 10.
constexpr std::array<JoinBit, 7> JoinBits = {
    {{"a", 1}, {"ai", 2}, {"cu", 4}, {"ow", 8}, {"oi", 16}, {"ro", 32}, {"pa", 64}}};

constexpr int ColumnWidth = 100;
constexpr qsizetype SumRowCount = 2;
constexpr qint8 BookingListType = 2;
constexpr qint8 SimpleArrivalListType = 0;

// Two tables count as the same when they share one row array. The null test keeps a request
// without a table from matching a list type that has none.
bool isTable(const SearchColumnTable &table, qint8 listType)
{
    return table.rows != nullptr && table.rows == getColumnTable(listType).rows;
}

// A column is summed when its table row names a sum variable, so sumVar has to point to a string,
// an empty one for a column without a sum.
bool isSummed(const sSearchColumn_t &column)
{
    return *column.sumVar != '\0';
}

} // namespace

quint16 JoinMask::bitOf(const QString &tablePrefix)
{
    for (const JoinBit &join : JoinBits) {
        // The whole prefix has to match, case included, so "a" does not answer for "ai".
        if (tablePrefix == QLatin1String(join.prefix))
            return join.bit;
    }
    return 0;
}

ResultListBuilder::ResultListBuilder(KxSQL &sql, const DBAdapter &dictionary) : m_sql(sql), m_dictionary(dictionary) {}

std::optional<DBTable> ResultListBuilder::longTextTable(const QString &sqlField, DBTable listTable) const
{
    // A comma or a space means an expression rather than a lone column name, so the dictionary is
    // not asked.
    if (sqlField.contains(u',') || sqlField.contains(u' '))
        return std::nullopt;
    const qsizetype dot = sqlField.indexOf(u'.');
    DBTable table = listTable;
    if (dot >= 0) {
        // With a qualifier the FROM table no longer counts. The table stays -1 when no dictionary
        // table has that name, so the list's own table does not answer for a foreign field.
        table = -1;
        for (DBTable candidate = 0; candidate < DBTables::Count; ++candidate) {
            if (m_dictionary.getTableName(candidate) == sqlField.left(dot))
                table = candidate;
        }
    }
    const QString key = m_dictionary.getFieldKey(table, sqlField);
    const SqlType type = m_dictionary.getFieldSQLType(table, key);
    if (key.isEmpty() || (type != SqlType::LongText && type != SqlType::UnlimitedText))
        return std::nullopt;
    return table;
}

ResultListStatement ResultListBuilder::statement(const ResultListRequest &request, quint16 &joinMask) const
{
    ResultListStatement text{{}, {}, InlineTexts(m_sql.dialect()), {}};
    QString joins;
    const QString tableName = m_dictionary.getTableName(request.table);
    for (const int row : request.checkedRows) {
        const sSearchColumn_t &column = request.columnTable.rows[row];
        const QString sqlField = QString::fromUtf8(column.sqlField);
        if (*column.joinClause) {
            const quint16 bit = JoinMask::bitOf(sqlField.section(u'.', 0, 0, QString::SectionDefault));
            // The mask keeps a table from being joined twice. With mask 1 on entry, a first "ai."
            // column finds bit 2 clear, adds its join and leaves 3; a second "ai." column then
            // adds nothing. A prefix without a bit adds no join here.
            if (sqlField.contains(u'.') && bit != 0 && !(joinMask & bit)) {
                joinMask |= bit;
                joins += QString::fromUtf8(column.joinClause) + u' ';
            }
        }
        // Such a column selects nothing but still has its place in the list, since addColumns()
        // does not look at the SQL field.
        if (sqlField.isEmpty())
            continue;
        const QString alias = QString::fromUtf8(column.resultAlias);
        if (const std::optional<DBTable> owner = longTextTable(sqlField, request.table)) {
            const QString table = m_dictionary.getTableName(*owner);
            const QString qualified = table + u'.' + sqlField.section(u'.', -1);
            if (const QString readAs = text.texts.nameOf(qualified); !readAs.isEmpty()) {
                // The key must be the result name that the formatter gives the column, because
                // addRows() looks the shared text up by it.
                text.sharedTexts.insert(ResultCellFormatter::resultName(column), readAs);
                continue;
            }
            // The ID column is taken from the table that owns the text, which for a joined text is
            // not the list's table.
            text.texts.addLongText(qualified, table,
                                   table + u'.' + m_dictionary.getFieldName(*owner, QStringLiteral("ID")), alias);
        } else if (!alias.isEmpty()) {
            // An expression with an alias goes in as it stands and must bring its own qualifier. A
            // column without one gets the FROM table in front, which keeps its name unambiguous
            // beside joined tables.
            text.texts.add(sqlField + QStringLiteral(" AS ") + alias);
        } else {
            text.texts.add(tableName + u'.' + sqlField);
        }
    }
    text.fields = text.texts.fields();
    // Joins have to stand ahead of the WHERE text and the booking filter behind it. The spaces
    // keep the parts apart.
    text.wherePart = joins + u' ' + request.where + u' ' + request.bookingFilter + u' ';
    return text;
}

ResultTable ResultListBuilder::build(const ResultListRequest &request, quint16 &joinMask)
{
    ResultTable table;
    // Without checked rows nothing is selected and joinMask stays as it was.
    if (request.checkedRows.isEmpty())
        return table;
    addColumns(request, table);
    // The mask is extended before the select runs, so the caller sees the new joins even when the
    // select fails.
    const ResultListStatement text = statement(request, joinMask);
    QList<double> sums(request.checkedRows.size(), 0.0);
    bool hasSums = false;
    // A failing statement is reported by the component's own handler; the list stays empty.
    if (text.texts.select(m_sql, m_dictionary.getTableName(request.table), text.wherePart))
        addRows(request, text, table, sums, hasSums);
    if (isTable(request.columnTable, BookingListType)) {
        table.checkBoxes = true;
        // This runs before the sum rows are appended, so the loop marks data rows alone.
        for (ResultRow &row : table.rows)
            row.checked = true;
    }
    // hasSums is set while a row is being read, so addSumRows() divides by a count of at least
    // one.
    if (hasSums)
        addSumRows(request, sums, table);
    return table;
}

void ResultListBuilder::addColumns(const ResultListRequest &request, ResultTable &table) const
{
    for (const int row : request.checkedRows) {
        const QString caption = QString::fromUtf8(request.columnTable.rows[row].caption);
        table.columns << ResultColumn{caption, ColumnWidth, request.listType,
                                      getColumnAlignment(request.listType, caption)};
    }
}

void ResultListBuilder::addRows(const ResultListRequest &request, const ResultListStatement &text, ResultTable &table,
                                QList<double> &sums, bool &hasSums)
{
    CoTravellerNames coTravellers(m_sql, m_dictionary);
    ResultCellFormatter formatter(m_dictionary, coTravellers, isTable(request.columnTable, SimpleArrivalListType));
    KxDataSet &rows = m_sql.getDataSet();
    QList<ResultCellFormatter::Column> columns;
    columns.reserve(request.checkedRows.size());
    for (const int checkedRow : request.checkedRows) {
        ResultCellFormatter::Column column = formatter.column(request.columnTable.rows[checkedRow], rows);
        // A text selected by another column is not in the result under this column's name, so the
        // index is turned to the field that holds it.
        if (const auto shared = text.sharedTexts.constFind(column.name); shared != text.sharedTexts.cend())
            column.index = rows.fieldIndex(*shared);
        columns << column;
    }
    // With room for the sum and average rows: growing by them would copy every row.
    table.rows.reserve(table.rows.size() + rows.recordCount() + SumRowCount);
    for (rows.first(); !rows.eof(); rows.next()) {
        ResultRow row;
        row.subItems.reserve(columns.size());
        row.subItemImages.reserve(columns.size());
        row.numbers.reserve(columns.size());
        for (qsizetype index = 0; index < columns.size(); ++index) {
            ResultCell cell = formatter.cell(columns[index], rows);
            if (isSummed(*columns[index].definition)) {
                // The shown value, summed in double precision: single precision loses cents.
                sums[index] += cell.number ? *cell.number : SafeStrToFloat(cell.text, 0);
                hasSums = true;
            }
            // The first cell becomes the caption, so the sub-item at i - 1 belongs to column i,
            // while numbers keeps one entry per column, the first included.
            if (index == 0) {
                row.caption = std::move(cell.text);
                row.imageIndex = cell.image;
            } else {
                row.subItems << std::move(cell.text);
                row.subItemImages << cell.image;
            }
            row.numbers << cell.number;
            // Where several cells carry a booking id, the rightmost one stays.
            if (cell.isBookingId)
                row.data = cell.bookingId;
        }
        table.rows << std::move(row);
    }
}

void ResultListBuilder::addSumRows(const ResultListRequest &request, const QList<double> &sums, ResultTable &table)
{
    // The count is taken before the two rows are added. A sum of 30 over 4 data rows gives 30 and
    // 7.5, both written with two decimals.
    const double count = static_cast<double>(table.rows.size());
    ResultRow sum;
    sum.caption = QStringLiteral("Summe:");
    ResultRow average;
    average.caption = QStringLiteral("Durchschnitt:");
    for (qsizetype index = 0; index < request.checkedRows.size(); ++index) {
        const bool summed = isSummed(request.columnTable.rows[request.checkedRows[index]]);
        const QString sumText = summed ? NumberFormat::twoDecimals(sums[index]) : QStringLiteral(" - ");
        const QString averageText = summed ? NumberFormat::twoDecimals(sums[index] / count) : QStringLiteral(" - ");
        if (index > 0) {
            sum.subItems << sumText;
            average.subItems << averageText;
        } else if (summed) {
            // The first column already holds the label, so its figure is appended there; an
            // unsummed first column leaves the bare label, without a dash.
            sum.caption += sumText;
            average.caption += averageText;
        }
    }
    table.rows << sum << average;
    // The flag tells sorting and printing that the last two rows are not data.
    table.sumRows = true;
}
