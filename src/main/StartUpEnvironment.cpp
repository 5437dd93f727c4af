#include "main/StartUpEnvironment.h"

#include "app/AppGlobals.h"
#include "app/MenuRegistry.h"
#include "app/StartupForm.h"
#include "db/DBAdapter.h"
#include "documents/KXOpenOffice.h"
#include "main/ChartPlaceholder.h"
#include "main/EditorFrames.h"
#include "main/MySqlClientLibrary.h"
#include "net/NetControl.h"

#include <QCoreApplication>
#include <QThread>

StartUpEnvironment StartUpEnvironment::standard()
{
    StartUpEnvironment environment;
    environment.globals = &TAppGlobals::getInstance();
    environment.dictionary = &DBAdapter::getInstance();
    environment.arguments = QCoreApplication::arguments();
    environment.showProgress = [](int percent, const QString &text) {
        if (StartupForm)
            StartupForm->setProgress(percent, text);
    };
    environment.mySqlClientPresent = mySqlClientLibraryPresent;
    environment.openOfficeInstallFolder = KXOpenOffice::getInstallPath;
    environment.pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    environment.registry = &MenuRegistry::instance();
    registerEditorFrames(*environment.registry);
    environment.netControl = [](const KxSQL &mainSql) -> NetControl & {
        NetControl::setInstanceConnection(&mainSql);
        return NetControl::getInstance();
    };
    environment.createChart = [](QWidget *parent) {
        auto *chart = new ChartPlaceholder(parent);
        return ChartHandle{chart, chart};
    };
    return environment;
}
