#pragma once

#include "app/IChartView.h"

#include <QList>
#include <QWidget>

// Stands in for the occupancy chart: keeps every call the main window makes of it and, for each
// print, whether the print panel covered the chart meanwhile.
class RecordingChart : public QWidget, public IChartView {
public:
    explicit RecordingChart(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("bPlan")); }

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

    QList<int> bookingTypes;
    QList<bool> redrawFullCalls;
    QList<bool> printsCovered;
    int lockRefreshes = 0;
};
