#pragma once

#include "app/MenuRegistry.h"
#include "requests/FreeObjectServices.h"

#include <QDate>
#include <optional>

// The days an opener presets: a day of the chart and the next, or a range dragged on it.
struct StayDays {
    QDate arrival;
    QDate departure;
};

// The free-object frame for the dialog host: before the host is shown it receives the person
// types once and, where the opener has one, the preset period; without one it keeps its own
// default, today and six days later.
HostedFrame freeObjectsHostedFrame(const FreeObjectServices &services, const std::optional<StayDays> &preset);
