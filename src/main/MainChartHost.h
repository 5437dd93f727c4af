#pragma once

#include "chart/IChartHost.h"

#include <functional>

class QComboBox;
class QStatusBar;
class TKxXPSpeedButton;

// The main window's controls as the occupancy chart writes to them: the year button, the month
// buttons (marked by the main window from the chart's first visible month), the status bar, the
// sort-group selector and the held day buttons.
class MainChartHost final : public IChartHost {
public:
    MainChartHost(TKxXPSpeedButton *yearButton, std::function<void()> updateMonthButtons, QStatusBar *statusBar,
                  QComboBox *appComboBox);

    void setYearCaption(const QString &year) override;
    // The main window reads the month from the chart itself.
    void updateMonthButtons(int firstMonth) override;
    void setHintText(const QString &hint) override;
    QComboBox *appComboBox() override { return m_appComboBox; }
    void releaseDayButtons() override;
    // What sets the main window's two held day-button flags to -1.
    void setDayButtonRelease(std::function<void()> release) { m_releaseDayButtons = std::move(release); }

private:
    TKxXPSpeedButton *m_yearButton;
    std::function<void()> m_updateMonthButtons;
    QStatusBar *m_statusBar;
    QComboBox *m_appComboBox;
    std::function<void()> m_releaseDayButtons;
};
