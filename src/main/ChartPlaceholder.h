#pragma once

#include "app/IChartView.h"

#include <QWidget>

// Fills the main window's client area until the occupancy chart is there: keeps the input mode
// and draws a plain surface; there is nothing to print yet.
class ChartPlaceholder : public QWidget, public IChartView {
public:
    explicit ChartPlaceholder(QWidget *parent = nullptr);

    int GetBookingType() const override { return m_bookingType; }
    void SetBookingType(int bookingType) override { m_bookingType = bookingType; }
    void setRedrawFull(bool redrawFull) override;
    void print() override {}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_bookingType = 1;
};
