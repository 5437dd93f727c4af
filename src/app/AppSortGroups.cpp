/*
 * Keeps named lists of rental objects in groups, each level holding a name list and a vector of
 * owned objects that grow and empty together, so one index serves both. Lookups by group name give
 * an index, and access by index goes through one bounds check that throws. A group must be added
 * before items can go into it.
 */
#include "app/AppSortGroups.h"

#include "app/TextHelpers.h"

#include <stdexcept>

namespace {

template <typename Owned> Owned &checkedAt(const std::vector<std::unique_ptr<Owned>> &list, int index)
{
    // The -1 of a failed name lookup is refused here too, so a lookup result can be passed on
    // unchecked.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *list[static_cast<size_t>(index)];
}

} // namespace

TAppItem &TAppSortItems::Object(int index) const
{
    return checkedAt(m_items, index);
}

void TAppSortItems::Add(const QString &name, std::unique_ptr<TAppItem> item)
{
    m_names.append(name);
    m_items.push_back(std::move(item));
}

void TAppSortItems::Clear()
{
    m_items.clear();
    m_names.clear();
}

int TAppSortItems::IndexOfName(const QString &name) const
{
    return static_cast<int>(indexOfIgnoringCase(m_names, name));
}

void TAppSortGroups::AddGroup(const QString &name)
{
    m_names.append(name);
    m_groups.push_back(std::make_unique<TAppSortItems>());
}

void TAppSortGroups::Clear()
{
    m_groups.clear();
    m_names.clear();
}

TAppSortItems &TAppSortGroups::Items(int index) const
{
    return checkedAt(m_groups, index);
}

int TAppSortGroups::IndexOf(const QString &name) const
{
    return static_cast<int>(indexOfIgnoringCase(m_names, name));
}

void TAppSortGroups::AddItem(const QString &groupName, const QString &itemName, std::unique_ptr<TAppItem> item)
{
    // For an unknown group IndexOf gives -1 and Items throws before anything is added.
    Items(IndexOf(groupName)).Add(itemName, std::move(item));
}

TItemInfo TAppSortGroups::Find(const QString &name) const
{
    for (int group = 0; group < Count(); ++group) {
        const TAppSortItems &items = Items(group);
        for (int index = 0; index < items.Count(); ++index) {
            const TAppItem &item = items.Object(index);
            // Compares the record's own name with case, not the list's name that IndexOfName
            // searches.
            if (item.name == name)
                return TItemInfo{true, m_names[group], name, index, &item};
        }
    }
    return {};
}
