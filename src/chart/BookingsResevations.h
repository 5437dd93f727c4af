#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TBookingsResevations;
}
class DBAdapter;
class KxSQL;
class QTreeWidget;

// "Buchungen / Reservierungen": a guest's bookings and reservations, one of which the user
// chooses. The caller sets CustomerId, calls loadBookings, shows the list only when it holds
// rows and reads ResultId and ResultArrival after OK.
class TBookingsResevations : public ModalDialog {
    Q_OBJECT
public:
    TBookingsResevations(KxSQL &sql, const DBAdapter &dictionary, QWidget *owner = nullptr);
    ~TBookingsResevations() override;

    QTreeWidget *lvBookings() const;

    void loadBookings();
    // "Ok": the selected row's id and arrival; "-1" as id without a selected row.
    void Button1Click();
    // A double click on a row presses "Ok".
    void lvBookingsDblClick();

    int CustomerId = 0;
    int BookingCount = 0;
    QString ResultId = QStringLiteral("0");
    QString ResultArrival;

private:
    std::unique_ptr<Ui::TBookingsResevations> m_ui;
    KxSQL &m_sql;
    const DBAdapter &m_dictionary;
};
