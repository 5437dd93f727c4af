#pragma once

#include "main/StartUpHarness.h"

#include "documents/DocManager.h"
#include "documents/RecordingOffice.h"
#include "main/MySqlClientLibrary.h"
#include "main/NewDatabase.h"
#include "main/StartUpEnvironment.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A start-up of the program's own window, chart, commands and services through the connection
// entry, with the recording office for the documents.
inline std::unique_ptr<StartUpHarness> programHarness(RecordingOffice &office, const QString &entry)
{
    // The document manager of an earlier window reads through that window's connection.
    DocManager::freeInstance();
    DocManager::setOfficeMaker([&office] { return office.link(); });
    auto harness = std::make_unique<StartUpHarness>();
    harness->programChart = true;
    harness->programServices = true;
    harness->mySqlClientPresent = mySqlClientLibraryPresent();
    registerProgramCommands(harness->registry);
    harness->chooseConnection(entry);
    return harness;
}

// The main window as the program builds it, on a fresh database of each engine: the program's
// own commands, chart and services, reached through a connection entry, with a recording office
// for the documents. The window is shown.
class ProgramWindowOnEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (IsSkipped() || HasFailure())
            return;
        const QString entry = QStringLiteral("Test");
        harness = programHarness(office, entry);
        harness->writeConnectionEntry(entry, *db);
        if (db->engine() != TestDatabase::SQLite) {
            KxSQL sql;
            ASSERT_EQ(sql.setDBConnectionMode(entry), 1);
            ASSERT_TRUE(NewDatabase::createCurrentSchema(sql, DBAdapter::getInstance()));
        }
        harness->start();
        ASSERT_TRUE(harness->showStarted());
        harness->dialogs.clear();
    }

    void TearDown() override
    {
        harness.reset();
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
        EngineTest::TearDown();
    }

    TMainForm &mainForm() const { return *harness->mainForm; }

    RecordingOffice office;
    std::unique_ptr<StartUpHarness> harness;
};
