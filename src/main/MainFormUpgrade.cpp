#include "main/MainFormUpgrade.h"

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
