#include "main/MainChartHost.h"
#include "main/MainForm.h"

#include "ui_MainForm.h"

#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/Minidb.h"
#include "db/SessionKeeper.h"
#include "db/SharedLongWork.h"
#include "dialogs/DialogIcons.h"
#include "dialogs/Kxdialogclass.h"
#include "main/HostedCommand.h"
#include "main/IdlePump.h"
#include "main/IndexStepBeside.h"
#include "masterdata/StarterTemplates.h"
#include "net/NetControl.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

namespace {

// The booking mode a start restores: 1 to 4; anything else, the search mode 5 included, is 1.
int restoredBookingType(int stored)
{
    return stored < 1 || stored > 4 ? 1 : stored;
}

// The stored place counts only where it lies on a screen that is there now.
bool onPresentScreen(const QPoint &topLeft)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(topLeft))
            return true;
    }
    return false;
}

Qt::WindowStates windowStateOf(int state)
{
    switch (state) {
    case 1:
        return Qt::WindowMinimized;
    case 2:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

} // namespace

void TMainForm::afterStartUp()
{
    setUpCoordination();
    if (m_databaseCreated)
        registerStarterTemplates();
    m_ui->BTN_YEAR->setCaption(QString::number(civilDate(Clock::instance().civilSeconds()).year()));
    if (m_indexStep) {
        // The question comes before the chart as at every start: it reads no booking. Only the
        // checks that read the bookings wait for the indexes they read through.
        const bool recalculationDue = offerRecalculationFor1090();
        m_indexStep->whenCheckIndexesBuilt([this, recalculationDue] {
            checkInvoiceDupesUnlessOff();
            if (!recalculationDue)
                checkWrongNet19UnlessOff();
        });
    } else {
        runDataChecks();
    }
    showDuplicateNames();
    loadSharedCaches();
    registerUserColumns();
    reloadRentObjectList(*m_environment.globals, AppSortGroups);
    if (m_indexStep)
        m_indexStep->waitForChartIndexes();
    createChart();
    if (m_indexStep) {
        m_indexStep->readChartsPaymentsOnceIndexed(*m_bPlan);
        m_indexStep->startOnceChartDrawn(*m_bPlan);
    }
    restoreChartState();
    loadButtonImages();
    checkBasicData();
    setUpHelp();
    placeWindow();
    setUpTrayIcon();
    // Real seconds, so the poll does not jump when daylight saving time changes; the poll's
    // worker starts right after.
    m_lastPoll = Clock::instance().utcSeconds();
    startPollWorker();
    startKeepAlive();
    m_idlePump = new IdlePump([this](bool &done) { ApplicationEvents1Idle(done); }, this);
}

void TMainForm::runDataChecks()
{
    checkInvoiceDupesUnlessOff();
    if (!offerRecalculationFor1090())
        checkWrongNet19UnlessOff();
}

void TMainForm::checkInvoiceDupesUnlessOff()
{
    if (globals().getGlobalValue(GlKeys::NoInvoiceDupeCheck).isEmpty())
        checkInvoiceDupes();
}

void TMainForm::checkWrongNet19UnlessOff()
{
    if (globals().getGlobalValue(GlKeys::NoWrongNet19Check).isEmpty())
        checkWrongNet19();
}

bool TMainForm::offerRecalculationFor1090()
{
    if (!globals().getGlobalValue(GlKeys::RecalculationFor1090Done).isEmpty())
        return false;
    if (DialogService::instance().messageBox(MessageKind::Confirmation,
                                             QStringLiteral("Die Buchungen müssen für die Version 1.0.9.0 "
                                                            "angepasst werden. Soll die Berechnung gestartet "
                                                            "werden?"),
                                             buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No)) ==
        MessageButton::Yes)
        recalcAll1090();
    return true;
}

void TMainForm::buildIndexesBeside(const QList<SearchIndexes::Index> &missing)
{
    m_indexStep = new IndexStepBeside(SQL(), *m_environment.dictionary, missing, *m_ui->StatusBar1, this,
                                      [this](const std::function<void()> &step) { runOwnStep(step); });
}

void TMainForm::setUpCoordination()
{
    // Before anything draws an id: the coordination copies the main component's connection and
    // error handler, and the dictionary draws new ids through it.
    m_environment.dictionary->setIdSource(&coordination());
}

NetControl &TMainForm::coordination()
{
    if (!m_net) {
        m_net = &m_environment.netControl(SQL());
        // A database file's waits read the other workstations' marks beside the waiting connection.
        SharedLongWork::setMarksQuery(m_net->anotherLongWorkQuery());
        // From the session's first statement on, whatever the window's thread then does: the
        // start's widening or schema changes may come first.
        m_sessionKeeper = SessionKeeper::forConnection(SQL());
        m_sessionKeeper->ticked(m_net->sessionRefresh());
    }
    return *m_net;
}

NetControl &TMainForm::coordinationWritingSession()
{
    NetControl &net = coordination();
    m_sessionKeeper->ticked(net.sessionRefresh());
    return net;
}

void TMainForm::registerStarterTemplates()
{
    DocumentTemplates catalogue(SQL(), *m_environment.dictionary, net());
    StarterTemplates::registerIn(catalogue);
}

void TMainForm::showDuplicateNames()
{
    const QString names = m_environment.globals->getDuplicateRentObjectNames();
    if (names.isEmpty())
        return;
    ShowDiag(QApplication::applicationName(), QStringLiteral("Doppelte App-Namen!"),
             QStringLiteral("Es wurden doppelte Appartement-Namen gefunden!"),
             QStringLiteral("Bitte benennen Sie diese Appartements um, da sonst eine fehlerhafte Darstellung der "
                            "Belegungen im Belegungsplan (sowie fehlerhafte Speicherung der Daten) auftreten kann! "
                            "Folgende Appartementnamen sind doppelt vergeben:\r\n") +
                 names,
             DialogIcons::Error, DiagButtons::Ok);
}

void TMainForm::loadSharedCaches()
{
    m_environment.globals->loadInvoiceSettings();
}

void TMainForm::registerUserColumns()
{
    for (const DBTable table : {DBTables::CU, DBTables::OW, DBTables::RO})
        m_environment.dictionary->loadDynFields(table, SQL());
}

void TMainForm::createChart()
{
    auto host = std::make_unique<MainChartHost>(
        m_ui->BTN_YEAR, [this] { updateMonthButtons(); }, m_ui->StatusBar1, m_ui->AppComboBox);
    host->setDayButtonRelease([this] {
        m_dayRepeat.release(DayButtonRepeat::Button::Rewind);
        m_dayRepeat.release(DayButtonRepeat::Button::Forward);
    });
    m_chartHost = std::move(host);
    const ChartHandle chart = m_environment.createChart(m_ui->ChartArea, *m_chartHost, SQL(), *m_net);
    m_ui->ChartLayout->addWidget(chart.widget, 0, 0);
    // The print panel shares the chart's place and covers it while a print runs.
    m_ui->PrintPanel->raise();
    m_bPlan = chart.view;
    watchChartWheel(chart.widget);
}

void TMainForm::restoreChartState()
{
    AppSettings.bookingType = restoredBookingType(AppSettings.bookingType);
    m_bPlan->SetBookingType(AppSettings.bookingType);
    modeButtons().at(AppSettings.bookingType - 1)->setDrawBorder(true);
    m_ui->BTN_INFO->setDrawBorder(AppSettings.showInformation);
    if (AppSettings.reservationAutomatic)
        m_checkReservations = AppSettings.showReservations;
    m_dayRepeat.reset();
}

void TMainForm::checkBasicData()
{
    const int64_t today = civilDayStart(Clock::instance().civilSeconds());
    const QString rate = m_environment.globals->getGlobalTax(today);
    if (rate.isEmpty() || rate == QStringLiteral("0"))
        SimpleDiag(QStringLiteral("Keine Mehrwertsteuer in der Datenbank hinterlegt"),
                   QStringLiteral("Sie haben keinen Mehrwertsteuersatz hinterlegt!\r\nBitte tragen Sie die "
                                  "Mehrwertsteuerbeträge unter Optionen->Rechnung ein, Standardwerte werden Ihnen "
                                  "vorgeschlagen."));
    TMiniDB personTypes;
    personTypes.WriteRawText(m_environment.globals->getTravelerGroup());
    if (personTypes.GetRecordCount() == 0)
        SimpleDiag(QStringLiteral("Keine Belegungstypen"),
                   QStringLiteral("Sie haben keine Belegungstypen hinterlegt!\r\nBitte geben Sie die "
                                  "Belegungstypen an!"));
}

void TMainForm::setUpHelp()
{
    m_helpFile = QDir(AppPaths::programFolder()).absoluteFilePath(QStringLiteral("help/default.htm"));
    // The help is our own HTML, shown by the program itself: it is always there to be shown. A
    // missing page is told when the user asks for it, not at every start.
    m_helpLoaded = 1;
}

void TMainForm::placeWindow()
{
    const WindowGeometry &stored = AppSettings.mainForm;
    resize(stored.width, stored.height);
    const QPoint topLeft(stored.left, stored.top);
    if (onPresentScreen(topLeft)) {
        move(topLeft);
    } else {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    setWindowState(windowStateOf(stored.state));
}
