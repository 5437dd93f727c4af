#pragma once

#include <QString>

class CompanyRecords;
class KxSQL;

// The condition on the company column (table name, "." and column) for the company chosen, as
// " AND (…) "; the default company also admits rows without a company. The stored company is
// compared through COALESCE, which no engine looks up in the index of companies: one company
// holds most of an agency's bookings, and a period's index reads far fewer of them.
QString companyCondition(const QString &companyColumn, const QString &company, const CompanyRecords &companies,
                         const KxSQL &sql);
