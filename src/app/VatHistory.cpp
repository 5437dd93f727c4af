/*
 * Parses the stored table into a map ordered by start time, which rateAt() then searches. Each
 * load() starts from an empty map.
 */
#include "app/VatHistory.h"

#include "app/TextHelpers.h"
#include "db/Minidb.h"
#include "platform/StrToInt.h"

void VatHistory::load(const QString &storedText)
{
    m_rates.clear();
    TMiniDB table;
    table.WriteRawText(storedText);
    const qsizetype rows = table.GetRecordCount();
    if (rows == 0) {
        if (!storedText.isEmpty())
            loadBuiltInRates();
        return;
    }
    const QStringList fieldNames = table.GetFieldNamesText();
    const qsizetype dateColumn = indexOfIgnoringCase(fieldNames, QStringLiteral("DATE"));
    const qsizetype valueColumn = indexOfIgnoringCase(fieldNames, QStringLiteral("VALUE"));
    for (qsizetype row = 0; row < rows; ++row) {
        const QStringList values = table.GetRecordText(row);
        // The loop goes on after clearing, so complete rows further down still fill the map; with
        // a missing column every row ends here.
        if (dateColumn < 0 || valueColumn < 0 || values.size() < fieldNames.size()) {
            m_rates.clear();
            continue;
        }
        const int start = SafeStrToInt(values[dateColumn], 0);
        // Of two rows with the same start, the later one wins.
        m_rates[start] = QString::number(SafeStrToInt(values[valueColumn], 0));
    }
}

QString VatHistory::rateAt(int64_t time) const
{
    // The entry before the first later start applies: with the built-in rates, 900000000 finds
    // 1167609600 and steps back to 891388800, "16".
    auto after = m_rates.upper_bound(time);
    if (after == m_rates.begin())
        return {};
    const auto latest = std::prev(after);
    return latest->first >= 0 ? latest->second : QString();
}

void VatHistory::loadBuiltInRates()
{
    m_rates = {
        {725846400, QStringLiteral("15")},  // 1 January 1993
        {891388800, QStringLiteral("16")},  // 1 April 1998
        {1167609600, QStringLiteral("19")}, // 1 January 2007
    };
}
