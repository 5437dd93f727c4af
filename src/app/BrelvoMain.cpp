#include "app/AppConstants.h"
#include "dialogs/KxDialogService.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(AppConstants::ApplicationTitle);
    KxDialogService programDialogs;
    DialogService::setInstance(&programDialogs);

    QMainWindow mainWindow;
    mainWindow.setObjectName(QStringLiteral("MainForm"));
    mainWindow.setWindowTitle(AppConstants::ProductTitle);
    mainWindow.resize(1024, 700);
    mainWindow.show();
    return application.exec();
}
