#pragma once

#include "db/DBTable.h"

#include <QList>
#include <QString>
#include <QStringList>

class DBAdapter;
class IdSource;
class KxSQL;

// One row of the price-class list: "Nr", "Name" and "Art".
struct PriceClassListRow {
    QString id;
    QString name;
    QString art;
    bool operator==(const PriceClassListRow &) const = default;
};

// What the price-class list does with the database, without widgets: listing, creating,
// renaming and deleting price classes. The errors the user must see go through ShowDiag.
class PriceClassList {
public:
    PriceClassList(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids);

    // Every price class ordered by name.
    QList<PriceClassListRow> loadList();
    // "Standard", then the names of table sg ordered by name.
    QStringList seasonGroupNames();
    // Empty for "" and "Standard" and for a name no group bears.
    QString getSeasonGroupId(const QString &groupName);

    // Stores a new normal price class named so in the group; its id, or 0 when nothing was
    // created (the name is listed already, or no id could be drawn).
    int create(const QString &name, const QString &groupName, const QList<PriceClassListRow> &listed);
    // Gives the listed class the new name, together with every rental object's list entry of it
    // and its detail rows, so whoever finds classes by name still finds it. False when refused.
    bool rename(const PriceClassListRow &row, const QString &newName, const QList<PriceClassListRow> &listed);
    // Whether the name may be given to a class: not empty and not listed; a refusal is shown.
    bool acceptsNewName(const QString &newName, const QList<PriceClassListRow> &listed);
    // Deletes the class and its detail rows, after the question when both settings ask for it.
    // Bookings keep the class's id. True when deleted.
    bool remove(int id, bool askBefore, bool askPriceClass);

private:
    static bool isListed(const QString &name, const QList<PriceClassListRow> &listed);
    void showError(const QString &comment, const QString &text);
    QString field(DBTable table, const QString &key) const;
    bool renameInRentObjects(const QString &id, const QString &oldName, const QString &newName);

    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
    IdSource &m_ids;
};
