/*
 * Counts the lodging statistics for the form's period and booking filter and shows them in the
 * checked columns as a new result tab; when columnsChosen refuses, nothing is counted.
 */
#include "reports/SucheNew.h"

#include "reports/LodgingStatistics.h"
#include "ui_SucheNew.h"

void TSucheNew::Button11Click(const QObject *sender)
{
    if (!columnsChosen())
        return;
    QString from;
    QString to;
    getSearchPeriod(from, to);
    QString filter;
    getBookingFilter(filter);
    LodgingStatistics statistics(m_services.sql, m_services.dictionary);
    const ResultTable table = LodgingStatistics::table(statistics.count(from, to, filter), checkedColumnRows());
    addCountedResult(sender, table, QStringLiteral("Beherbergungsstatistik"),
                     QStringLiteral("S:Beherbergungsstatistik"));
}
