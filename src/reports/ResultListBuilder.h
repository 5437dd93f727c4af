#pragma once

#include "db/DBTable.h"
#include "db/InlineTexts.h"
#include "reports/ResultTable.h"
#include "reports/SearchColumns.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class DBAdapter;
class KxSQL;

// The tables whose join the statement of a search holds already, as bits.
namespace JoinMask {
// The bit of the table a join's expression names by its prefix; 0 for any other prefix.
quint16 bitOf(const QString &tablePrefix);
} // namespace JoinMask

// What one list is built from: the search's WHERE text, the table of the FROM clause, the list
// type's column table with the rows the user checked (in check-list order), and the booking
// filter of the chosen apartments.
struct ResultListRequest {
    QString where;
    DBTable table = DBTables::AS;
    SearchColumnTable columnTable;
    QList<int> checkedRows;
    qint8 listType = 0;
    QString bookingFilter;
};

// The statement of a list: SELECT fields FROM the table, then the WHERE part. A long text is
// selected once for all the columns that show it: a column's result name (ResultCellFormatter's)
// is in sharedTexts with the name the text is read under where another column selected it first.
struct ResultListStatement {
    QString fields;
    QString wherePart;
    InlineTexts texts; // the fields' long texts, read apart after the select where they do not fit
    QHash<QString, QString> sharedTexts;
};

// Builds a column-table list: one SELECT over the checked columns with the joins they need, one
// row per result row with its cells, and, when a summed column is checked, the sum and the
// average right below them. The rows stay in the order of the result; the caller sorts them.
class ResultListBuilder {
public:
    ResultListBuilder(KxSQL &sql, const DBAdapter &dictionary);

    // joinMask holds the tables joined ahead of the WHERE text on entry and every table joined on
    // return.
    ResultListStatement statement(const ResultListRequest &request, quint16 &joinMask) const;
    ResultTable build(const ResultListRequest &request, quint16 &joinMask);

private:
    void addColumns(const ResultListRequest &request, ResultTable &table) const;
    void addRows(const ResultListRequest &request, const ResultListStatement &text, ResultTable &table,
                 QList<double> &sums, bool &hasSums);
    // The table whose long text column the list column's expression names alone; none for any
    // other expression.
    std::optional<DBTable> longTextTable(const QString &sqlField, DBTable listTable) const;
    static void addSumRows(const ResultListRequest &request, const QList<double> &sums, ResultTable &table);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};
