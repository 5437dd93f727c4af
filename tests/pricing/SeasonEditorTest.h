#pragma once

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "db/Kxsql.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "support/KxsqlTestConnection.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <memory>

// Counters as the coordination layer keeps them, or, once failing, none at all.
class CountingIdSource : public IdSource {
public:
    int getNextId(const QString &name) override { return failing ? -1 : ++counters[name.toUpper()]; }

    QMap<QString, int> counters;
    bool failing = false;
};

// A fresh schema on one engine, the main connection on it, a workstation's coordination on a
// connection of its own, civil "today" in June 2025, and recorders in place of the dialogs.
class SeasonEditorTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Another workstation's coordination on the same database.
    std::unique_ptr<NetControl> workstation(const QString &sessionId);
    void insertRow(DBTable table, const QStringList &keys, const QStringList &values);
    // A season row of the standard group; the start and end are civil seconds.
    void storeSeason(int id, const QString &name, int64_t start, int64_t end, bool special);
    // The first column of every row of the statement, as texts.
    QStringList column(const QString &statement);
    QStringList messageTexts() const;

    std::unique_ptr<KxsqlTestConnection> connection;
    std::unique_ptr<KxSQL> sql;
    ErrorRecorder errors;
    DBAdapter dictionary;
    CountingIdSource ids;
    ManualClock clock;
    std::unique_ptr<NetControl> net;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
};

// Civil seconds of a date and time.
int64_t civil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
