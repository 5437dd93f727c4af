#pragma once

#include <QList>
#include <QStringList>

class DBAdapter;
class KxSQL;

// The statements behind the guest list: the rows as the grid shows them, a guest's status, and
// the deletion of a guest to whom no booking refers.
class GuestListQuery {
public:
    GuestListQuery(KxSQL &sql, const DBAdapter &dictionary);

    // The unqualified column of an item of "In:" and "Sortieren nach:": 2 FIRSTNAME, 3 ZIP_CODE,
    // 4 CITY, 5 STREET, 6 ID, the others NAME.
    QString itemColumn(int item) const;
    // The first load's order column, qualified.
    QString defaultOrderField() const;
    // What follows the table name: the search, the fellow travellers hidden unless shown, and the
    // order (the direction comes with its own leading blank).
    QString tail(const QString &whereClause, bool showFellowTravellers, const QString &orderField,
                 const QString &sortDirection) const;
    // Runs the statement; each row as the grid's seven cells.
    QList<QStringList> load(const QString &tail);
    QStringList titles() const;

    // Deletes the guest only while no row of the bookings refers to him, in one statement, so that
    // a booking made meanwhile on another workstation keeps its guest. True when he is gone: deleted
    // here, or at another workstation, which is told under the one row rule.
    bool deleteGuest(int guestId);

    QString status(int guestId);
    // Under the one row rule: a guest deleted elsewhere is told so, and nothing is stored.
    bool setStatus(int guestId, const QString &status);

private:
    QString column(const QString &key) const;
    QString idCondition(int guestId) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    QString m_fieldList;
};
