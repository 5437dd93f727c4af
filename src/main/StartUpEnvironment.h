#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class DBAdapter;
class IChartHost;
class IChartView;
class KxSQL;
class MenuRegistry;
class NetControl;
class QWidget;
class TAppGlobals;

// The occupancy chart in the main window: the widget that fills the client area and its view.
struct ChartHandle {
    QWidget *widget = nullptr;
    IChartView *view = nullptr;
};

// What the start-up reaches outside the main window and the database. The program starts with
// standard(); a test replaces single parts to drive and observe the start-up.
struct StartUpEnvironment {
    // The global services and the data dictionary the program shares.
    TAppGlobals *globals = nullptr;
    DBAdapter *dictionary = nullptr;
    // The command line, the program's name first; only the first argument after it counts.
    QStringList arguments;
    // Shows a step of the start-up on the splash.
    std::function<void(int percent, const QString &text)> showProgress;
    // Whether connections to MySQL servers can be made at all.
    std::function<bool()> mySqlClientPresent;
    // The office suite's installation folder whose settings "/SETUPOO" changes; empty for none.
    std::function<QString()> openOfficeInstallFolder;
    // Lets the user read the splash before the maintenance window opens.
    std::function<void(int milliseconds)> pause;
    // What the menus and toolbars open.
    MenuRegistry *registry = nullptr;
    // This instance's coordination, configured from the main SQL component (its connection and
    // its error handler).
    std::function<NetControl &(const KxSQL &mainSql)> netControl;
    // Makes the occupancy chart as a child of the given widget, reading its bookings through the
    // main SQL component and the locked periods through the coordination, which is up by then.
    std::function<ChartHandle(QWidget *parent, IChartHost &host, KxSQL &mainSql, NetControl &net)> createChart;

    static StartUpEnvironment standard();
};

// Everything the program's menus and toolbars open; a test that drives the whole program
// registers the same set in its own registry.
void registerProgramCommands(MenuRegistry &registry);
