#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One rental object as the lists show it.
struct TAppItem {
    QString name;
    QString id;
    QString owner; // "name, first name", the owner's id, or empty
    QString size;
    QString persons;
};

// The rental objects of one group in the group's order; owns their records. Names may repeat.
class TAppSortItems {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    // The record at a position; an index outside the list throws std::out_of_range.
    TAppItem &Object(int index) const;
    void Add(const QString &name, std::unique_ptr<TAppItem> item);
    void Clear();
    const QStringList &Names() const { return m_names; }
    // Position of the first name equal to the given one regardless of case; -1 when none.
    int IndexOfName(const QString &name) const;

private:
    QStringList m_names;
    std::vector<std::unique_ptr<TAppItem>> m_items;
};

// Result of a search by name; group, index and item mean something only when found.
struct TItemInfo {
    bool found = false;
    QString groupName;
    QString itemName;
    int index = -1;
    const TAppItem *item = nullptr;
};

// The user's groups of rental objects in their order; group 0 holds all of them after a load.
// Owns its groups, which own their records: every pointer handed out lives until the next Clear.
class TAppSortGroups {
public:
    int Count() const { return static_cast<int>(m_groups.size()); }
    // Group names may repeat; lookups by name reach the first.
    void AddGroup(const QString &name);
    void Clear();
    // The group at a position; an index outside the list throws std::out_of_range.
    TAppSortItems &Items(int index) const;
    // The first group of that name regardless of case; -1 when none.
    int IndexOf(const QString &name) const;
    // Appends to the first group of that name; a name no group has throws std::out_of_range.
    void AddItem(const QString &groupName, const QString &itemName, std::unique_ptr<TAppItem> item);
    const QStringList &Names() const { return m_names; }
    // The first entry, group by group, whose record name equals the name exactly.
    TItemInfo Find(const QString &name) const;

private:
    QStringList m_names;
    std::vector<std::unique_ptr<TAppSortItems>> m_groups;
};
