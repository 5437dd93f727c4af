#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One visible row: the rental object's NAME.
struct AppartementMap_t {
    QString name;
};

// The rental objects of the visible rows.
class CAppartements {
public:
    // Row i gets the name at appStart + i of the group's names; a position the names do not
    // reach (the database lists fewer objects than the group holds) gives an empty name.
    void fill(int n, int appStart, const QStringList &names);
    void clear() { m_items.clear(); }
    int getCount() const { return static_cast<int>(m_items.size()); }
    // The name of a row; null outside the rows.
    const QString *getItem(int i) const;

private:
    std::vector<AppartementMap_t> m_items;
};
