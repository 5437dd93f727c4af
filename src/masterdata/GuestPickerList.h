#pragma once

#include "masterdata/TypedSearchCondition.h"

#include <QList>
#include <QStringList>

class DBAdapter;
class KxSQL;
class TAppGlobals;

// One row of the guest picker: the seven cells of its grid.
using GuestPickerRow = QStringList;

// The query behind the guest picker: the search condition, the searched and ordered column and
// the order, the rows as the grid shows them, and the assignment of a guest to a booking.
class GuestPickerList {
public:
    GuestPickerList(KxSQL &sql, const DBAdapter &dictionary);

    // The column of an item of the "In:" list: 2 FIRSTNAME … 6 ID, the others NAME.
    QString methodColumn(int methodIndex) const;
    // Searches the column of the item for the text.
    void search(int methodIndex, const QString &text, SearchMatch match);
    // Back to every guest, as after creating one.
    void clearSearch() { m_whereClause.clear(); }
    void setDescending(bool descending);

    // The condition after the table name: search, fellow travellers, order.
    QString condition(bool showFellowTravellers);
    // Runs the query; the rows with " M " or " G " first and street and number joined.
    QList<GuestPickerRow> load(bool showFellowTravellers);

    enum class Assignment {
        Assigned,
        // Nothing written: no booking (-1 or 0), no whole customer number, or a failed statement.
        Refused,
        // The booking's row was deleted at another workstation, as the user was told.
        BookingGone,
    };
    // Writes the guest of that customer number, its snapshot and its fellow travellers into the
    // booking. `passengers` keeps its text when the guest has no row.
    Assignment assignGuestToBooking(int bookingId, const QString &guestNumber, QString &passengers,
                                    TAppGlobals &globals);

    const QString &whereClause() const { return m_whereClause; }
    const QString &searchField() const { return m_searchField; }
    const QString &sortOrder() const { return m_sortOrder; }

private:
    QString column(const QString &key) const;

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    QString m_fieldList;
    QString m_whereClause;
    QString m_sortOrder = QStringLiteral(" ASC");
    QString m_searchField;
};
