/*
 * Builds the SQL condition that limits rows to one company, treating NULL and empty company
 * columns alike.
 */
#include "app/CompanyCondition.h"

#include "app/CompanyRecords.h"
#include "db/Kxsql.h"

QString companyCondition(const QString &companyColumn, const QString &company, const CompanyRecords &companies,
                         const KxSQL &sql)
{
    const QString stored = QStringLiteral("COALESCE(") + companyColumn + QStringLiteral(", '')");
    // checkId of an empty id gives the first company's, so with "1" as first company both an empty
    // choice and "1" look for '1' or ''.
    if (company.isEmpty() || company == companies.checkId(QString()))
        return QStringLiteral(" AND (") + stored + QStringLiteral(" IN (") +
               sql.quotedValue(companies.checkId(company)) + QStringLiteral(", '')) ");
    return QStringLiteral(" AND (") + stored + u'=' + sql.quotedValue(company) + QStringLiteral(") ");
}
