#pragma once

#include <QStringList>

// The sort groups of rental objects as the chart reads them.
class IChartAppSource {
public:
    virtual ~IChartAppSource() = default;

    virtual int groupCount() const = 0;
    // The groups' names in their order.
    virtual QStringList groupNames() const = 0;
    // Number of rental objects of a group (0 to groupCount() - 1).
    virtual int groupSize(int group) const = 0;
    // The names of a group's rental objects in the group's order.
    virtual QStringList appList(int group) const = 0;
};
