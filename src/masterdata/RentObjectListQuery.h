#pragma once

#include <QList>
#include <QStringList>

#include "db/DBTable.h"

class DBAdapter;
class KxSQL;

// The statements behind the rental-object list: every rental object with its owner's name, and
// the deletion of a rental object to which no booking refers.
class RentObjectListQuery {
public:
    RentObjectListQuery(KxSQL &sql, const DBAdapter &dictionary);

    // The qualified columns of an item of "In:" and of "Sortieren nach:": 2 SIZE, 3 PERSONS,
    // 4 the owner (searched by his name, ordered by his id), 5 ID, the others NAME.
    QString searchColumn(int item) const;
    QString orderColumn(int item) const;
    QString defaultOrderField() const { return orderColumn(1); }
    // What follows the table name: the owner joined, the search and the order. Every search
    // condition ends in a quote or a parenthesis, so nothing stands before "ORDER BY ".
    QString tail(const QString &whereClause, const QString &orderField, const QString &sortDirection) const;
    // Runs the statement; each row as the grid's five cells.
    QList<QStringList> load(const QString &tail);
    QStringList titles() const;

    // Deletes the rental object only while no row of the bookings refers to it, in one statement,
    // so that a booking made meanwhile on another workstation keeps its object. True when deleted,
    // also by another workstation meanwhile (told so).
    bool deleteRentObject(int rentObjectId);

private:
    QString qualified(DBTable table, const QString &key) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    QString m_fieldList;
};
