#include "main/MainFormUpgrade.h"

#include "db/SearchIndexes.h"
#include "main/DatabaseUpgrade.h"
#include "main/MainForm.h"
#include "main/UpgradeWaitWindow.h"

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
    const QList<SearchIndexes::Index> missing = SearchIndexes::missing(mainForm.SQL(), *environment.dictionary);
    if (!missing.isEmpty()) {
        UpgradeWaitWindow wait(&mainForm);
        SearchIndexes::create(mainForm.SQL(), missing, [&wait](int number, int count) {
            wait.showText(QStringLiteral("Suchindizes werden in der DB angelegt (%1 von %2), NICHT ABBRECHEN!")
                              .arg(number)
                              .arg(count));
        });
        wait.showText(QString());
    }
    SearchIndexes::weighUnweighed(mainForm.SQL());
}
