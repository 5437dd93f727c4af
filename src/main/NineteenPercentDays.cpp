/*
 * Turns the agency's VAT table into the periods at 19 % from the first day of the correction on,
 * and these into an SQL condition on the arrival. The overloads with a connection load the table
 * and pass it to those that work on rates alone.
 */
#include "main/NineteenPercentDays.h"

#include "app/Conversions.h"
#include "app/GlKeys.h"
#include "app/GlTable.h"
#include "app/VatHistory.h"
#include "main/VatCorrection2007.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace {

VatHistory agencyRates(KxSQL &sql)
{
    VatHistory rates;
    rates.load(GlTable::read(sql, GlKeys::GlobalTax).value_or(QString()));
    return rates;
}

} // namespace

namespace NineteenPercentDays {

QList<Period> periods(const VatHistory &rates)
{
    if (rates.rates().empty())
        return {Period{VatCorrection2007::FirstDay, std::nullopt}};
    QList<Period> periods;
    for (auto rate = rates.rates().begin(); rate != rates.rates().end(); ++rate) {
        // A rate holds until the next entry begins, which relies on the entries being in order of
        // their days; the last one has no end.
        const auto next = std::next(rate);
        const std::optional<qint64> until =
            next == rates.rates().end() ? std::nullopt : std::optional<qint64>(next->first);
        if (SafeStrToFloat(rate->second, 0) != 19 || (until && *until <= VatCorrection2007::FirstDay))
            continue;
        // A rate that began earlier is cut to the first day. With 19 %, then 16 %, then 19 %
        // again, two periods result, the second one open.
        periods << Period{std::max<qint64>(rate->first, VatCorrection2007::FirstDay), until};
    }
    return periods;
}

QList<Period> periods(KxSQL &sql)
{
    return periods(agencyRates(sql));
}

QString condition(const VatHistory &rates, const QString &arrivalColumn)
{
    const QList<Period> nineteen = periods(rates);
    if (nineteen.size() == 1 && nineteen.front().from == VatCorrection2007::FirstDay && !nineteen.front().until)
        return QString();
    // No period must match no booking, whereas an empty condition would mean no restriction.
    if (nineteen.empty())
        return QStringLiteral("1 = 0");
    const QString arrival = arrivalColumn + QStringLiteral(" + 0");
    QStringList alternatives;
    for (const Period &days : nineteen) {
        QString alternative = QStringLiteral("%1 >= %2").arg(arrival).arg(days.from);
        if (days.until)
            alternative += QStringLiteral(" AND %1 < %2").arg(arrival).arg(*days.until);
        alternatives << alternative;
    }
    // AND binds tighter than OR, so the outer brackets suffice to keep the alternatives together
    // beside other conditions.
    return u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
}

QString condition(KxSQL &sql, const QString &arrivalColumn)
{
    return condition(agencyRates(sql), arrivalColumn);
}

} // namespace NineteenPercentDays
