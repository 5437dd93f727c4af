/*
 * Sets up a fixed-size, always-on-top window whose controls are handed out for the caller to fill
 * and advance. The constructor enlists it among the work windows, blanks the header texts and ties
 * the button to the Ok result. Showing it without modality also paints it at once.
 */
#include "app/ProgressForm.h"

#include "ui_ProgressForm.h"

#include "dialogs/WindowPlacement.h"
#include "platform/WorkWindows.h"
#include "widgets/VclColor.h"
#include "widgets/WorkWindowPainting.h"

TProgressForm::TProgressForm(QWidget *parent) : ModalDialog(parent), m_ui(std::make_unique<Ui::TProgressForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
    WorkWindows::enlist(*this);
    m_ui->Header->setCaptions({QString()});
    m_ui->Header->setComments({QString()});
    setBackgroundColor(*m_ui->Panel1, WindowColor::DarkBar);
    setButtonModalResult(m_ui->btnOk, ModalResult::Ok);
    setCancelButton(m_ui->btnOk);
    centreOverMainWindow(*this);
}

TProgressForm::~TProgressForm() = default;

void TProgressForm::setVisible(bool visible)
{
    // The base class shows the window first; the painting helper works on a window already shown.
    ModalDialog::setVisible(visible);
    if (visible && !isModal())
        paintShownWorkWindow(*this);
}

TXPWizardHeader *TProgressForm::Header() const
{
    return m_ui->Header;
}
QListWidget *TProgressForm::ListView() const
{
    return m_ui->ListView;
}
QProgressBar *TProgressForm::ProgressBar() const
{
    return m_ui->ProgressBar;
}
QPushButton *TProgressForm::btnOk() const
{
    return m_ui->btnOk;
}
