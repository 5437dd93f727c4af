#pragma once

#include <QList>
#include <QString>
#include <optional>

class KxSQL;
class VatHistory;

// The days from 01.01.2007 on for which the agency's VAT table gives 19 %: the days the start's
// check of wrong rates and the correction after it are about. A booking of another period at
// another rate (the 16 % of the second half of 2020, say) is right as it is, and neither listed
// nor moved to 19 %. Where the agency keeps no VAT table, every day from 01.01.2007 on counts.
namespace NineteenPercentDays {

// Such days in a row: the first, and the first day after them, if a later rate ends them.
struct Period {
    qint64 from;
    std::optional<qint64> until;
};

// The periods in order of their days; none where no day from 01.01.2007 on is at 19 %.
QList<Period> periods(const VatHistory &rates);
// The same for the agency's VAT table in the database.
QList<Period> periods(KxSQL &sql);

// The condition, over the column of the bookings' arrival, that holds for an arrival on such a
// day; empty where that is every day from 01.01.2007 on. The column is read as a value, so that
// the condition never leads an engine to the index of arrivals.
QString condition(const VatHistory &rates, const QString &arrivalColumn);
// The same for the agency's VAT table in the database.
QString condition(KxSQL &sql, const QString &arrivalColumn);

} // namespace NineteenPercentDays
