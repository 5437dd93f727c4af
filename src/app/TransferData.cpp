/*
 * Sets up the wait window once in its constructor and hands out its header and text label, so that
 * callers can change the wording. Showing it runs through setVisible(), which adds a painting step
 * for a window that isn't modal.
 */
#include "app/TransferData.h"

#include "ui_TransferData.h"

#include "app/AppConstants.h"
#include "dialogs/WindowPlacement.h"
#include "platform/WorkWindows.h"
#include "widgets/VclColor.h"
#include "widgets/WorkWindowPainting.h"

namespace {
constexpr int WaitTextPixelSize = 13;
}

TTransferData::TTransferData(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TTransferData>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // Freezes the size that setupUi() gave the window.
    setFixedSize(size());
    WorkWindows::enlist(*this);
    m_ui->XPWizardHeader1->setCaptions({AppConstants::ApplicationTitle});
    m_ui->XPWizardHeader1->setComments({QStringLiteral("Datentransfer")});
    setBackgroundColor(*m_ui->Panel2, WindowColor::Panel);
    // Read back after setBackgroundColor(), so that whatever that call changed in the palette is
    // kept.
    QPalette palette = m_ui->Panel2->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_ui->Panel2->setPalette(palette);
    QFont waitFont = font();
    waitFont.setPixelSize(WaitTextPixelSize);
    m_ui->Panel2->setFont(waitFont);
    setBackgroundColor(*m_ui->Panel1, WindowColor::DarkBar);
    centreOverMainWindow(*this);
}

TTransferData::~TTransferData() = default;

void TTransferData::setVisible(bool visible)
{
    ModalDialog::setVisible(visible);
    // Painting comes after the base call because the window must already be shown; hiding and
    // modal showing skip it.
    if (visible && !isModal())
        paintShownWorkWindow(*this);
}

TXPWizardHeader *TTransferData::XPWizardHeader1() const
{
    return m_ui->XPWizardHeader1;
}
QLabel *TTransferData::Panel2() const
{
    return m_ui->Panel2;
}
