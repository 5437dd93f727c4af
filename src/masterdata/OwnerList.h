#pragma once

#include "masterdata/TypedSearchCondition.h"

#include <QList>
#include <QStringList>
#include <stdexcept>

class DBAdapter;
class KxSQL;

// The strict conversion of a text to a whole number, as the owners list's document command reads
// the owner number: it raises "'<text>' ist kein gültiger Integerwert" for anything else.
class IntegerConversionError : public std::runtime_error {
public:
    explicit IntegerConversionError(const QString &text);
};
int strictStrToInt(const QString &text);

// Why an owner may not be deleted, or that he was.
enum class OwnerDeletion { Deleted, HasBookings, HasRentObjects, Failed };

// The query behind the owners list: search condition, order column and order, the rows of the
// grid, and the deletion of an owner to whom nothing refers.
class OwnerList {
public:
    OwnerList(KxSQL &sql, const DBAdapter &dictionary);

    // The column of an item of the "In:" and "Sortieren nach:" lists: 2 FIRSTNAME, 3 ZIP_CODE,
    // 4 CITY, 5 ID, the others NAME.
    QString itemColumn(int index) const;
    void search(int methodIndex, const QString &text, SearchMatch match);
    void setOrder(int orderIndex) { m_orderField = itemColumn(orderIndex); }
    void setDescending(bool descending);

    QString condition();
    // NAME, FIRSTNAME, ZIP_CODE, CITY and ID of every owner found.
    QList<QStringList> load();

    // Counts the owner's bookings (any type) and rental objects and deletes him when there are
    // none. `asked` chooses the spelling of the booking count as the question before does. An
    // owner deleted elsewhere meanwhile is told so and answers Deleted: he is gone from the list.
    OwnerDeletion deleteOwner(int ownerId, bool asked);

    const QString &whereClause() const { return m_whereClause; }
    const QString &orderField() const { return m_orderField; }

private:
    QString column(const QString &key) const;
    int count(int table, const QString &countField, const QString &ownerColumn, int ownerId);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    QString m_fieldList;
    QString m_whereClause;
    QString m_sortOrder = QStringLiteral(" ASC");
    QString m_orderField;
};
