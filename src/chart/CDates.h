#pragma once

#include <cstdint>
#include <vector>

// The dates of the visible columns as civil seconds: the first visible day and one day more per
// column, the time of day kept.
class CDates {
public:
    void fill(int n, int64_t first);
    void clear() { m_items.clear(); }
    int getCount() const { return static_cast<int>(m_items.size()); }
    // The date of a column; null outside the columns.
    const int64_t *getItem(int i) const;

private:
    std::vector<int64_t> m_items;
};
