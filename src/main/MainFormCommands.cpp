/*
 * Carries out the main window's commands: it opens registered dialogs, switches the chart's
 * booking mode, prints the chart and exchanges vacancies and requests through the registry's
 * orvanta object. Dialogs come from factories in the environment's registry, and a command whose
 * factory or service is not registered does nothing. Chart commands go through m_bPlan, which has
 * to be tested because window events and clicks can come before createChart has set it.
 */
#include "main/MainForm.h"

#include "ui_MainForm.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/MenuRegistry.h"
#include "app/OpenDialogs.h"
#include "app/TransferData.h"
#include "main/PersonTypeCommand.h"
#include "main/VacancyPeriod.h"
#include "platform/Clock.h"
#include "platform/CommandEdge.h"
#include "platform/KeyState.h"
#include "widgets/ModalDialog.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace {

constexpr int ScreenMargin = 150;

// Runs the registered dialog modally, reachable through its instance pointer while it is open.
void runDialog(const DialogFactory *factory, QWidget *owner, int option, ModalDialog **openInstance,
               const std::function<void(ModalDialog &)> &prepare = {})
{
    if (!factory)
        return;
    std::unique_ptr<ModalDialog> dialog = (*factory)(owner, option);
    // A dialog that needs the chart cannot be made before the chart exists.
    if (!dialog)
        return;
    *openInstance = dialog.get();
    // Runs with the instance pointer already set and before the dialog is shown, so a size set
    // here holds from its first appearance.
    if (prepare)
        prepare(*dialog);
    dialog->showModal();
    // The dialog is destroyed while the instance pointer is still set, so code run by its
    // destructor can still reach it that way; the pointer is cleared right after, so it does not
    // dangle.
    dialog.reset();
    *openInstance = nullptr;
}

} // namespace

void TMainForm::openSearch(int page)
{
    runDialog(m_environment.registry->dialog(MenuRegistry::ReportForm), this, page, &SucheNew, [](ModalDialog &form) {
        const QSize screen = form.screen()->geometry().size();
        // On a 1920 by 1080 screen the search opens at 1770 by 930.
        form.resize(screen.width() - ScreenMargin, screen.height() - ScreenMargin);
    });
}

void TMainForm::openGoToBooking(int mode)
{
    runDialog(m_environment.registry->dialog(MenuRegistry::GoToBooking), this, mode, &GeheZuBuchungForm);
}

void TMainForm::FreigegebeneResevierungen1Click()
{
    runDialog(m_environment.registry->dialog(MenuRegistry::ReleasedReservations), this, 0, &ReservationDeleteForm);
}

void TMainForm::Belegung1Click()
{
    const PersonTypeDialogFactory &factory = m_environment.registry->personTypeDialog();
    if (factory)
        editPersonTypes(factory, this, *m_environment.globals, KeyState::instance());
}

void TMainForm::Vakanzensenden1Click()
{
    const MenuRegistry &registry = *m_environment.registry;
    if (!registry.hasOrvanta())
        return;
    const VacancyPeriod period = vacancyPeriod(Clock::instance().civilSeconds(), AppSettings.orvantaDaysToSync);
    {
        TTransferData wait(this);
        wait.Panel2()->setText(QStringLiteral("Daten werden vorbereitet und übertragen..."));
        wait.show();
        // Lets the wait window paint itself before createVacancyFile occupies the GUI thread.
        QApplication::processEvents();
        registry.orvanta().createVacancyFile(QString::number(period.from), QString::number(period.to));
        wait.hide();
    }
    // Sent only after the block above has closed and destroyed the wait window, so it does not
    // cover anything shown while sending.
    registry.orvanta().sendVacancies();
}

void TMainForm::Vakanzenholen1Click()
{
    if (m_environment.registry->hasOrvanta())
        m_environment.registry->orvanta().receiveRequests();
}

void TMainForm::DokumentManagerTaskbar1Click()
{
    const MenuRegistry &registry = *m_environment.registry;
    const DialogFactory *factory = registry.dialog(MenuRegistry::DocumentBar);
    if (!factory)
        return;
    if (registry.documentRelease())
        registry.documentRelease()();
    std::unique_ptr<ModalDialog> bar = (*factory)(this, 0);
    // While this is 1, ApplicationEvents1Restore hides the main window again, so a restore does
    // not bring it up beside the bar. It goes back to 0 only after show().
    m_documentBarOpen = 1;
    hide();
    bar->showModal();
    show();
    m_documentBarOpen = 0;
}

void TMainForm::BTN_BuchungClick()
{
    setChartMode(1);
}

void TMainForm::BTN_ResevierungClick()
{
    setChartMode(2);
}

void TMainForm::BTN_KontingentClick()
{
    setChartMode(3);
}

void TMainForm::BTN_SperrungClick()
{
    setChartMode(4);
}

void TMainForm::BTN_SEARCHClick()
{
    setChartMode(5);
}

// The order is the mode number less one: mode 2 is BTN_RESERVE at index 1. restoreChartState
// indexes the list the same way, so reordering it would mark the wrong button.
QList<TKxXPSpeedButton *> TMainForm::modeButtons() const
{
    return {m_ui->BTN_BOOKING, m_ui->BTN_RESERVE, m_ui->BTN_CONTINGENT, m_ui->BTN_BLOCK, m_ui->BTN_SEARCH};
}

void TMainForm::setChartMode(int mode)
{
    const QList<TKxXPSpeedButton *> buttons = modeButtons();
    for (qsizetype index = 0; index < buttons.size(); ++index)
        buttons[index]->setDrawBorder(index + 1 == mode);
    if (m_bPlan)
        m_bPlan->SetBookingType(mode);
}

void TMainForm::BTN_INFOClick()
{
    AppSettings.showInformation = !AppSettings.showInformation;
    // Flips the button's own border instead of copying the setting; the two agree because
    // restoreChartState set the border from showInformation at the start.
    m_ui->BTN_INFO->setDrawBorder(!m_ui->BTN_INFO->drawBorder());
}

void TMainForm::BTN_BPRINTClick()
{
    if (!m_bPlan)
        return;
    m_ui->PrintPanel->show();
    m_ui->PrintPanel->raise();
    // The wait picture is drawn before the print takes the GUI thread.
    m_ui->PrintPanel->repaint();
    m_bPlan->print();
    m_ui->PrintPanel->hide();
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    // A resize can arrive before the chart exists, hence the test of m_bPlan inside.
    CommandEdge::run([&] {
        QMainWindow::resizeEvent(event);
        if (m_bPlan)
            m_bPlan->setRedrawFull(true);
    });
}
