#include "db/CompanyChoice.h"

#include "db/DBAdapter.h"
#include "db/KxDataSet.h"
#include "db/Kxsql.h"
#include "db/SearchIndexes.h"
#include "db/SqlDialect.h"

namespace {

// Runs the statement that finds the ids the rows carry: through the index of companies where the
// program keeps one, else by grouping the table's rows. Either is reported by the component as
// every select is.
bool selectDistinct(KxSQL &sql, const DBAdapter &dictionary, DBTable table)
{
    const QString name = dictionary.getTableName(table);
    if (sql.dialect().createsSearchIndexes())
        return sql.Query(sql.dialect().distinctValuesQuery(name, SearchIndexes::company(sql, dictionary, table)));
    const QString company = dictionary.getFieldName(table, QStringLiteral("COMPANY_ID"));
    return sql.Select(name, company, QStringLiteral("WHERE %1 != '' AND %1 IS NOT NULL GROUP BY %1").arg(company));
}

} // namespace

namespace CompanyChoice {

QStringList offered(KxSQL &sql, const DBAdapter &dictionary, DBTable table, const QStringList &configured)
{
    QStringList companies = configured;
    if (!selectDistinct(sql, dictionary, table))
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
