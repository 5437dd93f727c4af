#pragma once

#include "app/ByteOrder.h"
#include "db/DBTable.h"

#include <QString>
#include <QStringList>
#include <map>

class DBAdapter;

// The placeholders the document bar offers: per group, display name -> variable name, both in
// byte order. The names are those of the document variables the document manager and the report
// form fill, so a template written with them gets filled.
class PlaceholderGroups {
public:
    using Names = std::map<QString, QString, ByteOrderLess>;

    explicit PlaceholderGroups(const DBAdapter &dictionary) : m_dictionary(dictionary) {}

    // Empties the groups, then runs the 26 steps: the table catalogues, then the manual fields.
    void buildFieldGroups();
    void addTableGroup(const QString &group, DBTable table);
    void addTableFields(const QString &group, DBTable fieldTable, DBTable keyTable, const QString &displayPrefix,
                        const QString &namePrefix);
    void addManualGroup(const QString &group, const QString &prefix);

    // The groups in the order of their first step.
    const QStringList &groups() const { return m_groups; }
    // The group's display names in byte order; none for an unknown group.
    QStringList displayNames(const QString &group) const;
    // The variable name shown under the display name; empty when the group does not offer it.
    QString variableName(const QString &group, const QString &displayName) const;

    // What a placeholder shows in the document: its name, or "..." and the last 10 characters of
    // a longer one.
    static QString content(const QString &variableName);

private:
    void addGroup(const QString &group);

    const DBAdapter &m_dictionary;
    QStringList m_groups;
    std::map<QString, Names, ByteOrderLess> m_placeholders;
};
