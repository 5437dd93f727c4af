/*
 * Keeps texts in a two-level map, where reads and writes share one creating lookup and only the
 * const visit searches without adding.
 */
#include "documents/VarManager.h"

VarManager &VarManager::getInstance()
{
    static VarManager store;
    return store;
}

QStringList &VarManager::variable(const QString &group, const QString &name)
{
    // Map nodes stay put, so the returned reference survives later insertions, until clearGroup
    // drops the entry.
    return m_groups[group.toUtf8()][name.toUtf8()];
}

void VarManager::addValue(const QString &group, const QString &name, const QString &value)
{
    variable(group, name).append(value);
}

void VarManager::clearList(const QString &group, const QString &name)
{
    variable(group, name).clear();
}

void VarManager::clearGroup(const QString &group)
{
    // Empties the group but leaves its key, so a later visit finds a group without variables.
    m_groups[group.toUtf8()].clear();
}

QString VarManager::getValue(const QString &group, const QString &name)
{
    const QStringList &values = variable(group, name);
    return values.isEmpty() ? QString() : values.constFirst();
}

void VarManager::forEachVariable(const QString &group, const Visitor &visit) const
{
    const auto found = m_groups.find(group.toUtf8());
    if (found == m_groups.end())
        return;
    for (const auto &[name, values] : found->second)
        visit(QString::fromUtf8(name), values);
}
