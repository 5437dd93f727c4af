#include "app/AppConstants.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(AppConstants::ApplicationTitle);

    QMainWindow mainWindow;
    mainWindow.setObjectName(QStringLiteral("MainForm"));
    mainWindow.setWindowTitle(AppConstants::ProductTitle);
    mainWindow.resize(1024, 700);
    mainWindow.show();
    return application.exec();
}
