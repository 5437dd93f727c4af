#pragma once

#include "db/KxDataSet.h"
#include "db/SqliteRowTexts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>

#include <utility>

// The two sides the tests of the program's own row readers compare: what Qt's driver gives for a
// statement, and what the program reads of a reader's rows.
namespace ReaderRows {

// The names and values the driver gives, row by row.
inline std::pair<QStringList, QVariantList> ofDriver(const QSqlDatabase &connection, const QString &statement)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    QStringList names;
    for (int i = 0; i < query.record().count(); ++i)
        names << query.record().fieldName(i);
    QVariantList values;
    while (query.next()) {
        for (int i = 0; i < names.size(); ++i)
            values << query.value(i);
    }
    return {names, values};
}

// The names and values of what a reader read, each value read as the program reads it.
inline std::pair<QStringList, QVariantList> asTheProgramReads(QStringList names, QVariantList values,
                                                               SqliteRowTexts texts)
{
    KxDataSet rows;
    rows.open(std::move(names), std::move(values), std::move(texts));
    QVariantList read;
    for (rows.first(); !rows.eof(); rows.next()) {
        for (int column = 0; column < rows.fieldCount(); ++column)
            read << rows.value(column);
    }
    return {rows.fieldNames(), read};
}

} // namespace ReaderRows
