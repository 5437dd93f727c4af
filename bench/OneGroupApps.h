#pragma once

#include "chart/IChartAppSource.h"

#include <QStringList>
#include <utility>

// The chart's rental objects as one main group of the given names.
class OneGroupApps : public IChartAppSource {
public:
    explicit OneGroupApps(QStringList names) : m_names(std::move(names)) {}
    int groupCount() const override { return 1; }
    QStringList groupNames() const override { return {QStringLiteral("<MAIN-GROUP>")}; }
    int groupSize(int) const override { return static_cast<int>(m_names.size()); }
    QStringList appList(int) const override { return m_names; }

private:
    QStringList m_names;
};
