#pragma once

#include <QList>
#include <QStringList>

class KxSQL;

// The texts of the named columns of every row of the connection's current result, in result
// order; an empty column gives an empty text.
QList<QStringList> searchListRows(KxSQL &sql, const QStringList &columns);
