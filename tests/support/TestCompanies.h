#pragma once

#include "app/CompanyRecords.h"
#include "db/Minidb.h"

#include <QStringList>

// The agency's companies with these ids, in this order.
inline CompanyRecords companiesWithIds(const QStringList &ids)
{
    TMiniDB table;
    table.CreateDBText({QStringLiteral("ID"), QStringLiteral("COMPANY")});
    for (const QString &id : ids)
        table.NewRecordText({id, QStringLiteral("Firma ") + id});
    return CompanyRecords::fromStoredText(table.RawText());
}
