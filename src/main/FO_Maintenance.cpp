#include "main/FO_Maintenance.h"

#include "ui_FO_Maintenance.h"

#include "dialogs/WindowPlacement.h"

TMaintenanceForm *MaintenanceForm = nullptr;

TMaintenanceForm::TMaintenanceForm(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TMaintenanceForm>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("MaintenanceForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    connect(m_ui->Button3, &QPushButton::clicked, this, &TMaintenanceForm::Button3Click);
    centreOverMainWindow(*this);
}

TMaintenanceForm::~TMaintenanceForm() = default;

void TMaintenanceForm::Button3Click()
{
    setModalResult(ModalResult::Ok);
}
