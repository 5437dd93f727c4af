/*
 * Shows a splash window with a picture, a gauge and a status text during the start. The
 * constructor prepares everything, and setProgress() then moves it on, drawing directly because
 * the caller may not return to the event loop for a while.
 */
#include "app/StartupForm.h"

#include "ui_StartupForm.h"

#include "app/SplashPicture.h"
#include "dialogs/WindowPlacement.h"
#include "widgets/DialogFont.h"
#include "widgets/VclColor.h"

#include <QCoreApplication>

// Neither the constructor nor the destructor touches this pointer; the code that creates and
// deletes the window has to set and clear it.
TStartupForm *StartupForm = nullptr;

namespace {
constexpr TColor GaugeColor = 13813181;
constexpr TColor GaugeDarkColor = 9732467;
} // namespace

TStartupForm::TStartupForm(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::TStartupForm>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(dialogFont());
    setFixedSize(size());
    m_ui->Image1->setPixmap(splashPicture());
    setBackgroundColor(*m_ui->Panel, clWhite);
    m_ui->Gauge->setColor(GaugeColor);
    m_ui->Gauge->setColor_1(GaugeDarkColor);
    m_ui->Gauge->setColor_2(GaugeColor);
    m_ui->Gauge->setColor_3(clWhite);
    m_ui->Gauge->setPercent(1);
    centreOverMainWindow(*this);
}

TStartupForm::~TStartupForm() = default;

TGPanel *TStartupForm::Gauge() const
{
    return m_ui->Gauge;
}
QLabel *TStartupForm::Panel() const
{
    return m_ui->Panel;
}

void TStartupForm::setProgress(int percent, const QString &text)
{
    // Only what changed is drawn again: each drawing of the whole window, its picture included,
    // holds up the start it reports on.
    const int shownPercent = m_ui->Gauge->percent();
    // The value is read back from the gauge and compared, so the redraw follows what the gauge
    // took over, not what was asked for.
    m_ui->Gauge->setPercent(percent);
    if (m_ui->Gauge->percent() != shownPercent)
        m_ui->Gauge->repaint();
    if (m_ui->Panel->text() != text) {
        m_ui->Panel->setText(text);
        m_ui->Panel->repaint();
    }
    // Handles waiting window events, so other handlers can run inside this call.
    QCoreApplication::processEvents();
}
