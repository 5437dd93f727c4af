#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TRemovedBookingsFrame;
}
class KxSQL;
struct RemovedBookingsCriteria;

// The list of bookings removed from the chart, by the period of their stay or of their removal
// and by type. It only reads.
class TRemovedBookingsFrame : public QWidget {
    Q_OBJECT
public:
    explicit TRemovedBookingsFrame(KxSQL &sql, QWidget *owner = nullptr);
    ~TRemovedBookingsFrame() override;

    // Refills the list; without a chosen type it says so and leaves the list empty.
    void doSearch();

public slots:
    void Button1Click();

private:
    RemovedBookingsCriteria criteria() const;

    std::unique_ptr<Ui::TRemovedBookingsFrame> m_ui;
    KxSQL &m_sql;
};
