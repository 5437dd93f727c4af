#include "db/CompanyChoice.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SqlDialect.h"

namespace {

// Each next id is the least one above the last, read from the edge of the index: a search per
// distinct id instead of a read of every row. A text above '' is neither empty nor NULL.
QString distinctThroughIndex(const QString &table, const QString &company)
{
    return QStringLiteral("WITH RECURSIVE ids(id) AS (SELECT MIN(%2) FROM %1 WHERE %2 > '' UNION ALL "
                          "SELECT (SELECT MIN(%2) FROM %1 WHERE %2 > ids.id) FROM ids WHERE ids.id IS NOT NULL) "
                          "SELECT id FROM ids WHERE id IS NOT NULL")
        .arg(table, company);
}

// Runs the statement that finds the ids the rows carry; the grouping is reported by the component
// as every select is, the walk through the index (SQLite's own) fails only with the file.
bool selectDistinct(KxSQL &sql, const QString &table, const QString &company)
{
    if (sql.dialect().createsSearchIndexes())
        return sql.Query(distinctThroughIndex(table, company));
    return sql.Select(table, company, QStringLiteral("WHERE %1 != '' AND %1 IS NOT NULL GROUP BY %1").arg(company));
}

} // namespace

namespace CompanyChoice {

QStringList offered(KxSQL &sql, const DBAdapter &dictionary, DBTable table, const QStringList &configured)
{
    QStringList companies = configured;
    const QString name = dictionary.getTableName(table);
    const QString company = dictionary.getFieldName(table, QStringLiteral("COMPANY_ID"));
    if (!selectDistinct(sql, name, company))
        return companies;
    KxDataSet &result = sql.getDataSet();
    for (result.first(); !result.eof(); result.next()) {
        const QString value = result.field(0).asString();
        if (!value.isEmpty() && !companies.contains(value))
            companies << value;
    }
    return companies;
}

} // namespace CompanyChoice
