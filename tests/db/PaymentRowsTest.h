#pragma once

#include "support/KxsqlEngineTest.h"

// A table of payments that the component writes, read back as another workstation reads what is
// committed.
class PaymentRowsTest : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable("CREATE TABLE pa (ID INTEGER NOT NULL PRIMARY KEY, AMOUNT VARCHAR(20))");
    }

    bool insert(int id)
    {
        return sql->Insert("pa", QStringList{"N:ID", "AMOUNT"}, QStringList{QString::number(id), "1,00"}, "");
    }

    // "id=amount" of every committed row, in the order of ids.
    QStringList committedRows()
    {
        const std::unique_ptr<KxSQL> reader = connection->connect();
        if (!reader || !reader->Query("SELECT ID, AMOUNT FROM pa ORDER BY ID"))
            return {"unreadable"};
        QStringList rows;
        KxDataSet &data = reader->getDataSet();
        for (data.first(); !data.eof(); data.next())
            rows << data.field(0).asString() + u'=' + data.field(1).asString();
        return rows;
    }

    // The ids of the committed rows.
    QStringList committedIds()
    {
        QStringList ids;
        for (const QString &row : committedRows())
            ids << row.section(u'=', 0, 0);
        return ids;
    }
};
