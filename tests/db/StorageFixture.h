#pragma once

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "platform/DialogService.h"
#include "support/KxsqlEngineTest.h"

#include <QMap>

// Counters as the coordination layer keeps them, or, once failing, none at all.
class FakeIdSource : public IdSource {
public:
    int getNextId(const QString &name) override
    {
        asked << name;
        return failing ? -1 : ++counters[name.toUpper()];
    }

    QMap<QString, int> counters;
    QStringList asked;
    bool failing = false;
};

// A fresh schema on every engine, a dictionary drawing ids from a fake source, and the messages
// the user would see recorded.
class StorageTest : public KxsqlEngineTest {
protected:
    void SetUp() override
    {
        KxsqlEngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        dictionary.createTables(sql.get(), {}, sql->dialect());
        ASSERT_TRUE(errors.tags().isEmpty()) << errors.told();
        dictionary.setIdSource(&ids);
        DialogService::setInstance(&dialogs);
    }

    void TearDown() override
    {
        DialogService::setInstance(nullptr);
        KxsqlEngineTest::TearDown();
    }

    qlonglong count(const QString &statement)
    {
        if (!sql->Query(statement) || sql->getDataSet().isEmpty())
            return -1;
        return sql->getDataSet().field(0).asLargeInt();
    }

    // The values of one column, row by row in the order of the statement.
    QStringList column(const QString &statement)
    {
        QStringList values;
        if (!sql->Query(statement))
            return {QStringLiteral("<failed>")};
        KxDataSet &rows = sql->getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            values << (rows.field(0).isNull() ? QStringLiteral("NULL") : rows.field(0).asString());
        return values;
    }

    QStringList messages() const { return dialogs.texts(); }

    DBAdapter dictionary;
    FakeIdSource ids;
    RecordingDialogService dialogs;
};
