#pragma once

#include "db/IdSource.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"

#include <QMap>
#include <QObject>
#include <gtest/gtest.h>

// Counters as the coordination layer keeps them; from the given draw on (counted from 1) none.
class FailingIdSource : public IdSource {
public:
    int getNextId(const QString &name) override
    {
        ++draws;
        if (failFromDraw > 0 && draws >= failFromDraw)
            return -1;
        return ++counters[name.toUpper()];
    }

    QMap<QString, int> counters;
    int draws = 0;
    int failFromDraw = 0; // 0: never
};

// A fresh database of one engine with the equipment and template tables, the main connection on
// it, counters starting at 100, and recorders in place of the dialogs.
class CataloguesTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        createTable(DBTables::EN);
        createTable(DBTables::DC);
        ids.counters[QStringLiteral("EN")] = 100;
        ids.counters[QStringLiteral("DC")] = 100;
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
    }

    void TearDown() override
    {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    // The columns of every row of the table ordered by ID; a NULL reads as "<null>".
    QList<QStringList> rows(DBTable table, const QStringList &keys)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        QList<QStringList> result;
        EXPECT_TRUE(
            mainSql->Select(dictionary.getTableName(table), QStringLiteral("*"),
                            QStringLiteral("ORDER BY ") + dictionary.getFieldName(table, QStringLiteral("ID"))));
        if (!mainSql->isDataAvailable())
            return result;
        KxDataSet &data = mainSql->getDataSet();
        for (data.first(); !data.eof(); data.next()) {
            QStringList row;
            for (const QString &key : keys) {
                const KxField field = data.fieldByName(dictionary.getFieldName(table, key));
                row << (field.isNull() ? QStringLiteral("<null>") : field.asString());
            }
            result << row;
        }
        return result;
    }

    QStringList messageTexts() const { return dialogs.texts(); }

    FailingIdSource ids;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
};

template <typename T> T *control(QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}
