// The double click and Enter hand over to the chart's edit commands.
#include "chart/BelegungsPlanInteraction.h"
#include "chart/ChartEditCommands.h"

void BelegungsPlanInteraction::editBooking(int bookingId)
{
    if (m_editCommands)
        m_editCommands->editBooking(bookingId);
}

void BelegungsPlanInteraction::OnDblClick()
{
    if (m_editCommands)
        m_editCommands->OnDblClick();
}
