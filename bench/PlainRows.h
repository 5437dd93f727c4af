#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every value of a plain query's rows as text, read by column index as a hand-written program
// reads them: the baseline's share of reading a result.
inline QStringList rowTexts(QSqlQuery &query)
{
    QStringList texts;
    const int columns = query.record().count();
    while (query.next())
        for (int column = 0; column < columns; ++column)
            texts << query.value(column).toString();
    return texts;
}
