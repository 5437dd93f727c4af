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
    TSaison(const QString &name, int64_t start) : name(name), start(start) {}

    // The calendar year of the start.
    int getYear() const;

    QString name;
    int64_t start = 0;
    int64_t end = 0;
    bool special = false;
    // The row in table sa once stored; -1 for a season made in memory, 0 for one the editor added
    // or copied.
    int id = -1;
};

// The seasons of one season group over all years, in the order they were added; owns them.
// Editors keep pointers to the seasons: a pointer stays valid until its season is removed or the
// list cleared, but sortByStart moves contents between the places, so afterwards a pointer names
// whatever season sits at its place.
class TSaisonList {
public:
    int getCount() const { return static_cast<int>(m_items.size()); }
    // The season at a position below getCount().
    TSaison *getSaison(int index) const { return m_items.at(index).get(); }
    // Appends the season, which the list owns from then on; returns its position.
    int addSaison(std::unique_ptr<TSaison> season);
    void Clear() { m_items.clear(); }
    // False, with nothing changed, for a season not in the list.
    bool removeSaison(const TSaison *season);

    // Ascending by start through an exchange of contents; the objects keep their places, and
    // seasons with equal starts end up in the order this exchange procedure gives.
    void sortByStart();

    // Whether a normal season of the year starts exactly then.
    bool existsStartInYear(int year, int64_t start) const;
    // Whether a season of the year, normal or special, has exactly this name (case counts).
    bool existsNameInYear(const QString &name, int year) const;
    int countInYear(int year) const;
    int countSpecialInYear(int year) const;

    // Appends a copy of the source moved into the year, with id 0, start and end at 00:00:00 of
    // the source's days; not sorted or normalized. An end in a later year than the start keeps
    // that distance. False, with nothing appended, when a day does not exist in its target year
    // (29 February), the name is taken in the year, or, for a normal source, a normal season of
    // the year starts on that day.
    bool copyToYear(const TSaison &source, int year);

    // Sorts, then closes the gaps between the normal seasons of the year: the first starts on
    // 1 January 00:00:00, each ends one second before the season at the next place of the list
    // starts (a special one included), the last ends on 31 December 23:59:59. Special seasons and
    // other years stay as they are.
    void normalizeYear(int year);

private:
    std::vector<std::unique_ptr<TSaison>> m_items;
};
