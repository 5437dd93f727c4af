#include "main/StartUpEnvironment.h"

#include "app/StartupForm.h"
#include "documents/KXOpenOffice.h"
#include "main/MySqlClientLibrary.h"

#include <QCoreApplication>
#include <QThread>

StartUpEnvironment StartUpEnvironment::standard()
{
    StartUpEnvironment environment;
    environment.arguments = QCoreApplication::arguments();
    environment.showProgress = [](int percent, const QString &text) {
        if (StartupForm)
            StartupForm->setProgress(percent, text);
    };
    environment.mySqlClientPresent = mySqlClientLibraryPresent;
    environment.openOfficeInstallFolder = KXOpenOffice::getInstallPath;
    environment.pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    return environment;
}
