#pragma once

#include "app/AppGlobals.h"
#include "db/Minidb.h"
#include "documents/DocManager.h"
#include "documents/KXOpenOffice.h"
#include "documents/VarManager.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "support/MainConnectionTest.h"
#include "support/MiniTables.h"

#include <memory>

// A fresh database of one engine with the tables documents are made from, the shared settings on
// it, a fake clock, a store of its own and a document manager on the main connection. The office
// link comes from makeOffice, which the office tests set; without it no office is reached.
class DocumentDatabaseTest : public MainConnectionTest {
protected:
    void SetUp() override
    {
        MainConnectionTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        for (DBTable table : {DBTables::AS, DBTables::AI, DBTables::CU, DBTables::OW, DBTables::OI, DBTables::RO,
                              DBTables::PA, DBTables::SV, DBTables::GL, DBTables::DC})
            createTable(table);
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        setToday(QDate(2006, 12, 23));
        globals.initSQL(*mainSql);
        manager = std::make_unique<DocManager>(*mainSql, globals, vars, [this] { return makeOffice(); });
    }

    void TearDown() override
    {
        manager.reset();
        Clock::setInstance(nullptr);
        DialogService::setInstance(nullptr);
        MainConnectionTest::TearDown();
    }

    void setToday(const QDate &date) { clock.setCivilSeconds(civilSecondsOf(date, QTime(10, 30))); }

    // The variable's values in the group.
    QStringList values(const QString &group, const QString &name) const
    {
        QStringList found;
        vars.forEachVariable(group, [&](const QString &variable, const QStringList &list) {
            if (variable == name)
                found = list;
        });
        return found;
    }
    QStringList names(const QString &group) const
    {
        QStringList found;
        vars.forEachVariable(group, [&](const QString &variable, const QStringList &) { found << variable; });
        return found;
    }

    // Selects the table's rows in id order and adds their variables to the group "T".
    void addRows(DBTable table, DBTable nameTable = -1, const QString &prefix = QString())
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ASSERT_TRUE(
            mainSql->Select(dictionary.getTableName(table), "*", "ORDER BY " + dictionary.getFieldName(table, "ID")));
        manager->addTableVariables(table, nameTable < 0 ? table : nameTable, "T", prefix);
    }

    // Adds the variables of the table's row with that id to the group "T".
    void addRow(DBTable table, int id)
    {
        const DBAdapter &dictionary = DBAdapter::getInstance();
        ASSERT_TRUE(mainSql->Select(dictionary.getTableName(table), "*",
                                    "WHERE " + dictionary.getFieldName(table, "ID") + " = " + QString::number(id)));
        manager->addTableVariables(table, "T");
    }

    void setSetting(const QString &key, const QString &value) { globals.setGlobalValue(key, value); }

    std::function<std::unique_ptr<KXOpenOffice>()> makeOffice = [] { return std::unique_ptr<KXOpenOffice>(); };
    ManualClock clock;
    RecordingDialogService dialogs;
    TAppGlobals globals;
    VarManager vars;
    std::unique_ptr<DocManager> manager;
};
