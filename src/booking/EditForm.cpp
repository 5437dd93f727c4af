/*
 * Sets up a fixed-size entry window centred over the main window, whose two buttons end it with Ok
 * or Cancel.
 */
#include "booking/EditForm.h"

#include "dialogs/WindowPlacement.h"
#include "ui_EditForm.h"

TEditForm::TEditForm(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TEditForm>())
{
    m_ui->setupUi(this);
    // Must follow setupUi, which gives the form the size that is frozen here.
    setFixedSize(size());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    centreOverMainWindow(*this);
}

TEditForm::~TEditForm() = default;

QLineEdit *TEditForm::EDIT() const
{
    return m_ui->EDIT;
}
