#pragma once

#include "app/IChartView.h"

#include <QList>
#include <QScrollBar>
#include <QWidget>
#include <cstdint>

// Stands in for the occupancy chart: keeps every call the main window makes of it and, for each
// print, whether the print panel covered the chart meanwhile.
class RecordingChart : public QWidget, public IChartView {
public:
    explicit RecordingChart(QWidget *parent) : QWidget(parent), rows(new QScrollBar(Qt::Vertical, this))
    {
        setObjectName(QStringLiteral("bPlan"));
    }

    int GetBookingType() const override { return bookingTypes.isEmpty() ? 0 : bookingTypes.last(); }
    void SetBookingType(int bookingType) override { bookingTypes << bookingType; }
    void setRedrawFull(bool redrawFull) override { redrawFullCalls << redrawFull; }
    void print() override
    {
        const QWidget *panel = parentWidget()->findChild<QWidget *>(QStringLiteral("PrintPanel"));
        // Shown, and later among the siblings: drawn in front of the chart.
        const QObjectList &siblings = parentWidget()->children();
        printsCovered << (panel && panel->isVisibleTo(window()) && siblings.indexOf(panel) > siblings.indexOf(this));
    }

    bool refreshLocks() override
    {
        ++lockRefreshes;
        return false;
    }

    void setWorkDate(int64_t date) override { calls << QStringLiteral("setWorkDate(%1)").arg(date); }
    void ScrollX(int days) override { calls << QStringLiteral("ScrollX(%1)").arg(days); }
    int firstMonth() const override { return shownMonth; }
    QScrollBar *scrollBar() const override { return rows; }
    bool proceedAllFreeReservations() override
    {
        calls << QStringLiteral("proceedAllFreeReservations");
        return reservationsDue;
    }
    void clearBPlanImages() override { calls << QStringLiteral("clearBPlanImages"); }
    void loadBPlanImages() override { calls << QStringLiteral("loadBPlanImages"); }

    // The calls that move the chart or reach its pictures and reservations, in their order.
    QStringList calls;
    int shownMonth = 0;
    bool reservationsDue = false;
    QScrollBar *rows;
    QList<int> bookingTypes;
    QList<bool> redrawFullCalls;
    QList<bool> printsCovered;
    int lockRefreshes = 0;
};
