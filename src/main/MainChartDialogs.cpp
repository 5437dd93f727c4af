/*
 * Carries out the occupancy chart's commands by opening the booking, allotment, block and document
 * dialogs and by starting price and booking calculations. Each dialog is a local object: it is
 * filled from the chart's request, shown modally and destroyed on return, so no input survives
 * from one call to the next. A lock the chart holds on a period is handed to the form before it is
 * shown. The free-objects frame is the exception, as it goes back to the caller as a child of the
 * host.
 */
#include "main/MainChartDialogs.h"

#include "app/AppGlobals.h"
#include "billing/Invoice.h"
#include "booking/Fo_buchen.h"
#include "booking/KontingentForm.h"
#include "booking/SperrenForm.h"
#include "documents/ChooseDocumentForm.h"
#include "booking/BookingRecalc.h"
#include "main/FreeObjectsCommand.h"
#include "main/ProgramBookingContext.h"
#include "requests/FreeObjectsHostedFrame.h"
#include "net/NetControl.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "pricing/PriceClassCalc.h"
#include "pricing/PriceClassLoader.h"

#include <QApplication>
#include <QTreeWidget>

// Keeps references, not copies, so every argument must outlive this object.
MainChartDialogs::MainChartDialogs(KxSQL &sql, TAppGlobals &globals, const DBAdapter &dictionary, NetControl &net,
                                   const WorkstationSettings &settings)
    : m_sql(sql), m_globals(globals), m_dictionary(dictionary), m_net(net), m_settings(settings)
{
}

// The answer is read from the list's selection after the dialog has closed, not from a modal
// result: the name column of the first selected row, or nothing when no row is selected.
std::optional<QString> MainChartDialogs::chooseDocument(const QList<DocumentChoice> &rows)
{
    TChooseDocumentForm dialog(QApplication::activeWindow());
    QTreeWidget &list = *dialog.LV();
    list.clear();
    for (const DocumentChoice &row : rows)
        new QTreeWidgetItem(&list, {row.name, row.source, row.path});
    // An empty list has no first item to make current, and then the result is nothing.
    if (list.topLevelItemCount() > 0)
        list.setCurrentItem(list.topLevelItem(0));
    dialog.showModal();
    const QList<QTreeWidgetItem *> selected = list.selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.constFirst()->text(0);
}

void MainChartDialogs::calcPriceClass(std::map<QString, QString> &fields)
{
    PriceClassLoader loader(m_sql, m_globals, m_dictionary);
    // Nothing is called on the engine afterwards: whatever it does to the fields, which it gets by
    // address, happens while it is constructed and destroyed.
    const PriceClassCalc engine(loader, &fields, 0);
}

bool MainChartDialogs::bookPeriod(const NewBookingRequest &request)
{
    // Declared before the form, so it is destroyed after it and stays valid for the booking
    // context as long as the dialog lives.
    Invoice billing(m_sql, m_net, m_globals.companyRecords(), Clock::instance());
    QWidget *owner = QApplication::activeWindow();
    TBuchenForm form(programBookingContext(m_sql, m_globals, m_net, billing, m_settings, owner), owner);
    form.setArrival(civilDate(request.arrival));
    form.setDeparture(civilDate(request.departure));
    form.showRentObject(request.rentObjectId);
    if (request.periodChoice)
        form.enablePeriodChoice();
    if (request.reservation)
        form.setReservationMode();
    // A request without a lock leaves the form without a handed-over one.
    if (request.heldLock)
        form.handOverLock(*request.heldLock);
    form.updateStayLength();
    form.showModal();
    return form.modalResult() == 1;
}

// ---- The chart's booking commands ----

// The chart holds the lock of the dragged range while the dialog is open.
void MainChartDialogs::newBooking(const NewRangeSetup &setup, bool reservation)
{
    NewBookingRequest request;
    request.arrival = setup.arrival;
    request.departure = setup.departure;
    request.rentObjectId = setup.rentObjectId;
    request.reservation = reservation;
    // Built from the same dates and object as the request, so the lock handed over covers exactly
    // the range the form shows.
    request.heldLock = PeriodLock{setup.arrival, setup.departure, setup.rentObjectId};
    bookPeriod(request);
}

void MainChartDialogs::newAllotment(const NewRangeSetup &setup)
{
    TKontingentForm form({m_sql, m_net, m_settings, {}}, QApplication::activeWindow());
    showRangeEntry(form, setup);
}

void MainChartDialogs::newBlock(const NewRangeSetup &setup)
{
    TSperrenForm form({m_sql, m_net, m_settings, {}}, QApplication::activeWindow());
    showRangeEntry(form, setup);
}

// Dates and object stay as dragged; the row is stored under the chart's lock, and the chart
// reloads after the dialog whatever it did.
void MainChartDialogs::showRangeEntry(RangeEntryForm &form, const NewRangeSetup &setup)
{
    form.setArrival(civilDate(setup.arrival));
    form.setDeparture(civilDate(setup.departure));
    form.setRentObjectName(setup.rentObjectName);
    form.handOverLock(PeriodLock{setup.arrival, setup.departure, setup.rentObjectId});
    form.updateStayLength();
    form.showModal();
}

QWidget *MainChartDialogs::createFreeObjectsFrame(QWidget *host, int64_t arrival, int64_t departure)
{
    HostedFrame frame = freeObjectsHostedFrame(programFreeObjectServices(),
                                               StayDays{civilDate(arrival), civilDate(departure)});
    // The host owns the widget from here on and deletes it with itself. Qt hides a widget whose
    // parent changes, so it has to be shown again with the host or by it.
    frame.widget->setParent(host);
    frame.prepare();
    return frame.widget;
}

void MainChartDialogs::RecalcBookingAll(int bookingId)
{
    Invoice billing(m_sql, m_net, m_globals.companyRecords(), Clock::instance());
    ::RecalcBookingAll(BookingServices{m_sql, m_globals, billing}, QString::number(bookingId));
}
// ---- end of the booking commands ----
