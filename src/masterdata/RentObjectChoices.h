#pragma once

#include <QString>
#include <QStringList>

class DBAdapter;
class KxSQL;

// The owner, company and tourist-tax group choices of the rental-object editor and its dates.
// Ids and names reach SQL quoted and escaped by the connection.
namespace RentObjectChoices {

// NAME + ", " + FIRSTNAME + " [" + ID + "]"
QString ownerEntry(const QString &name, const QString &firstName, const QString &id);
// The owner's entry for a stored OWNER_ID, or the id text itself when no owner has it.
QString loadOwner(KxSQL &sql, const DBAdapter &dictionary, const QString &ownerId);
// " " and one entry per owner.
QStringList ownerEntries(KxSQL &sql, const DBAdapter &dictionary);
// The id after the last "[" (an owner's name may hold one); "-1" for the blank entry.
QString storeOwner(const QString &chosen);

// The chosen company's number; only the empty entry stores empty: company ids are "1", "2", ...
QString storeCompany(const QString &chosen);

QString loadCureGroup(KxSQL &sql, const DBAdapter &dictionary, const QString &groupId);
// " " and every group name.
QStringList cureGroupNames(KxSQL &sql, const DBAdapter &dictionary);
// No choice keeps the id; " " (no such group) clears it; a group name gives its id.
QString storeCureGroup(KxSQL &sql, const DBAdapter &dictionary, const QString &chosen, const QString &currentId);

struct Dates {
    QString assignment;
    QString lastChanged;
};
// Today at 00:00 in civil seconds: both dates for a new object, else only the last change.
Dates stampDates(const Dates &stored, int64_t civilNow);
// The stored seconds as a date text in the workstation's short date format; empty or unreadable
// gives the empty text.
QString dateText(const QString &seconds);

} // namespace RentObjectChoices
