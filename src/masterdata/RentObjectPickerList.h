#pragma once

#include "masterdata/TypedSearchCondition.h"

#include <QList>
#include <QStringList>

class DBAdapter;
class KxSQL;

// The query behind the rental-object picker: the search condition, the searched and ordered
// column, the order, and the rows of the grid.
class RentObjectPickerList {
public:
    RentObjectPickerList(KxSQL &sql, const DBAdapter &dictionary);

    // The column of an item of the "In:" list: 0 NAME, 1 SIZE, 2 PERSONS, 3 OWNER_ID, 4 ID.
    QString methodColumn(int methodIndex) const;
    // From the first search on every column of the table is read.
    void search(int methodIndex, const QString &text, SearchMatch match);
    void setDescending(bool descending);

    QString condition();
    // NAME, SIZE, PERSONS, OWNER_ID and ID of every rental object found.
    QList<QStringList> load();

    const QString &whereClause() const { return m_whereClause; }
    const QString &searchField() const { return m_searchField; }
    const QString &fieldList() const { return m_fieldList; }

private:
    QString column(const QString &key) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    QString m_fieldList;
    QString m_whereClause;
    QString m_searchField;
    QString m_sortOrder = QStringLiteral(" ASC");
};
