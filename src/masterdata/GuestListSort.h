#pragma once

#include <QString>
#include <QStringList>
#include <map>

// The sort column and the directions of the guest search's result list. Columns 0 to 3 start
// unsorted and sort ascending at their first click; a column that was never entered sorts
// descending at its first click.
class GuestListSort {
public:
    enum Direction { Unsorted = -1, Ascending = 0, Descending = 1 };

    GuestListSort();

    int sortColumn() const { return m_sortColumn; }
    // Makes the column the sort column and sets or flips its direction.
    void columnClicked(int column);
    // Less than, equal to or greater than 0 as the first row (its column texts, the name first)
    // sorts before, with or after the second. With zipAsNumber the columns "Plz" and "KdNr." compare
    // as whole numbers where both are.
    int compare(const QStringList &first, const QStringList &second, bool zipAsNumber);

private:
    int &direction(int column);

    int m_sortColumn = 0;
    std::map<int, int> m_sortOrder;
};

// Texts compared with only a to z folded onto A to Z.
int compareText(const QString &first, const QString &second);
