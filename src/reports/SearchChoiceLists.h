#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DBAdapter;
class KxSQL;

// An entry of the owner list: "name, first name [id]" with the owner's number.
struct OwnerEntry {
    QString text;
    int id = 0;
};

// Every owner in result order.
QList<OwnerEntry> ownerEntries(KxSQL &sql, const DBAdapter &dictionary);
