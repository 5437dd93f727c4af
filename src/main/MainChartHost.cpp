/*
 * Forwards the chart's calls to the main window's widgets and callbacks; the widgets are held as
 * plain pointers and not owned, so they must outlive this object.
 */
#include "main/MainChartHost.h"

#include "widgets/KxXPSpeedButton.h"

#include <QStatusBar>

MainChartHost::MainChartHost(TKxXPSpeedButton *yearButton, std::function<void()> updateMonthButtons,
                             QStatusBar *statusBar, QComboBox *appComboBox)
    : m_yearButton(yearButton), m_updateMonthButtons(std::move(updateMonthButtons)), m_statusBar(statusBar),
      m_appComboBox(appComboBox)
{
}

void MainChartHost::setYearCaption(const QString &year)
{
    m_yearButton->setCaption(year);
}

void MainChartHost::updateMonthButtons(int)
{
    m_updateMonthButtons();
}

void MainChartHost::setHintText(const QString &hint)
{
    m_statusBar->showMessage(hint);
}

void MainChartHost::releaseDayButtons()
{
    // Empty until setDayButtonRelease() supplies it, and calling an empty std::function throws.
    if (m_releaseDayButtons)
        m_releaseDayButtons();
}
