/*
 * Stores factories and callbacks in one process-wide object, so that the code registering them and
 * the code opening them need not know each other. Registration has to come before the lookup that
 * relies on it.
 */
#include "app/MenuRegistry.h"

#include "app/PersonTypeDialog.h"
#include "widgets/ModalDialog.h"

const QString MenuRegistry::ReportForm = QStringLiteral("TSucheNew");
const QString MenuRegistry::GoToBooking = QStringLiteral("TGeheZuBuchungForm");
const QString MenuRegistry::ReleasedReservations = QStringLiteral("TReservationDeleteForm");
const QString MenuRegistry::DocumentBar = QStringLiteral("TDManagerTaskBar");

MenuRegistry &MenuRegistry::instance()
{
    static MenuRegistry registry;
    return registry;
}

// Registering a row again replaces its earlier factory.
void MenuRegistry::registerFrame(int row, HostedFrameFactory factory)
{
    m_frames[row] = std::move(factory);
}

// The pointer refers into the map and stays valid while other rows are added.
const HostedFrameFactory *MenuRegistry::frame(int row) const
{
    const auto found = m_frames.find(row);
    return found == m_frames.end() ? nullptr : &found->second;
}

void MenuRegistry::registerDialog(const QString &name, DialogFactory factory)
{
    m_dialogs[name] = std::move(factory);
}

const DialogFactory *MenuRegistry::dialog(const QString &name) const
{
    const auto found = m_dialogs.find(name);
    return found == m_dialogs.end() ? nullptr : &found->second;
}

bool MenuRegistry::hasOrvanta() const
{
    // An empty std::function converts to false, so a partly filled link counts as absent.
    return m_orvanta.createVacancyFile && m_orvanta.sendVacancies && m_orvanta.receiveRequests;
}
