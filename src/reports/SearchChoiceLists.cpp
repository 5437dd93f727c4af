#include "reports/SearchChoiceLists.h"

#include "db/DBAdapter.h"
#include "db/Kxsql.h"

QList<OwnerEntry> ownerEntries(KxSQL &sql, const DBAdapter &dictionary)
{
    const QString name = dictionary.getFieldName(DBTables::OW, QStringLiteral("NAME"));
    const QString id = dictionary.getFieldName(DBTables::OW, QStringLiteral("ID"));
    const QString firstName = dictionary.getFieldName(DBTables::OW, QStringLiteral("FIRSTNAME"));
    QList<OwnerEntry> owners;
    if (!sql.Select(dictionary.getTableName(DBTables::OW), QStringList{name, id, firstName}.join(u','), QString()))
        return owners;
    KxDataSet &result = sql.getDataSet();
    for (result.first(); !result.eof(); result.next()) {
        const int number = result.fieldByName(id).asInteger();
        owners << OwnerEntry{result.fieldByName(name).asString() + QStringLiteral(", ") +
                                 result.fieldByName(firstName).asString() + QStringLiteral(" [") +
                                 QString::number(number) + u']',
                             number};
    }
    return owners;
}

QStringList companyEntries(KxSQL &sql, const DBAdapter &dictionary, const QStringList &configuredCompanies)
{
    QStringList companies = configuredCompanies;
    const QString company = dictionary.getFieldName(DBTables::AS, QStringLiteral("COMPANY_ID"));
    const QString where = QStringLiteral("WHERE ") + company + QStringLiteral(" != '' AND ") + company +
                          QStringLiteral(" IS NOT NULL GROUP BY ") + company;
    if (!sql.Select(dictionary.getTableName(DBTables::AS), company, where))
        return companies;
    KxDataSet &result = sql.getDataSet();
    for (result.first(); !result.eof(); result.next()) {
        const QString value = result.fieldByName(company).asString();
        if (!value.isEmpty() && !companies.contains(value))
            companies << value;
    }
    return companies;
}
