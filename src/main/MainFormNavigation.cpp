/*
 * Moves the chart behind m_bPlan through time from the year, month and day buttons, the year menu
 * and the mouse wheel. The selected year lives in the caption of BTN_YEAR: handlers write it there
 * and selectedYear reads it back. Holding a day button only records the press in m_dayRepeat; the
 * idle pass turns it into scroll steps, and also starts the check for due reservations and marks
 * the button of the month shown. bindNavigation has to run before the year button is used, as it
 * creates the menu. The chart may be absent, so it is tested before each use.
 */
#include "main/MainForm.h"

#include "ui_MainForm.h"

#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "widgets/KxXPSpeedButton.h"

#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Years offered in each direction: items 1 to 5 go forward and items 6 to 10 go back.
constexpr int YearsInMenu = 5;
// Qt gives wheel turns in eighths of a degree, and the usual notch of 15 degrees makes 120.
constexpr int WheelStep = 120;

// The year menu's point relative to the year button, from its place on the bar.
constexpr int MenuLeftShift = 25;
constexpr int MenuTopShift = 5;

int64_t now()
{
    return Clock::instance().civilSeconds();
}

QDate today()
{
    return civilDate(now());
}

// Today's day and month in another year; 29 February becomes the 28th where the year lacks it.
QDate todayInYear(int year)
{
    const QDate date = today();
    const QDate moved(year, date.month(), date.day());
    return moved.isValid() ? moved : QDate(year, date.month(), date.day() - 1);
}

} // namespace

void TMainForm::bindNavigation()
{
    connectCommand(m_ui->BTN_YEAR_REWIND, &TKxXPSpeedButton::clicked, this, &TMainForm::BTN_YEAR_REWINDClick);
    connectCommand(m_ui->BTN_YEAR, &TKxXPSpeedButton::clicked, this, &TMainForm::BTN_YEARClick);
    connectCommand(m_ui->BTN_YEAR_FORWARD, &TKxXPSpeedButton::clicked, this, &TMainForm::BTN_YEAR_FORWARDClick);
    const QList<TKxXPSpeedButton *> months = monthButtons();
    // Counted from 1 so that the captured value is the calendar month, while the list is read at
    // month - 1.
    for (int month = 1; month <= months.size(); ++month)
        connectCommand(months.at(month - 1), &TKxXPSpeedButton::clicked, this, [this, month] { BTN_MONTHClick(month); });
    connectCommand(m_ui->BTN_DAY_REWIND, &TKxXPSpeedButton::clicked, this, &TMainForm::BTN_DAY_REWINDClick);
    connectCommand(m_ui->BTN_DAY_CURRENT, &TKxXPSpeedButton::clicked, this, &TMainForm::ToolButton48Click);
    connectCommand(m_ui->BTN_DAY_FORWARD, &TKxXPSpeedButton::clicked, this, &TMainForm::ToolButton49Click);
    connectCommand(m_ui->BTN_DAY_REWIND, &TKxXPSpeedButton::mousePressed, this, &TMainForm::BTN_DAY_REWINDMouseDown);
    connectCommand(m_ui->BTN_DAY_REWIND, &TKxXPSpeedButton::mouseReleased, this, &TMainForm::BTN_DAY_REWINDMouseUp);
    connectCommand(m_ui->BTN_DAY_FORWARD, &TKxXPSpeedButton::mousePressed, this, &TMainForm::BTN_DAY_FORWARDMouseDown);
    connectCommand(m_ui->BTN_DAY_FORWARD, &TKxXPSpeedButton::mouseReleased, this, &TMainForm::BTN_DAY_FORWARDMouseUp);
    createYearMenu();
}

// The object names given here are the link to BTN_YEARClick, which finds the items by them to
// renew their captions. A name changed on one side only would leave that lookup with a null
// pointer.
void TMainForm::createYearMenu()
{
    m_yearMenu = new QMenu(this);
    m_yearMenu->setObjectName(QStringLiteral("YearMenu"));
    const auto addItem = [this](const QString &name, const QString &caption) {
        QAction *item = m_yearMenu->addAction(caption);
        item->setObjectName(name);
        return item;
    };
    // The year in this caption is a placeholder; BTN_YEARClick writes the current one each time
    // before the menu opens.
    connectCommand(addItem(QStringLiteral("TBYC00"), QStringLiteral("Akutelles Jahr (0000)")), &QAction::triggered, this,
            &TMainForm::TBYC00Click);
    for (const int sign : {1, -1}) {
        m_yearMenu->addSeparator();
        for (int step = 1; step <= YearsInMenu; ++step) {
            // Going back, the numbers continue after the forward ones: step 2 with sign -1 gives
            // number 7, name TBYC07 and offset -2.
            const int number = sign > 0 ? step : YearsInMenu + step;
            const QString name = QStringLiteral("TBYC%1").arg(number, 2, 10, QLatin1Char('0'));
            const int offset = sign * step;
            const QString caption = (offset > 0 ? QStringLiteral("+") : QString()) + QString::number(offset);
            connectCommand(addItem(name, caption), &QAction::triggered, this, [this, offset] { TBYCClick(offset); });
        }
    }
    m_yearMenu->addSeparator();
    // Has no command connected: choosing it just closes the menu.
    addItem(QStringLiteral("Abbrechen1"), QStringLiteral("Abbrechen"));
}

// The order is the rule here: the month is the index plus 1, both for the clicks and for
// updateMonthButtons.
QList<TKxXPSpeedButton *> TMainForm::monthButtons() const
{
    return {m_ui->BTN_MONTH_1, m_ui->BTN_MONTH_2,  m_ui->BTN_MONTH_3,  m_ui->BTN_MONTH_4,
            m_ui->BTN_MONTH_5, m_ui->BTN_MONTH_6,  m_ui->BTN_MONTH_7,  m_ui->BTN_MONTH_8,
            m_ui->BTN_MONTH_9, m_ui->BTN_MONTH_10, m_ui->BTN_MONTH_11, m_ui->BTN_MONTH_12};
}

// Gives 0 if the caption is not a number, so the caption must hold the bare year.
int TMainForm::selectedYear() const
{
    return m_ui->BTN_YEAR->caption().toInt();
}

// The caption changes even without a chart. With one, the work date keeps today's day and month:
// on 14 May, year 2030 leads to 14 May 2030.
void TMainForm::showYear(int year)
{
    m_ui->BTN_YEAR->setCaption(QString::number(year));
    if (m_bPlan)
        m_bPlan->setWorkDate(civilSecondsOf(todayInYear(year)));
}

void TMainForm::BTN_YEAR_REWINDClick()
{
    showYear(selectedYear() - 1);
}

void TMainForm::BTN_YEAR_FORWARDClick()
{
    showYear(selectedYear() + 1);
}

void TMainForm::BTN_YEARClick()
{
    m_yearMenu->findChild<QAction *>(QStringLiteral("TBYC00"))
        ->setText(QStringLiteral("Akutelles Jahr (") + QString::number(today().year()) + u')');
    const int year = selectedYear();
    for (int number = 1; number <= 2 * YearsInMenu; ++number) {
        // The reverse of the numbering in createYearMenu: number 7 gives 5 - 7 = -2, so with 2024
        // selected TBYC07 reads "Jahr 2022".
        const int offset = number <= YearsInMenu ? number : YearsInMenu - number;
        m_yearMenu->findChild<QAction *>(QStringLiteral("TBYC%1").arg(number, 2, 10, QLatin1Char('0')))
            ->setText(QStringLiteral("Jahr ") + QString::number(year + offset));
    }
    const QRect place = m_ui->BTN_YEAR->geometry();
    const QPoint point(place.left() - MenuLeftShift, place.top() + place.height() - MenuTopShift);
    m_yearMenu->popup(m_ui->BTN_YEAR->mapToGlobal(point));
}

// Goes to the start of today, whereas ToolButton48Click passes the current time of day as well.
void TMainForm::TBYC00Click()
{
    m_ui->BTN_YEAR->setCaption(QString::number(today().year()));
    if (m_bPlan)
        m_bPlan->setWorkDate(civilDayStart(now()));
}

void TMainForm::TBYCClick(int offset)
{
    showYear(selectedYear() + offset);
}

// Uses the selected year, not the current one: with 2026 on the year button, month 3 leads to 1
// March 2026.
void TMainForm::BTN_MONTHClick(int month)
{
    if (m_bPlan)
        m_bPlan->setWorkDate(civilSecondsOf(QDate(selectedYear(), month, 1)));
}

void TMainForm::ToolButton48Click()
{
    m_ui->BTN_YEAR->setCaption(QString::number(today().year()));
    if (m_bPlan)
        m_bPlan->setWorkDate(now());
}

void TMainForm::BTN_DAY_REWINDClick()
{
    if (m_bPlan)
        m_bPlan->ScrollX(-1);
}

void TMainForm::ToolButton49Click()
{
    if (m_bPlan)
        m_bPlan->ScrollX(1);
}

// Scrolls nothing itself: the press time starts the repeat that ApplicationEvents1Idle asks for
// steps, until the release ends it.
void TMainForm::BTN_DAY_REWINDMouseDown()
{
    m_dayRepeat.press(DayButtonRepeat::Button::Rewind, Clock::instance().monotonicMs());
}

void TMainForm::BTN_DAY_REWINDMouseUp()
{
    m_dayRepeat.release(DayButtonRepeat::Button::Rewind);
}

void TMainForm::BTN_DAY_FORWARDMouseDown()
{
    m_dayRepeat.press(DayButtonRepeat::Button::Forward, Clock::instance().monotonicMs());
}

void TMainForm::BTN_DAY_FORWARDMouseUp()
{
    m_dayRepeat.release(DayButtonRepeat::Button::Forward);
}

void TMainForm::watchChartWheel(QWidget *chartWidget)
{
    // The scroll bars turn their own wheel.
    QList<QWidget *> widgets = chartWidget->findChildren<QWidget *>();
    // Wheel events go first to the widget under the pointer, so the filter sits on the chart's
    // children as well as on the chart. Only children that exist at this call are covered.
    widgets.prepend(chartWidget);
    for (QWidget *widget : widgets) {
        if (!qobject_cast<QScrollBar *>(widget))
            widget->installEventFilter(this);
    }
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() != QEvent::Wheel)
            return QMainWindow::eventFilter(watched, event);
        turnWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // True ends the event here, so the widget does not scroll by itself in addition.
        return true;
    });
}

// Takes the wheel events that reach the window itself rather than a filtered chart widget.
void TMainForm::wheelEvent(QWheelEvent *event)
{
    CommandEdge::run([&] {
        turnWheel(event->angleDelta().y());
        event->accept();
    });
}

void TMainForm::turnWheel(int angle)
{
    // Touchpads send small parts of a step; they add up to whole steps.
    m_wheelAngle += angle;
    // What is left stays in m_wheelAngle for the next event: from 0, an angle of -300 scrolls down
    // twice and leaves -60, and a further -60 completes the third step.
    for (; m_wheelAngle <= -WheelStep; m_wheelAngle += WheelStep)
        FormMouseWheelDown();
    for (; m_wheelAngle >= WheelStep; m_wheelAngle -= WheelStep)
        FormMouseWheelUp();
}

// A wheel turned down raises the bar's value; QScrollBar keeps it within its range, so the ends
// need no test.
void TMainForm::FormMouseWheelDown()
{
    QScrollBar *bar = m_bPlan ? m_bPlan->scrollBar() : nullptr;
    if (bar && bar->isEnabled())
        bar->setValue(bar->value() + 1);
}

void TMainForm::FormMouseWheelUp()
{
    QScrollBar *bar = m_bPlan ? m_bPlan->scrollBar() : nullptr;
    if (bar && bar->isEnabled())
        bar->setValue(bar->value() - 1);
}

void TMainForm::ApplicationEvents1Idle(bool &done)
{
    if (m_maintenanceMode)
        return;
    bool keepIdling = false;
    const int step = m_dayRepeat.idlePass(Clock::instance().monotonicMs(), AppSettings.scrollSpeed, keepIdling);
    if (step != 0 && m_bPlan)
        m_bPlan->ScrollX(step);
    // Setting done to false asks for another idle pass, which keeps a held button scrolling
    // without new events. Otherwise the caller's value is left alone.
    if (keepIdling)
        done = false;
    if (m_checkReservations) {
        // Cleared before the call is queued, so further idle passes do not queue it again.
        m_checkReservations = false;
        // The dialog's own event loop must not start inside the event dispatcher's signal.
        invokeCommand(this, &TMainForm::openDueReleasedReservations, Qt::QueuedConnection);
    }
    updateMonthButtons();
}

// Runs later than the idle pass that queued it, so the chart is tested here anew.
void TMainForm::openDueReleasedReservations()
{
    if (m_bPlan && m_bPlan->proceedAllFreeReservations())
        FreigegebeneResevierungen1Click();
}

void TMainForm::updateMonthButtons()
{
    // This runs on every idle pass outside maintenance mode, so it leaves at once unless the month
    // has changed; otherwise each pass would repaint the window.
    if (!m_bPlan || m_bPlan->firstMonth() == m_markedMonth)
        return;
    const QList<TKxXPSpeedButton *> months = monthButtons();
    for (TKxXPSpeedButton *button : months)
        button->setDrawBorder(false);
    const int shown = m_bPlan->firstMonth();
    // A month outside 1 to 12 marks no button but is still remembered below.
    if (shown >= 1 && shown <= months.size())
        months.at(shown - 1)->setDrawBorder(true);
    update();
    m_markedMonth = shown;
}
