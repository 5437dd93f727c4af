#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every value of a plain query's rows as text: the baseline's share of reading a result, as the
// program's data set reads it.
inline QStringList rowTexts(QSqlQuery &query)
{
    QStringList texts;
    while (query.next())
        for (int column = 0; column < query.record().count(); ++column)
            texts << query.value(column).toString();
    return texts;
}
