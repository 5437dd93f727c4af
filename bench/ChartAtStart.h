#pragma once

#include "OneGroupApps.h"
#include "app/WorkstationSettings.h"
#include "chart/BelegungsPlanModel.h"
#include "chart/BelegungsPlanRenderer.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"

#include <QDate>
#include <QStringList>
#include <utility>

// The occupancy chart as the program's start shows it before the user's first search: all rental
// objects in one main group, the days from today in the chart of a full-HD window, its bookings,
// their payments (where the agency holds the payment table) and the visible objects read on the
// main window's connection through the chart's own load, its pictures loaded and drawn.
class ChartAtStart {
public:
    explicit ChartAtStart(QStringList objectNames)
        : m_apps(std::move(objectNames)), m_model(m_settings, m_apps, nullptr, m_today.clock)
    {
    }

    // Loads and draws the chart on the connection; returns the statements its load ran.
    QStringList load(KxSQL &sql, bool paymentsReadable)
    {
        BPlanImageSource pictures;
        pictures.cellSize = m_model.cellRect().width();
        m_renderer.images().loadBPlanImages(pictures);
        if (!paymentsReadable)
            m_model.setPaymentsReadable(false);
        m_model.setDatabase(&sql, &DBAdapter::getInstance());
        QStringList statements;
        const KxSqlStatementEvent before = sql.OnSelectComplete;
        sql.OnSelectComplete = [&statements](KxSQL *, const QString &text) { statements << text; };
        m_renderer.rePaint(m_model, Width, Height, 0, 0);
        sql.OnSelectComplete = before;
        return statements;
    }

    int loadedBookings() const { return static_cast<int>(m_model.bookingDates().size()); }

private:
    static constexpr int Width = 1900;
    static constexpr int Height = 950;

    // The chart starts on today, which its model reads as it is made.
    struct Today {
        Today() { clock.setCivilSeconds(civilSecondsOf(QDate(2024, 6, 1), QTime(9, 0))); }
        ManualClock clock;
    };

    OneGroupApps m_apps;
    WorkstationSettings m_settings;
    Today m_today;
    BelegungsPlanModel m_model;
    BelegungsPlanRenderer m_renderer;
};
