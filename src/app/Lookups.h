#pragma once

#include <QString>
#include <QStringList>

class KxSQL;

// Small reads of master data that many windows need. Names, unique ids and document types
// reach SQL escaped; a failed select gives what a missing row gives.
namespace Lookups {

int getRentObjectCount(KxSQL &sql);
int getOwnerCount(KxSQL &sql);
int getCustomerCount(KxSQL &sql);

// Whether no other rental object than the one with the id (-1: a new one) has the name.
bool isRentObjectNameUnique(KxSQL &sql, const QString &name, int id);
// The NAME of every rental object the clauses select (WHERE, GROUP BY, ORDER BY; empty for all).
QStringList getRentObjectNames(KxSQL &sql, const QString &clauses);
// The names used by more than one rental object, joined by "\r\n".
QString getDuplicateRentObjectNames(KxSQL &sql);

struct RentObjectName {
    QString name;
    int id = -1; // -1 when no rental object has the id asked for
};
RentObjectName getRentObjectNameById(KxSQL &sql, int id);

// The guest with the unique id (the last one, should there be several); the outputs keep what
// the caller passed when there is none. An ID that is no integer reads as 0.
void getCustomerByUniqueId(KxSQL &sql, const QString &uniqueId, QString &firstName, int &id, QString &name);

// The global document template of a type: its path with "\" separators (empty without one), and
// its number of copies (0 without one or when unreadable).
QString getDocumentPath(KxSQL &sql, const QString &type);
int getDocumentCopies(KxSQL &sql, const QString &type);

} // namespace Lookups
