/*
 * Shows a guest's bookings and reservations in a modal list and hands back the chosen one.
 * loadBookings fills the list for CustomerId, and the Ok handler copies the selected row's texts
 * into ResultId and ResultArrival for the caller to read afterwards.
 */
#include "chart/BookingsResevations.h"

#include "ui_BookingsResevations.h"

#include "chart/BookingLookup.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"

#include <QHeaderView>

namespace {

// The order must match the cells loadBookings passes to each item, because Button1Click reads the
// arrival and the id back by these positions.
enum Column { RentObject, Arrival, Departure, Persons, Id };

} // namespace

TBookingsResevations::TBookingsResevations(KxSQL &sql, const DBAdapter &dictionary, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TBookingsResevations>()), m_sql(sql), m_dictionary(dictionary)
{
    m_ui->setupUi(this);
    // Fixes the size that setupUi has just given the form, so it has to follow that call.
    setFixedSize(size());
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    QTreeWidget &list = *m_ui->lvBookings;
    list.setColumnWidth(RentObject, 100);
    list.setColumnWidth(Arrival, 100);
    list.setColumnWidth(Departure, 100);
    list.setColumnWidth(Persons, 80);
    list.header()->setSectionsClickable(false);
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TBookingsResevations::Button1Click);
    connectCommand(&list, &QTreeWidget::itemDoubleClicked, this, &TBookingsResevations::lvBookingsDblClick);
    centreOverMainWindow(*this);
}

TBookingsResevations::~TBookingsResevations() = default;

QTreeWidget *TBookingsResevations::lvBookings() const
{
    return m_ui->lvBookings;
}

void TBookingsResevations::loadBookings()
{
    // Each item belongs to the tree passed as its parent, which deletes it, so no pointer is kept
    // here.
    for (const GuestBookingRow &row : BookingLookup(m_sql, m_dictionary).bookingsOfGuest(CustomerId))
        new QTreeWidgetItem(m_ui->lvBookings, {row.rentObject, row.arrival, row.departure, row.persons, row.id});
    BookingCount = m_ui->lvBookings->topLevelItemCount();
}

void TBookingsResevations::Button1Click()
{
    const QList<QTreeWidgetItem *> selected = m_ui->lvBookings->selectedItems();
    if (selected.isEmpty()) {
        // "-1" differs from the initial "0", so the caller can tell Ok without a row from a dialog
        // in which Ok was not pressed. ResultArrival keeps its former value.
        ResultId = QStringLiteral("-1");
        return;
    }
    ResultArrival = selected.constFirst()->text(Arrival);
    ResultId = selected.constFirst()->text(Id);
}

void TBookingsResevations::lvBookingsDblClick()
{
    // Clicks the button instead of calling Button1Click, so that the button's Ok modal result
    // applies as well.
    m_ui->Button1->click();
}
