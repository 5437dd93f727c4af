#include "main/MainChartDialogs.h"

#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"

MainChartDialogs::MainChartDialogs(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary)
    : m_sql(sql), m_globals(globals), m_dictionary(dictionary)
{
}

std::optional<QString> MainChartDialogs::chooseDocument(const QList<DocumentChoice> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().name;
}

void MainChartDialogs::calcPriceClass(std::map<QString, QString> &fields)
{
    PriceClassLoader loader(m_sql, m_globals, m_dictionary);
    const PriceClassCalc engine(loader, &fields, 0);
}
