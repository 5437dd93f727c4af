#include "main/MainChartDialogs.h"

#include "booking/KontingentForm.h"
#include "booking/SperrenForm.h"
#include "platform/CivilTime.h"

#include <QApplication>

void MainChartDialogs::enterAllotment(const NewRangeSetup &setup)
{
    TKontingentForm form({m_sql, m_net, m_settings, {}}, QApplication::activeWindow());
    showChosenRangeEntry(form, setup);
}

void MainChartDialogs::enterBlock(const NewRangeSetup &setup)
{
    TSperrenForm form({m_sql, m_net, m_settings, {}}, QApplication::activeWindow());
    showChosenRangeEntry(form, setup);
}

// Dates and object may still be changed; without a lock handed over, the dialog claims the period
// it stores, so no other workstation books the same nights in between.
void MainChartDialogs::showChosenRangeEntry(RangeEntryForm &form, const NewRangeSetup &setup)
{
    form.enablePeriodChoice();
    form.setRentObjectName(setup.rentObjectName);
    form.setArrival(civilDate(setup.arrival));
    form.setDeparture(civilDate(setup.departure));
    form.updateStayLength();
    form.showModal();
}
