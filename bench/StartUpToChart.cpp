// The program's start as the start-up benchmark runs it, a process of its own: the splash, the
// real main window with the program's own start-up and chart on the program folder BRELVO_HOME
// names, shown at 1000 x 640 as the program shows it. Once the chart is painted and no window
// lies over it, it is clicked on a booking as the user clicks it, through the X server
// (WindowSystemClick.h); when the chart has taken the press and handled the release it writes
// "clicked"; a press the X server or the event loop gives to another window fails the run with
// that window named. It then waits for the indexes the start builds beside the user's work and
// writes "built", with the milliseconds since its own start and the longest time the window could
// not have taken input meanwhile, and ends. The benchmark times
// each line as it arrives. A start-up that fails, a click the chart did not take, or a window the
// start opens over the chart from its first paint until its build beside has ended (a dialog, a
// modal or a wait window, each named) writes "failed": the user would have had to answer it or
// wait for it, and the benchmark's run fails with it. Only the questions the user answers before the chart is there are
// answered: that before a version step of the database with OK, as the user who upgrades answers
// it, and that of the recalculation for 1.0.9.0 with Nein, as the user who starts to work answers
// it (Ja runs the recalculation of every booking and ends the program), written to the error
// output. Every other dialog, and those two over a chart shown, is written to the error output and
// answered as by its close box, and a modal window (the bookings a check found, say) is closed as
// by its close box, each named in the failure. Where BRELVO_BENCH_CHART_STATEMENTS names a file,
// the statements the chart's paints ran on the main window's connection until the click are
// written to it, each ended by a NUL, for the benchmark's floors to read the same rows. At its end
// the start writes what it read ("io: " and the lines of /proc/self/io, and "database: " with the
// bytes and the calls SQLite read from its files, CountingSqliteVfs.h): the benchmark compares
// them between sizes.
#include "CountingSqliteVfs.h"
#include "StartUpFloors.h"
#include "WindowSystemClick.h"
#include "app/AppConstants.h"
#include "app/StartupForm.h"
#include "chart/BelegungsPlan.h"
#include "db/Kxsql.h"
#include "main/BrelvoApplication.h"
#include "main/IndexStepBeside.h"
#include "main/MainForm.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/ModalRunner.h"
#include "platform/UnattendedDialogService.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Agrees to the database's version steps; every other dialog as unattended, kept as a window the
// start opened.
class UpgradingDialogService : public UnattendedDialogService {
public:
    int showDiag(const QString &title, const QString &header, const QString &comment, const QString &text, int icon,
                 int buttonMask) override
    {
        m_opened << header;
        return UnattendedDialogService::showDiag(title, header, comment, text, icon, buttonMask);
    }
    QString simpleInput(const QString &title, const QString &header, const QString &comment,
                        const QString &preset) override
    {
        m_opened << header;
        return UnattendedDialogService::simpleInput(title, header, comment, preset);
    }
    void simpleDiag(const QString &comment, const QString &text) override
    {
        m_opened << comment;
        UnattendedDialogService::simpleDiag(comment, text);
    }
    int messageBox(MessageKind kind, const QString &text, int buttons) override
    {
        const int closed = UnattendedDialogService::messageBox(kind, text, buttons);
        if (!chartShown()) {
            const bool upgradeQuestion = text.contains(QStringLiteral("Datenbankstruktur muss für das Update"));
            if (upgradeQuestion && (buttons & buttonBit(MessageButton::Ok)))
                return MessageButton::Ok;
            const bool recalculationQuestion = text.contains(QStringLiteral("für die Version 1.0.9.0 angepasst"));
            if (recalculationQuestion && (buttons & buttonBit(MessageButton::No)))
                return MessageButton::No;
        }
        m_opened << text.section(u'\n', 0, 0);
        return closed;
    }

    const QStringList &opened() const { return m_opened; }

private:
    static bool chartShown()
    {
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->findChild<TBelegungsPlan *>())
                return true;
        }
        return false;
    }

    QStringList m_opened;
};

// The dialogs and modal windows the start opened so far, the upgrade question aside.
QStringList windowsOpened(const UpgradingDialogService &dialogs, const ScriptedModalRunner &modals)
{
    return dialogs.opened() + modals.dialogsRun();
}

void say(const char *line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// From the first line of main: when the build beside ended, as timed by the start itself.
QElapsedTimer sinceProcessStart;

void fail(const QString &why)
{
    std::printf("failed: %s\n", qUtf8Printable(why));
    std::fflush(stdout);
    QCoreApplication::exit(1);
}

// The windows of the program that lie over the chart or take the input before it: a modal dialog,
// a popup, a wait or progress window.
QStringList windowsOverChart(const QWidget &mainWindow, const QWidget &chart)
{
    QStringList over;
    for (const QWidget *window : {QApplication::activeModalWidget(), QApplication::activePopupWidget()}) {
        if (window)
            over << windowName(*window);
    }
    const QRect chartArea(chart.mapToGlobal(QPoint(0, 0)), chart.size());
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window == &mainWindow || !window->isVisible() || window->windowType() == Qt::ToolTip)
            continue;
        if (window->frameGeometry().intersects(chartArea) && !over.contains(windowName(*window)))
            over << windowName(*window);
    }
    return over;
}

// The middle of a day of a booking that neither arrives nor departs on it, as the user clicks to
// mark a booking.
std::optional<QPoint> bookingCellMiddle(TBelegungsPlan &chart)
{
    for (const auto &column : chart.model().grid()) {
        for (const Grid_t &cell : column) {
            if (cell.firstBookingId > 0 && !cell.arrival && !cell.departure && cell.rect.width() > 2 &&
                chart.rect().contains(cell.rect.Left + cell.rect.width() / 2, cell.rect.Top + cell.rect.height() / 2))
                return QPoint(cell.rect.Left + cell.rect.width() / 2, cell.rect.Top + cell.rect.height() / 2);
        }
    }
    return std::nullopt;
}

// The statements the chart's paints run on the main window's connection, recorded where the
// benchmark asks for them.
class ChartStatements {
public:
    explicit ChartStatements(KxSQL &sql)
        : m_sql(sql), m_fileName(qEnvironmentVariable(StartUpFloors::ChartStatementsVariable))
    {
    }

    bool asked() const { return !m_fileName.isEmpty(); }

    void recordDuring(const std::function<void()> &paint)
    {
        const KxSqlStatementEvent record = [this](KxSQL *, const QString &text) { m_statements << text; };
        m_sql.OnSelectComplete = record;
        m_sql.OnQueryComplete = record;
        paint();
        m_sql.OnSelectComplete = nullptr;
        m_sql.OnQueryComplete = nullptr;
    }

    void write() const
    {
        QFile file(m_fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        for (const QString &statement : m_statements) {
            file.write(statement.toUtf8());
            file.putChar('\0');
        }
    }

private:
    KxSQL &m_sql;
    QString m_fileName;
    QStringList m_statements;
};

// What the process read so far, as the kernel counts it, on one line, and what SQLite read from its
// files on another.
void sayInputRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return;
    std::printf("io: %s\n", io.readAll().simplified().constData());
    const CountingSqliteVfs::Counts &database = CountingSqliteVfs::counts();
    std::printf("database: %lld bytes in %lld reads\n", database.bytes.load(), database.reads.load());
    std::fflush(stdout);
}

// From the chart's first paint on: each millisecond the event loop is free, looks whether a
// window lies over the chart; once none does, clicks a booking; then waits for the build beside.
class ClickThenBuilt : public QObject {
public:
    ClickThenBuilt(TMainForm &mainWindow, TBelegungsPlan &chart, std::function<QStringList()> windowsOpened)
        : m_mainWindow(mainWindow), m_chart(chart), m_windowsOpened(std::move(windowsOpened)),
          m_statements(mainWindow.SQL())
    {
        chart.installEventFilter(this);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, this, &ClickThenBuilt::step);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_clicked)
            return false;
        if (!m_tick.isActive() && !m_clickSent)
            m_tick.start();
        if (!m_statements.asked())
            return false;
        // The chart's own paint, its statements recorded.
        m_statements.recordDuring([this, event] { static_cast<QObject &>(m_chart).event(event); });
        return true;
    }

private:
    void step()
    {
        if (const QStringList opened = m_windowsOpened(); !opened.isEmpty()) {
            m_tick.stop();
            return fail(QStringLiteral("the start opened a window over the chart: ") +
                        opened.join(QStringLiteral("; ")));
        }
        if (const QStringList over = windowsOverChart(m_mainWindow, m_chart); !over.isEmpty()) {
            m_tick.stop();
            return fail(QStringLiteral("a window lies over the chart %1: ")
                            .arg(m_clicked ? QStringLiteral("after the click") : QStringLiteral("before the click")) +
                        over.join(QStringLiteral("; ")));
        }
        if (!m_clicked)
            return click();
        m_longestWait = std::max(m_longestWait, m_sinceLastStep.restart());
        const IndexStepBeside *build = m_mainWindow.indexStepBeside();
        if (build && build->building())
            return;
        m_tick.stop();
        std::printf("built after %lld ms, the window's longest wait meanwhile: %lld ms\n",
                    static_cast<long long>(sinceProcessStart.elapsed()), static_cast<long long>(m_longestWait));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    void click()
    {
        const std::optional<QPoint> at = bookingCellMiddle(m_chart);
        if (!at)
            return fail("no booking is shown on the chart");
        m_tick.stop();
        m_clickSent = true;
        m_clickedAt = *at;
        m_failuresToldBefore = CommandEdge::failuresTold();
        m_click.click(*at);
    }

    void clickAnswered(const QString &failure)
    {
        if (!failure.isEmpty())
            return fail(QStringLiteral("the chart did not take the click: ") + failure);
        if (m_chart.lastPointer() != m_clickedAt || CommandEdge::failuresTold() != m_failuresToldBefore)
            return fail("the chart did not take the click");
        m_clicked = true;
        say("clicked");
        if (m_statements.asked())
            m_statements.write();
        m_sinceLastStep.start();
        m_tick.start(10);
    }

    TMainForm &m_mainWindow;
    TBelegungsPlan &m_chart;
    std::function<QStringList()> m_windowsOpened;
    ChartStatements m_statements;
    QTimer m_tick;
    WindowSystemClick m_click{m_chart, [this](const QString &failure) { clickAnswered(failure); }};
    bool m_clickSent = false;
    QPoint m_clickedAt;
    quint64 m_failuresToldBefore = 0;
    bool m_clicked = false;
    QElapsedTimer m_sinceLastStep;
    qint64 m_longestWait = 0;
};

std::unique_ptr<TMainForm> startMainForm()
{
    TStartupForm splash;
    StartupForm = &splash;
    const auto forgetSplash = qScopeGuard([] { StartupForm = nullptr; });
    splash.show();
    splash.repaint();
    return std::make_unique<TMainForm>();
}

} // namespace

int main(int argc, char *argv[])
{
    sinceProcessStart.start();
    if (!CountingSqliteVfs::install()) {
        say("failed: SQLite's reads could not be counted");
        return 1;
    }
    BrelvoApplication application(argc, argv);
    UpgradingDialogService dialogs;
    DialogService::setInstance(&dialogs);
    ScriptedModalRunner closingEveryWindow;
    ModalRunner::setInstance(&closingEveryWindow);
    const auto restore = qScopeGuard([] {
        ModalRunner::setInstance(nullptr);
        DialogService::setInstance(nullptr);
    });
    QApplication::setApplicationName(AppConstants::ApplicationTitle);
    const std::unique_ptr<TMainForm> mainForm = startMainForm();
    auto *chart = mainForm->findChild<TBelegungsPlan *>(QStringLiteral("BelegungsPlan"));
    if (mainForm->startUpOk() != 1 || !chart) {
        say("failed: the start-up did not end with its chart");
        return 1;
    }
    ClickThenBuilt clickThenBuilt(
        *mainForm, *chart, [&dialogs, &closingEveryWindow] { return windowsOpened(dialogs, closingEveryWindow); });
    mainForm->resize(1000, 640);
    mainForm->show();
    const int exitCode = QApplication::exec();
    sayInputRead();
    return exitCode;
}
