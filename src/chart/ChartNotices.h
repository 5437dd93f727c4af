#pragma once

#include <QString>

// The plain notices under the program's title with which the chart's commands tell what they
// did not do.
namespace ChartNotices {

void tell(const QString &text);
// "Die <kind> wurde inzwischen an einem anderen Arbeitsplatz geändert." for an entry whose row
// another workstation changed since the chart showed it.
void tellChangedElsewhere(const QString &kind);

} // namespace ChartNotices
