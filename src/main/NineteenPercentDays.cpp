#include "main/NineteenPercentDays.h"

#include "app/Conversions.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "app/VatHistory.h"
#include "main/VatCorrection2007.h"

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr qint64 Open = std::numeric_limits<qint64>::max();

struct Days {
    qint64 from;
    qint64 until; // the first day after, or Open
};

// The periods from 01.01.2007 on whose rate is 19, each from its first day to the next rate's.
std::vector<Days> atNineteen(const std::map<int64_t, QString> &rates)
{
    std::vector<Days> periods;
    for (auto rate = rates.begin(); rate != rates.end(); ++rate) {
        const auto next = std::next(rate);
        const qint64 until = next == rates.end() ? Open : next->first;
        if (SafeStrToFloat(rate->second, 0) != 19 || until <= VatCorrection2007::FirstDay)
            continue;
        periods.push_back({std::max<qint64>(rate->first, VatCorrection2007::FirstDay), until});
    }
    return periods;
}

} // namespace

namespace NineteenPercentDays {

QString condition(const VatHistory &rates, const QString &arrivalColumn)
{
    if (rates.rates().empty())
        return QString();
    const std::vector<Days> periods = atNineteen(rates.rates());
    if (periods.size() == 1 && periods.front().from == VatCorrection2007::FirstDay && periods.front().until == Open)
        return QString();
    if (periods.empty())
        return QStringLiteral("1 = 0");
    const QString arrival = arrivalColumn + QStringLiteral(" + 0");
    QStringList alternatives;
    for (const Days &days : periods) {
        QString alternative = QStringLiteral("%1 >= %2").arg(arrival).arg(days.from);
        if (days.until != Open)
            alternative += QStringLiteral(" AND %1 < %2").arg(arrival).arg(days.until);
        alternatives << alternative;
    }
    return u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
}

QString condition(KxSQL &sql, const QString &arrivalColumn)
{
    VatHistory rates;
    rates.load(GlTable::read(sql, GlKeys::GlobalTax).value_or(QString()));
    return condition(rates, arrivalColumn);
}

} // namespace NineteenPercentDays
