#pragma once

#include "billing/IWrongVatRecalculation.h"
#include "main/DayButtonRepeat.h"
#include "main/MaintenanceSwitches.h"
#include "main/StartUpEnvironment.h"

#include <QList>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>

namespace Ui {
class TMainForm;
}
namespace SearchIndexes {
struct Index;
}
class BackgroundOutageNotice;
class IChartHost;
class IChartView;
class KxSQL;
class KxSqlError;
class IdlePump;
class IndexStepBeside;
class QMenu;
class NetControl;
class QSystemTrayIcon;
class SessionKeeper;
class QTimer;
struct NetEvent;
class QTextBrowser;
class TKxXPSpeedButton;
struct WindowGeometry;

// The main window. Its constructor runs the program's start-up and reports each step on the
// splash; the program enters its event loop only when startUpOk() is 1 afterwards.
class TMainForm : public QMainWindow, public IWrongVatRecalculation {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *owner = nullptr, StartUpEnvironment environment = StartUpEnvironment::standard());
    ~TMainForm() override;

    // 1 when the start-up succeeded and the program is to run.
    int startUpOk() const { return m_startUpOk; }
    // The maintenance window was opened instead of the program.
    bool maintenanceMode() const { return m_maintenanceMode; }
    bool hiddenInTray() const { return m_hiddenInTray; }
    int documentBarOpen() const { return m_documentBarOpen; }
    const QString &connectionPath() const { return m_connectionPath; }
    const QString &helpFile() const { return m_helpFile; }
    int helpLoaded() const { return m_helpLoaded; }
    // The occupancy chart; null before the post-start set-up.
    IChartView *bPlan() const { return m_bPlan; }
    // One check for released reservations is due at the next idle pass.
    bool checkReservations() const { return m_checkReservations; }
    // Real seconds at the end of the last acting poll.
    int64_t lastPoll() const { return m_lastPoll; }
    // This instance's coordination; set up by the post-start set-up.
    NetControl &net() const { return *m_net; }
    // This instance's coordination, made at its first use: the post-start set-up, or this
    // workstation's long work in the start marked for the others.
    NetControl &coordination();
    // The coordination for a write of the session's row in the window's thread, once the keeper's
    // write in hand has ended: the window's thread takes the session back from the keeper.
    NetControl &coordinationWritingSession();
    // The start's index step beside the user's work where this start has one; null otherwise.
    IndexStepBeside *indexStepBeside() const { return m_indexStep; }
    // Builds the missing search indexes beside the user's work, the chart's load waiting for those it reads.
    void buildIndexesBeside(const QList<SearchIndexes::Index> &missing);

    // The event poll. One step: keeps the session alive, acts on the events sent to this session
    // and fires a delayed end that is due. It acts only when two whole seconds have passed since
    // the last acting step.
    void processNetEvents();
    // What the poll's worker runs each time it wakes.
    void MainSyncroFunc();
    // The poll worker's step: MainSyncroFunc as a background step.
    void pollStep();
    // The worker wakes the poll 1000 ms after the end of each step while it runs.
    bool pollWorkerRunning() const { return m_pollWorkerRunning; }

    // The program's main SQL component.
    KxSQL &SQL() const { return *m_SQL; }
    // The shared services of this run.
    TAppGlobals &globals() const { return *m_environment.globals; }

    // The error event of the program's SQL components: stops the command at the refused statement
    // (throws KxSqlRefusal), whose edge shows the failed operation and the database's message and
    // ends the program. Another workstation's change that ended a transaction (a MariaDB deadlock,
    // Firebird's update conflict) is no refusal: KxSQL throws it as KxSqlNoAnswer, told as such.
    void SQLError(KxSQL *sender, const KxSqlError &error, const QString &where);

    // The owner-expense conversion of the upgrade to 1.0.5, with its progress window. True when
    // it completed; after a cancel or a failure the remaining bookings wait for the next start.
    bool recalcOwnerExpenses();
    // The maintenance runs over the imported bookings, every booking for 1.0.9.0 and the VAT
    // rates from 2007 on, each with its progress window; after each the program ends.
    void resetOldBookings();
    void recalcOldBookings();
    void recalcAll1090();
    void recalcNet19() override;
    // The start-up checks for shared invoice numbers and wrong VAT rates.
    void checkInvoiceDupes();
    void checkWrongNet19();

    // The application's idle event: repeats a held day button, runs the pending check for
    // released reservations and marks the month shown. Sets done to false while a day button is
    // held, so the next pass comes at once.
    void ApplicationEvents1Idle(bool &done);
    // Frames the month button of the chart's first visible month; nothing while it is unchanged.
    void updateMonthButtons();
    // Fills the pictures of the toolbar buttons, from data/images with "/IMG", else from the
    // built-in pictures, and has the chart reload its cell pictures.
    void loadButtonImages();

public slots:
    // Asks the program to end: every end goes this way, so that the office ends with the program.
    void quitApplication();

    // Ends the program as its close box does, without the question: the system or a user asked
    // for the end by a signal, and nobody may be there to answer.
    void endAsClosed();

    // Ending the program, the tray.
    void Beenden1Click();
    void ProgramminsTray1Click();
    void CoolTrayIcon1DblClick();
    // The application was restored, from the tray or by the window manager: while the document
    // bar stands in for the main window, the window stays hidden and the bar is shown alone.
    void ApplicationEvents1Restore();
    // The help menu.
    void Inhalt1Click();
    void Index1Click();
    void Infober1Click();
    void Hotline1Click();

    // Commands that put an editor frame into the dialog host, one per menu item.
    void Neu1Click();
    void Bearbeiten1Click();
    void Rekursiverfassen1Click();
    void Neu2Click();
    void Bearbeiten2Click();
    void Neu3Click();
    void Bearbeiten3Click();
    void N17Click();
    void Abrechnung1Click();
    void Vermietobjekte2Click();
    void Preise1Click();
    void Kurkartenmodul1Click();
    void FreieObjekte1Click();
    void gelschteBuchungen1Click();
    void Einstellungen1Click();
    void Sortieren2Click();
    void Rechnungen2Click();
    void Ausstattungen1Click();
    void Leistungenbearbeiten1Click();
    void Dokumente1Click();
    void NetzwerkverbindungenClick();
    void Seriendruck1Click();
    void ListeanDokumentbergeben1Click();
    void Listeexportieren1Click();
    void Geburtstagskindersuchendrucken1Click();
    void Vakanzenberabeiten1Click();

    // Dialogs of their own: the report form on a start page, go to booking in a search mode,
    // released reservations, person types, the online service and the document bar.
    void openSearch(int page);
    void openGoToBooking(int mode);
    void FreigegebeneResevierungen1Click();
    void Belegung1Click();
    void Vakanzensenden1Click();
    void Vakanzenholen1Click();
    void DokumentManagerTaskbar1Click();
    // The offer for a guest and the agency-wide default charges and discounts.
    void Angebotdrucken1Click();
    void ZusatzKostenAbzge1Click();

    // The chart's input modes, the information switch and the print of the chart.
    void BTN_BuchungClick();
    void BTN_ResevierungClick();
    void BTN_KontingentClick();
    void BTN_SperrungClick();
    void BTN_SEARCHClick();
    void BTN_INFOClick();
    void BTN_BPRINTClick();

    // Moving the chart through time. The year button's caption holds the year the month buttons
    // and the year menu start from.
    void BTN_YEAR_REWINDClick();
    void BTN_YEARClick();
    void BTN_YEAR_FORWARDClick();
    void BTN_MONTHClick(int month);
    // "Akutelles Jahr", and the years 1 to 5 ahead (offset 1 to 5) and back (offset -1 to -5).
    void TBYC00Click();
    void TBYCClick(int offset);
    void BTN_DAY_REWINDClick();
    // "Heute" and day forward.
    void ToolButton48Click();
    void ToolButton49Click();
    void BTN_DAY_REWINDMouseDown();
    void BTN_DAY_REWINDMouseUp();
    void BTN_DAY_FORWARDMouseDown();
    void BTN_DAY_FORWARDMouseUp();

protected:
    // Stores the window's place and the settings, then asks when the settings want it.
    void closeEvent(QCloseEvent *event) override;
    // A window manager's restore from the minimised state is the application's restore.
    void changeEvent(QEvent *event) override;
    // The chart rebuilds its grid for the new size.
    void resizeEvent(QResizeEvent *event) override;
    // One row of the chart per wheel step, over the chart too.
    void wheelEvent(QWheelEvent *event) override;
    // The chart's widgets pass their wheel turns to the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The menus and toolbars: default items, the commands behind the items and buttons, and
    // which of them are available.
    void setUpMenus();
    void bindHostedRows();
    void bindDialogCommands();
    void bindToolbarButtons();
    void runHostedRow(int row);
    void setChartMode(int mode);
    QList<TKxXPSpeedButton *> modeButtons() const;
    void bindNavigation();
    void createYearMenu();
    QList<TKxXPSpeedButton *> monthButtons() const;
    int selectedYear() const;
    // Writes the year caption, then shows today's day and month of that year from 00:00.
    void showYear(int year);
    void watchChartWheel(QWidget *chartWidget);
    void turnWheel(int angle);
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    void openDueReleasedReservations();

    // The steps of the post-start set-up.
    void setUpCoordination();
    // Enters the shipped templates into the catalogue of the database this start created.
    void registerStarterTemplates();
    void showDuplicateNames();
    void loadSharedCaches();
    void registerUserColumns();
    void createChart();
    void restoreChartState();
    void checkBasicData();
    void setUpHelp();
    void placeWindow();

    // The poll's worker and the session's keep-alive, which runs on while dialogs are open.
    void startPollWorker();
    void stopPollWorker();
    // The close's work before the question: the poll stops, the window's place and the settings
    // are stored.
    void saveForClose();
    void startKeepAlive();
    void keepAlive();
    // A step the program takes by itself, not at the user's command: skipped while the program's
    // own index build runs; a database that does not answer it is tried again quietly at the next
    // turn, an outage that lasts shown in the status bar until a step goes through.
    void runBackgroundStep(const std::function<void()> &step);
    // A step of the program's own that the user did not ask for: a database it cannot reach is
    // told in the status bar once the outage lasts, never in a box; the step's next turn or the
    // next start takes it again.
    void runOwnStep(const std::function<void()> &step);
    void handleNetEvent(const NetEvent &event);
    void showNetMessage(const QString &sender, const QString &data);
    void refreshChartLocks();
    void fireDueLocalEvents();

    // Closing and the tray.
    void bindClosingCommands();
    void setUpTrayIcon();
    void hideToTray();
    void bindHelpCommands();
    // Shows a page of the help folder in the viewer; nothing when the help is not loaded.
    void showHelpPage(const QString &page);

    int startUp();
    void handleSwitchesBeforeDatabase(const QString &switchText);
    void loadConfiguration();
    void prepareFilesAndPaths();
    void bindConnection();
    void checkMySqlClient();
    void probeConnection();
    // The error box that ends the start-up; the maintenance offer follows it.
    void reportConnectionFailure(const QString &error);
    void offerMaintenance(const QString &header, const QString &comment, const QString &text);
    bool checkDBVersion();
    // Tells the administrator, once a start, what of a server database keeps its texts in a
    // character set that lacks characters.
    void tellForeignCharacterSets();
    MaintenanceSwitches::BookingRuns maintenanceRuns();
    // The start-up data checks, or the question of the 1.0.9.0 recalculation while it is due.
    void runDataChecks();
    // While the recalculation for 1.0.9.0 is due, asks whether to run it and runs it on Ja;
    // whether it was due (the VAT check waits until it is done).
    bool offerRecalculationFor1090();
    void checkInvoiceDupesUnlessOff();
    void checkWrongNet19UnlessOff();
    void openMaintenance();
    void afterStartUp();
    void showProgress(int percent, const QString &text);
    // Where the window stands now, as the settings keep it.
    WindowGeometry windowPlace() const;
    QString firstArgument() const;

    std::unique_ptr<Ui::TMainForm> m_ui;
    StartUpEnvironment m_environment;
    KxSQL *m_SQL;
    NetControl *m_net = nullptr;
    // Keeps the session from a thread of its own while this window's thread does not tick; made
    // with the coordination.
    std::unique_ptr<SessionKeeper> m_sessionKeeper;
    // This start created the database: its catalogue gets the shipped starter templates.
    bool m_databaseCreated = false;
    std::unique_ptr<IChartHost> m_chartHost;
    IChartView *m_bPlan = nullptr;
    bool m_checkReservations = false;
    DayButtonRepeat m_dayRepeat;
    // The month whose button is framed; 0 for none.
    int m_markedMonth = 0;
    QMenu *m_yearMenu = nullptr;
    IdlePump *m_idlePump = nullptr;
    IndexStepBeside *m_indexStep = nullptr;
    // Wheel angle not yet turned into a whole step.
    int m_wheelAngle = 0;
    int m_helpLoaded = 0;
    int64_t m_lastPoll = 0;
    int m_startUpOk = 0;
    bool m_maintenanceMode = false;
    bool m_hiddenInTray = false;
    int m_documentBarOpen = 0;
    QString m_connectionPath;
    QString m_helpFile;
    // The help viewer, made on first use.
    QTextBrowser *m_helpViewer = nullptr;

    // The poll.
    struct LocalEvent {
        int64_t time;
        QString event;
    };
    QTimer *m_pollWorker = nullptr;
    bool m_pollWorkerRunning = false;
    QTimer *m_keepAliveTimer = nullptr;
    // Above 0 while a call into the coordination or a dialog opened inside one is under way.
    int m_netBusy = 0;
    // What the background steps make of a database that does not answer them; made at the first.
    BackgroundOutageNotice *m_outageNotice = nullptr;
    QList<LocalEvent> m_localEvents;

    // Null where the desktop has no tray.
    QSystemTrayIcon *m_trayIcon = nullptr;
};

// The one main window, set as soon as its construction begins, so the start-up's steps reach it.
extern TMainForm *MainForm;
