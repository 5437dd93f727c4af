#pragma once

#include "support/AgencyGenerator.h"

#include <QtGlobal>
#include <algorithm>

// The chart shows the first 200 rental objects of the generated agency.
constexpr int ShownObjects = 200;

// The agency of the chart benchmarks: 200 objects with four years of stays, about 20,000 bookings.
// BRELVO_BENCH_OBJECTS makes the table hold that many objects instead, their stays alike, while the
// chart still shows the first 200: the load and a drag step against the size of the table.
inline AgencyShape chartAgencyShape()
{
    AgencyShape shape;
    shape.objects = std::max(ShownObjects, qEnvironmentVariableIntValue("BRELVO_BENCH_OBJECTS"));
    return shape;
}
