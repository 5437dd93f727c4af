/*
 * Builds the set of services and callbacks the start-up runs on. Plain values such as the shared
 * globals, the dictionary and the command line are filled in at once, while the other parts are
 * stored as functions that do their work when the start-up calls them. The registry is filled
 * before the environment is returned, so menus and toolbars find their commands from the
 * beginning. The coordination comes before the chart, because the chart factory takes it as a
 * parameter.
 */
#include "main/StartUpEnvironment.h"

#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "app/StartupForm.h"
#include "chart/BelegungsPlan.h"
#include "chart/SortGroupsAppSource.h"
#include "db/DBAdapter.h"
#include "documents/KXOpenOffice.h"
#include "main/DocumentCommands.h"
#include "main/EditorFrames.h"
#include "main/FreeObjectsCommand.h"
#include "main/GoToBookingCommand.h"
#include "main/MainChartDialogs.h"
#include "main/MySqlClientLibrary.h"
#include "main/NetSessionsRow.h"
#include "main/OrvantaAnfragenCommand.h"
#include "main/OrvantaCommands.h"
#include "main/ReleasedReservationsCommand.h"
#include "main/ReportFormCommand.h"
#include "net/NetControl.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollBar>
#include <QThread>

void registerProgramCommands(MenuRegistry &registry)
{
    registerEditorFrames(registry);
    registerFreeObjectsFrame(registry);
    registerNetSessionsFrame(registry);
    registerOrvantaAnfragenFrame(registry);
    registerMainReportForm(registry);
    registerDocumentCommands(registry);
    registerReleasedReservations(registry);
    registerGoToBooking(registry);
    registerOrvantaCommands(registry);
}

StartUpEnvironment StartUpEnvironment::standard()
{
    StartUpEnvironment environment;
    environment.globals = &TAppGlobals::getInstance();
    environment.dictionary = &DBAdapter::getInstance();
    // Qt needs the application object to exist here; without one it returns an empty list.
    environment.arguments = QCoreApplication::arguments();
    environment.showProgress = [](int percent, const QString &text) {
        // Without a splash the step is dropped, so callers need not check for one.
        if (StartupForm)
            StartupForm->setProgress(percent, text);
    };
    environment.mySqlClientPresent = mySqlClientLibraryPresent;
    environment.openOfficeInstallFolder = KXOpenOffice::getInstallPath;
    // Blocks the calling thread, so no events are handled meanwhile; a negative value would turn
    // into a huge unsigned wait.
    environment.pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    environment.registry = &MenuRegistry::instance();
    registerProgramCommands(*environment.registry);
    environment.netControl = [](const KxSQL &mainSql) -> NetControl & {
        // The connection is handed over before the instance is fetched, so the instance is not
        // asked for unconfigured.
        NetControl::setInstanceConnection(&mainSql);
        return NetControl::getInstance();
    };
    environment.createChart = [](QWidget *parent, IChartHost &host, KxSQL &mainSql, NetControl &net) {
        // Static, so it outlives this call and serves every chart made later.
        static const SortGroupsAppSource apps(AppSortGroups, TAppGlobals::getInstance());
        // The chart's scroll bar stands at its left, in the same frame.
        auto *frame = new QWidget(parent);
        auto *chart = new TBelegungsPlan(frame, AppSettings, apps, &host);
        chart->setDatabase(&mainSql, &DBAdapter::getInstance());
        chart->setNetControl(&net);
        chart->setDialogFactory(std::make_unique<MainChartDialogs>(mainSql, TAppGlobals::getInstance(),
                                                                   DBAdapter::getInstance(), net, AppSettings));
        // bPlanPopup belongs to the main window; the chart fills and opens it.
        auto *popup = new QMenu(parent->window());
        popup->setObjectName(QStringLiteral("bPlanPopup"));
        chart->setPopupMenu(popup);
        auto *layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(chart->scrollBar());
        // Stretch 1 gives the chart all spare width; the scroll bar keeps its own.
        layout->addWidget(chart, 1);
        return ChartHandle{frame, chart};
    };
    return environment;
}
