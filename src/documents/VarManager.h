#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// The process-wide store of document variables: named groups of named lists of texts. A single
// value is a list of one text; a column of a list document holds one text per row, so the i-th
// texts of a group's variables belong to one row. Names are compared byte by byte, so they are
// case-sensitive and sort in ascending byte order. Every operation that names a group or a
// variable creates what is missing; only clearGroup removes variables.
class VarManager {
public:
    static VarManager &getInstance();

    void addValue(const QString &group, const QString &name, const QString &value);
    void clearList(const QString &group, const QString &name);
    void clearGroup(const QString &group);
    // The first value of the variable, or the empty text when its list is empty.
    QString getValue(const QString &group, const QString &name);

    // Visits every variable of the group in ascending byte order of the names, with all its values
    // in the order they were added. Creates nothing; a missing group visits nothing.
    using Visitor = std::function<void(const QString &name, const QStringList &values)>;
    void forEachVariable(const QString &group, const Visitor &visit) const;

private:
    // UTF-8 bytes compare as unsigned bytes, which is the order of the names.
    using Variables = std::map<QByteArray, QStringList>;

    QStringList &variable(const QString &group, const QString &name);

    std::map<QByteArray, Variables> m_groups;
};
