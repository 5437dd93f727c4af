#pragma once

#include "db/DBAdapter.h"
#include "db/IdSource.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/FormatSettings.h"
#include "platform/ModalRunner.h"
#include "support/MainConnectionTest.h"
#include "support/ProgramFolder.h"

#include <QMap>
#include <QObject>
#include <memory>

// Counters as the coordination layer keeps them, or, once failing, none at all.
class ServiceIdSource : public IdSource {
public:
    int getNextId(const QString &name) override { return failing ? -1 : ++counters[name.toUpper()]; }

    QMap<QString, int> counters;
    bool failing = false;
};

// A fresh schema on one engine with the main connection on it, a program folder of its own, the
// German number format, civil "today" 12 June 2025, and recorders in place of the dialogs.
class ServiceCatalogueTest : public MainConnectionTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A catalogue row; price and rate as stored texts.
    void storeService(int id, const QString &group, const QString &name, const QString &unit, const QString &costs,
                      const QString &tax, bool automatic = false);
    // The first column of every row of the statement, as texts.
    QStringList column(const QString &statement);
    QStringList messageTexts() const;

    DBAdapter dictionary;
    ServiceIdSource ids;
    ManualClock clock;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    std::unique_ptr<ScopedProgramFolder> folder;
};

template <typename T> T *control(const QObject &owner, const char *name)
{
    T *found = owner.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return found;
}
