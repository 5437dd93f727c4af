#include "main/MainChartHost.h"

#include "widgets/KxXPSpeedButton.h"

#include <QStatusBar>

MainChartHost::MainChartHost(TKxXPSpeedButton *yearButton, QList<TKxXPSpeedButton *> monthButtons,
                             QStatusBar *statusBar, QComboBox *appComboBox)
    : m_yearButton(yearButton), m_monthButtons(std::move(monthButtons)), m_statusBar(statusBar),
      m_appComboBox(appComboBox)
{
}

void MainChartHost::setYearCaption(const QString &year)
{
    m_yearButton->setCaption(year);
}

void MainChartHost::updateMonthButtons(int firstMonth)
{
    for (int index = 0; index < m_monthButtons.size(); ++index)
        m_monthButtons.at(index)->setDrawBorder(index + 1 == firstMonth);
}

void MainChartHost::setHintText(const QString &hint)
{
    m_statusBar->showMessage(hint);
}

void MainChartHost::releaseDayButtons()
{
    if (m_releaseDayButtons)
        m_releaseDayButtons();
}
