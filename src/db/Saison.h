#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// One season of a season group. Start and end are civil seconds (the local calendar time counted
// as if it were UTC).
class TSaison {
public:
    TSaison() = default;

    // The calendar year of the start.
    int getYear() const;

    QString name;
    int64_t start = 0;
    int64_t end = 0;
    bool special = false;
    int id = -1; // the row in table sa once stored; -1 or 0 for a season not stored yet
};

// The seasons of one season group over all years, in the order they were added; owns them.
class TSaisonList {
public:
    int getCount() const { return static_cast<int>(m_items.size()); }
    // The season at a position below getCount().
    TSaison *getSaison(int index) const { return m_items.at(index).get(); }
    // Appends the season, which the list owns from then on; returns its position.
    int addSaison(std::unique_ptr<TSaison> season);
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TSaison>> m_items;
};
