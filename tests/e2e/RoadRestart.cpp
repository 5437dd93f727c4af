// The program started again, as a person starts it, on the program folder the SQLite road left
// behind: its chart shows the road's booking. Runs on an X display of its own (xvfb-run), where
// the program draws as on a desktop and the test takes a screenshot of it.
#include "RoadRestartDisplay.h"
#include "RoadRestartHome.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace {

const QString MainWindowTitle = QStringLiteral("Brelvo® Vurizizara");
constexpr int StartTimeoutMs = 60000;
constexpr int EndTimeoutMs = 30000;
constexpr int RepeatAnswerMs = 2000;
constexpr int SettleTimeoutMs = 20000;
// The chart's largest cells.
constexpr int MaxCellSize = 25;

// The same program folder without any booking: what the chart shows where none is.
bool removeBookings(const QString &programFolder)
{
    bool removed = false;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("control"));
        file.setDatabaseName(QDir(programFolder).filePath(roadhome::Database));
        removed = file.open() && QSqlQuery(file).exec(QStringLiteral("DELETE FROM a"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("control"));
    return removed;
}

void keepScreenshot(const QImage &picture, const QString &name)
{
    QString folder = qEnvironmentVariable("BRELVO_PICTURE_DIR");
    if (folder.isEmpty())
        folder = QDir::currentPath();
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// One run of the real program on a program folder, ended by its close box as a person ends it;
// killed when it will not end, so no run outlives the test.
class ProgramRun {
public:
    ProgramRun(const RoadRestartDisplay &display, const QString &home) : m_display(display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRELVO_HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.remove(QStringLiteral("BRELVO_UNATTENDED"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral(BRELVO_EXECUTABLE), {});
    }

    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    // The main window once it is up; the notices of the start-up answered with Return (their
    // first button, "OK") on the way. Null when it does not come up in time.
    std::optional<RoadRestartDisplay::Window> waitForMainWindow()
    {
        std::optional<RoadRestartDisplay::Window> found;
        const bool ended = QTest::qWaitFor(
            [&] {
                if (m_process.state() == QProcess::NotRunning)
                    return true;
                for (const RoadRestartDisplay::Window &window : m_display.windowsOf(m_process.processId())) {
                    if (window.dialog)
                        answer(window);
                    else if (window.title == MainWindowTitle)
                        found = window;
                }
                return found.has_value();
            },
            StartTimeoutMs);
        return ended ? found : std::nullopt;
    }

    // The close box, and Return should the program ask whether to end ("Ja" comes first); true
    // when the program then ends by itself, without a fault.
    bool end(const RoadRestartDisplay::Window &mainWindow)
    {
        m_display.close(mainWindow);
        const bool ended = QTest::qWaitFor(
            [&] {
                for (const RoadRestartDisplay::Window &window : m_display.windowsOf(m_process.processId())) {
                    if (window.dialog)
                        answer(window);
                }
                return m_process.state() == QProcess::NotRunning;
            },
            EndTimeoutMs);
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // The titles of the dialogs answered so far, in order.
    const QStringList &answered() const { return m_answered; }

private:
    // Once more only when the dialog did not take the first key: it may have come up just then.
    void answer(const RoadRestartDisplay::Window &dialog)
    {
        auto last = m_lastAnswers.find(dialog.id);
        if (last == m_lastAnswers.end()) {
            m_answered << dialog.title;
            last = m_lastAnswers.insert(dialog.id, QElapsedTimer());
        } else if (last->elapsed() < RepeatAnswerMs) {
            return;
        }
        QTest::qWait(200);
        m_display.pressReturn(dialog);
        last->start();
    }

    const RoadRestartDisplay &m_display;
    QTemporaryDir m_runtime;
    QProcess m_process;
    QHash<unsigned long, QElapsedTimer> m_lastAnswers;
    QStringList m_answered;
};

// The window as the screen shows it, once its drawing has settled (two looks alike).
QImage settledPicture(const QRect &area)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const auto look = [&] {
        return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage last = look();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < SettleTimeoutMs) {
        QTest::qWait(500);
        QImage now = look();
        if (now == last)
            break;
        last = std::move(now);
    }
    return last;
}

// A start of the program on the folder as a person starts it; the screenshot of its main window,
// kept under the name. Null when the main window did not come up.
QImage screenshotOfAStart(const RoadRestartDisplay &display, const QString &home, const QString &name)
{
    ProgramRun run(display, home);
    const std::optional<RoadRestartDisplay::Window> mainWindow = run.waitForMainWindow();
    if (!mainWindow) {
        ADD_FAILURE() << "no main window came up; dialogs answered: " << run.answered().join(", ").toStdString();
        return {};
    }
    const QImage picture = settledPicture(mainWindow->geometry);
    keepScreenshot(picture, name);
    EXPECT_TRUE(run.end(*mainWindow)) << "the program did not end by its close box";
    std::cout << name.toStdString() << ": dialogs answered: " << run.answered().join(", ").toStdString() << '\n';
    return picture;
}

// Where two pictures of one size differ.
struct Difference {
    int pixels = 0;
    QRect bounds;
};

Difference differenceOf(const QImage &one, const QImage &other)
{
    Difference difference;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y)) {
                ++difference.pixels;
                difference.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return difference;
}

TEST(RoadRestart, AStartOnTheRoadsProgramFolderShowsItsBookingOnTheChart)
{
    const QString home = roadhome::folder();
    ASSERT_FALSE(home.isEmpty()) << "BRELVO_ROAD_HOME names the folder the SQLite road leaves behind";
    ASSERT_TRUE(QFile::exists(QDir(home).filePath(roadhome::Database)))
        << "the SQLite road left no program folder in " << home.toStdString();
    const RoadRestartDisplay display;
    ASSERT_TRUE(display.isOpen()) << "no X display: run under xvfb-run";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The same folder without the booking, copied before the program writes its settings there.
    const QTemporaryDir control;
    roadhome::copyFolder(home, control.path());
    ASSERT_TRUE(removeBookings(control.path()));

    const QImage booked = screenshotOfAStart(display, home, QStringLiteral("RoadRestart_Chart"));
    const QImage unbooked =
        screenshotOfAStart(display, control.path(), QStringLiteral("RoadRestart_ChartWithoutBooking"));
    ASSERT_FALSE(booked.isNull());
    ASSERT_EQ(booked.size(), unbooked.size());

    // The booking is a bar along the object's row of the chart, seven nights long: the pictures
    // differ in a band one row high and many days wide, and mostly all over it. Nothing else of
    // the window differs.
    const Difference difference = differenceOf(booked, unbooked);
    const QRect &bar = difference.bounds;
    const std::string area =
        QStringLiteral("%1x%2+%3+%4").arg(bar.width()).arg(bar.height()).arg(bar.x()).arg(bar.y()).toStdString();
    EXPECT_GT(bar.width(), 5 * bar.height()) << "differing area " << area;
    EXPECT_LE(bar.height(), MaxCellSize) << "differing area " << area;
    EXPECT_GT(difference.pixels, bar.width() * bar.height() / 2) << "differing pixels in " << area;
}

} // namespace
