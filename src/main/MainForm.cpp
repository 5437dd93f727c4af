#include "main/MainForm.h"

#include "app/AppConstants.h"
#include "app/StartupForm.h"

TMainForm *MainForm = nullptr;

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    resize(1024, 700);
    m_startUpOk = startUp();
}

TMainForm::~TMainForm()
{
    MainForm = nullptr;
}

int TMainForm::startUp()
{
    m_startUpOk = 1;
    reportProgress(1, QStringLiteral("Brelvo Vurizizara wird gestartet..."));
    reportProgress(10, QStringLiteral("Setze SQL Instanz..."));
    setWindowTitle(AppConstants::ProductTitle);
    reportProgress(95, QStringLiteral("Brelvo Vurizizara Hauptformular wird geöffnet..."));
    return m_startUpOk;
}

void TMainForm::reportProgress(int percent, const QString &text)
{
    if (StartupForm)
        StartupForm->setProgress(percent, text);
}
