/*
 * Holds the database steps of the start-up that need the main window: sharing the notice of long
 * work, upgrading the schema and creating missing search indexes. Each takes the window and the
 * start-up environment and passes the work on to the database classes, lending them the window's
 * connection or callbacks.
 */
#include "main/MainFormUpgrade.h"

#include "db/Kxsql.h"
#include "db/SearchIndexFailures.h"
#include "db/SearchIndexes.h"
#include "db/SharedLongWork.h"
#include "main/DatabaseUpgrade.h"
#include "main/IndexStepBeside.h"
#include "main/MainForm.h"
#include "main/UpgradeWaitWindow.h"
#include "net/NetControl.h"
#include "platform/DialogService.h"

// The installed callbacks keep a reference to the main window, so it must outlive their use.
// Without a coordination, empty callbacks are installed.
void shareLongWork(TMainForm &mainForm, const StartUpEnvironment &environment)
{
    if (!environment.netControl) {
        SharedLongWork::install({}, {});
        return;
    }
    // The mark writes the session's row too.
    SharedLongWork::install([&mainForm](bool running) { mainForm.coordinationWritingSession().markLongWork(running); },
                            [&mainForm] { return mainForm.coordination().anotherLongWork(); });
}

// The wait window is created first because the services call into it during run(); it closes on
// return.
bool upgradeDatabase(TMainForm &mainForm, const StartUpEnvironment &environment)
{
    UpgradeWaitWindow wait(&mainForm);
    DatabaseUpgrade::Services services;
    services.sql = &mainForm.SQL();
    services.dictionary = environment.dictionary;
    services.globals = environment.globals;
    services.convertOwnerExpenses = [&mainForm] { return mainForm.recalcOwnerExpenses(); };
    services.showWaitText = [&wait](const QString &text) { wait.showText(text); };
    return DatabaseUpgrade(std::move(services)).run();
}

void createSearchIndexes(TMainForm &mainForm, const StartUpEnvironment &environment)
{
    KxSQL &sql = mainForm.SQL();
    const QList<SearchIndexes::Index> missing = SearchIndexes::missing(sql, *environment.dictionary);
    QList<SearchIndexes::Failure> failures;
    // Large databases take the first branch, which only hands over the list; otherwise the build
    // blocks here under the wait window. With nothing missing, neither runs.
    if (!missing.isEmpty() && IndexStepBeside::suits(sql)) {
        mainForm.buildIndexesBeside(missing);
    } else if (!missing.isEmpty()) {
        UpgradeWaitWindow wait(&mainForm);
        // The other workstations' writes to each table wait for its index meanwhile.
        const SharedLongWork::Running told;
        failures = SearchIndexes::create(sql, missing, [&wait](int number, int count) {
            wait.showText(QStringLiteral("Suchindizes werden in der DB angelegt (%1 von %2), NICHT ABBRECHEN!")
                              .arg(number)
                              .arg(count));
        });
        wait.showText(QString());
        // Before the first read: what the reads of this start may rely on now. Where nothing was
        // built, the catalogue read for the missing indexes told it already.
        SearchIndexes::readWholeAdditions(sql, *environment.dictionary);
    }
    // Runs on each path, even when no index was missing, so the warning can appear without a
    // build.
    failures << SearchIndexes::weighUnweighed(sql);
    if (!failures.isEmpty())
        DialogService::instance().messageBox(MessageKind::Warning,
                                             SearchIndexFailures::message(failures, *environment.dictionary),
                                             buttonBit(MessageButton::Ok));
}
