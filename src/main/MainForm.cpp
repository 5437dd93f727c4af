#include "main/MainForm.h"

#include "ui_MainForm.h"

#include "app/AppConstants.h"
#include "app/AppGlobals.h"
#include "app/Globalvars.h"
#include "app/MenuRegistry.h"
#include "app/ShippedDefaults.h"
#include "chart/IChartHost.h"
#include "db/DBAdapter.h"
#include "db/KxSqlNoAnswer.h"
#include "db/KxSqlRefusal.h"
#include "db/Kxsql.h"
#include "db/OwnStep.h"
#include "db/SessionKeeper.h"
#include "db/SharedLongWork.h"
#include "db/TextCharacterSets.h"
#include "dialogs/DialogIcons.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/SystemMainForm.h"
#include "documents/DocManager.h"
#include "documents/KXOpenOffice.h"
#include "main/BrelvoApplication.h"
#include "main/FO_Maintenance.h"
#include "main/MainFormUpgrade.h"
#include "main/MaintenanceSwitches.h"
#include "main/MySqlSetup.h"
#include "main/NewDatabase.h"
#include "main/OutageAtCommandEdge.h"
#include "main/ProgramEnd.h"
#include "main/RefusalAtCommandEdge.h"
#include "platform/AppPaths.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"

#include <QApplication>
#include <array>

TMainForm *MainForm = nullptr;

namespace {

const QString MaintenanceSwitch = QStringLiteral("/M");
const QString SetUpOfficeSwitch = QStringLiteral("/SETUPOO");
const QString SetUpMySqlSwitch = QStringLiteral("/SETUPMYSQL");

const QString MySQL = QStringLiteral("MySQL");
const QString SQLite = QStringLiteral("SQLite");
const QString UnknownDriver =
    QStringLiteral("Kein Datenbanktreiber: die Verbindungsdatei nennt keinen bekannten DriverName");

constexpr int MaintenancePauseMs = 1000;
constexpr int MinimumWidth = 600;
constexpr int MinimumHeight = 400;

struct EngineProbe {
    QString connectionType;
    QString statement;
};

// Each engine's cheapest statement that needs a working connection, in the order they are tried.
const std::array<EngineProbe, 3> &engineProbes()
{
    static const std::array<EngineProbe, 3> probes = {{
        {MySQL, QStringLiteral("SHOW TABLES")},
        {SQLite, QStringLiteral("SELECT * FROM SQLITE_MASTER WHERE 0=1")},
        {QStringLiteral("Firebird"),
         QStringLiteral(
             "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG=0 AND RDB$VIEW_BLR IS NULL")},
    }};
    return probes;
}

// Switches are compared with their ASCII letters upper-cased; other letters stay as typed.
QString asciiUpper(QString text)
{
    for (QChar &character : text) {
        if (character >= u'a' && character <= u'z')
            character = QChar(character.unicode() - (u'a' - u'A'));
    }
    return text;
}

} // namespace

TMainForm::TMainForm(QWidget *owner, StartUpEnvironment environment)
    : QMainWindow(owner), m_ui(std::make_unique<Ui::TMainForm>()), m_environment(std::move(environment)),
      m_SQL(new KxSQL(this))
{
    MainForm = this;
    forgetOutagesTold();
    m_ui->setupUi(this);
    // A redraw's reload and a window's timer are the program's own steps, as the poll is.
    OwnStep::setRunner([this](const OwnStep::Step &step) { runOwnStep(step); });
    setObjectName(QStringLiteral("MainForm"));
    // Smaller, the toolbars and the chart no longer fit.
    setMinimumSize(MinimumWidth, MinimumHeight);
    setUpMenus();
    // The main component always traces its statements (only its Zeos back end writes the trace).
    m_SQL->SetSQLMonActive(true);
    try {
        m_startUpOk = startUp();
    } catch (const KxSqlRefusal &refusal) {
        // The start-up is the command a refusal during it stops.
        m_startUpOk = 0;
        tellRefusalAtCommandEdge(refusal);
    } catch (const KxSqlNoAnswer &outage) {
        // Without its database the program cannot start; the user starts it again once it is back.
        m_startUpOk = 0;
        ApplicationEvents1Exception(outage);
    }
}

TMainForm::~TMainForm()
{
    if (m_net)
        m_environment.dictionary->setIdSource(nullptr);
    // The services' connection may be a clone of this window's.
    m_environment.globals->releaseSQL(SQL());
    OwnStep::setRunner(nullptr);
    SharedLongWork::install({}, {});
    SharedLongWork::setMarksQuery(QString());
    MainForm = nullptr;
}

int TMainForm::startUp()
{
    m_startUpOk = 1;
    m_documentBarOpen = 0;
    m_maintenanceMode = false;
    installShippedDefaults(AppPaths::programFolder());
    ConfigIni = openConfigIni();
    m_hiddenInTray = false;
    showProgress(1, QStringLiteral("Brelvo Vurizizara wird gestartet..."));
    handleSwitchesBeforeDatabase(asciiUpper(firstArgument()));
    loadConfiguration();
    if (m_startUpOk == 1)
        prepareFilesAndPaths();
    if (m_startUpOk == 1 && asciiUpper(firstArgument()) == SetUpMySqlSwitch) {
        showProgress(20, QStringLiteral("Erweitere MySQL Zugriffsrechte..."));
        MySqlSetup(SQL(), *m_environment.dictionary).run(MySqlSetupSettings::read(*ConfigIni));
        m_startUpOk = 0;
    }
    if (m_startUpOk == 1)
        bindConnection();
    if (m_startUpOk == 1 && SQL().GetConnectionType() == MySQL)
        checkMySqlClient();
    probeConnection();
    if (m_startUpOk == 1) {
        SQL().OnError = [this](KxSQL *sender, const KxSqlError &error, const QString &where) {
            SQLError(sender, error, where);
        };
        // The services' own connection is a clone made now, which takes the handler along: a
        // refused read there would give what a missing row gives, and a setting read so would be
        // written back empty or stored a second time. The companies are read once the schema is
        // there: a new database has none yet.
        m_environment.globals->shareSQL(SQL());
        DocManager::setMainConnection(&SQL());
        m_startUpOk = checkDBVersion() ? 1 : 0;
    }
    if (m_startUpOk == 1)
        m_environment.globals->loadCompanies();
    if (m_maintenanceMode)
        openMaintenance();
    if (m_startUpOk == 1)
        afterStartUp();
    return m_startUpOk;
}

QString TMainForm::firstArgument() const
{
    return m_environment.arguments.value(1);
}

void TMainForm::handleSwitchesBeforeDatabase(const QString &switchText)
{
    if (switchText == MaintenanceSwitch) {
        m_maintenanceMode = true;
        m_startUpOk = 0;
    }
    if (switchText == SetUpOfficeSwitch) {
        const KXOpenOffice office(m_environment.openOfficeInstallFolder());
        if (office.isSocketConfigured() >= 0)
            office.configureSocket();
        m_startUpOk = 0;
    }
}

void TMainForm::loadConfiguration()
{
    showProgress(1, QStringLiteral("Lade Konfiguration..."));
    m_environment.globals->loadConfig(*ConfigIni, AppSettings, windowPlace());
    TSystemMainForm::setFormStyleSource([] { return AppSettings.formStyle; });
}

void TMainForm::prepareFilesAndPaths()
{
    showProgress(10, QStringLiteral("Setze SQL Instanz..."));
    setWindowTitle(AppConstants::ProductTitle);
    showProgress(15, QStringLiteral("Prüfe benötigte Dateien..."));
    m_environment.globals->checkNeededFiles();
    m_connectionPath = AppPaths::connectionsFolder() + u'/';
    SQL().SetFilePath(AppPaths::programFolder() + u'/');
    SQL().SetConnectionPath(m_connectionPath);
}

void TMainForm::bindConnection()
{
    showProgress(25, QStringLiteral("Setze Datenbank-Verbindungsoptionen..."));
    if (SQL().setDBConnectionMode(m_environment.globals->getDatabaseName()) == 1)
        return;
    m_startUpOk = 0;
    offerMaintenance(QStringLiteral("Fehler in der Datenbank-Konfiguration"),
                     QStringLiteral("Der Brelvo kann nicht gestartet werden!"),
                     QStringLiteral("Soll die Brelvo Wartung aufgerufen werden?"));
}

void TMainForm::checkMySqlClient()
{
    showProgress(35, QStringLiteral("Prüfe benötigte Dateien..."));
    if (m_environment.mySqlClientPresent())
        return;
    ShowDiag(QApplication::applicationName(), QStringLiteral("MySQL Laufzeitfehler!"),
             QStringLiteral("MySQL Client-Bibliothek nicht gefunden!"),
             QStringLiteral("Diese Datei befindet sich in ihrem MySQL-Server Verzeichnis und darf aus "
                            "lizenzrechtlichen Gründen nicht mit dem Brelvo Vurizizara ausgeliefert werden. Bitte "
                            "wenden Sie sich an den Support der Firma Velmar-DATA GmbH."),
             DialogIcons::Error, DiagButtons::Ok);
    m_startUpOk = 0;
}

void TMainForm::probeConnection()
{
    bool connectionError = false;
    bool engineKnown = false;
    for (const EngineProbe &probe : engineProbes()) {
        if (m_startUpOk != 1)
            break;
        showProgress(40, QStringLiteral("Teste Datenbankverbindung..."));
        if (SQL().GetConnectionType() != probe.connectionType)
            continue;
        engineKnown = true;
        connectionError = !SQL().probe(probe.statement);
        if (connectionError) {
            reportConnectionFailure(QStringLiteral("Fehler beim Aufbau der Datenbankverbindung!"));
        } else if (probe.connectionType == SQLite) {
            m_environment.dictionary->setUseTablePrefix();
        }
    }
    // Without a driver no database can be reached, let alone upgraded.
    if (m_startUpOk == 1 && !engineKnown) {
        reportConnectionFailure(UnknownDriver);
        connectionError = true;
    }
    if (!connectionError)
        return;
    showProgress(50, QStringLiteral("Fehler..."));
    offerMaintenance(QStringLiteral("Fehler bei Datenbankverbindung"), QStringLiteral(" "),
                     QStringLiteral("Soll die Brelvo Vurizizara Wartung aufgerufen werden?"));
}

void TMainForm::reportConnectionFailure(const QString &error)
{
    DialogService::instance().messageBox(MessageKind::Error,
                                         error + AppConstants::LineBreak + AppConstants::LineBreak +
                                             QStringLiteral("Der Brelvo wird nun beendet."),
                                         buttonBit(MessageButton::Ok));
    m_startUpOk = 0;
}

void TMainForm::offerMaintenance(const QString &header, const QString &comment, const QString &text)
{
    if (ShowDiag(QApplication::applicationName(), header, comment, text, DialogIcons::Question,
                 DiagButtons::Ja | DiagButtons::Nein) == DiagButtons::Ja)
        m_maintenanceMode = true;
}

bool TMainForm::checkDBVersion()
{
    SQL().setUseAddSlashes(true);
    bool result = true;
    m_databaseCreated = NewDatabase::holdsNoTable(SQL());
    if (m_databaseCreated)
        result = NewDatabase::createCurrentSchema(SQL(), *m_environment.dictionary);
    shareLongWork(*this, m_environment);
    if (result)
        result = upgradeDatabase(*this, m_environment);
    if (result)
        tellForeignCharacterSets();
    if (result) {
        // A database created before the indexes gets them before anything searches it.
        createSearchIndexes(*this, m_environment);
        result = MaintenanceSwitches::run(firstArgument(), SQL(), *m_environment.dictionary, m_environment.showProgress,
                                          maintenanceRuns());
    }
    showProgress(95, QStringLiteral("Brelvo Vurizizara Hauptformular wird geöffnet..."));
    return result;
}

void TMainForm::tellForeignCharacterSets()
{
    // Texts beyond such a character set are refused until the administrator converts it.
    const QString advice = TextCharacterSets::advice(SQL());
    if (!advice.isEmpty())
        DialogService::instance().messageBox(MessageKind::Warning, advice, buttonBit(MessageButton::Ok));
}

MaintenanceSwitches::BookingRuns TMainForm::maintenanceRuns()
{
    return {[this] { recalcOldBookings(); }, [this] { recalcAll1090(); }, [this] { recalcNet19(); },
            [this] { resetOldBookings(); }};
}

void TMainForm::openMaintenance()
{
    showProgress(60, QStringLiteral("Wartung wird aufgerufen..."));
    m_environment.pause(MaintenancePauseMs);
    {
        TMaintenanceForm form(this);
        MaintenanceForm = &form;
        form.showModal();
        MaintenanceForm = nullptr;
    }
    quitApplication();
}

WindowGeometry TMainForm::windowPlace() const
{
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // A maximised or minimised window is kept with the place and size it goes back to.
    const QRect normal = normalGeometry();
    const QPoint frame = geometry().topLeft() - pos();
    return {normal.x() - frame.x(), normal.y() - frame.y(), normal.width(), normal.height(), state};
}

void TMainForm::showProgress(int percent, const QString &text)
{
    m_environment.showProgress(percent, text);
}

void TMainForm::SQLError(KxSQL *, const KxSqlError &error, const QString &where)
{
    // The command stops here: nothing of it runs on with an empty result, and its edge tells it.
    throw KxSqlRefusal(error, where);
}

void TMainForm::quitApplication()
{
    // The office the program started ends with it, unless the user still has a document of it open;
    // not before the loop has returned, as a print or a document's fill may still be running on it.
    if (m_environment.registry && m_environment.registry->officeEnd())
        requestProgramEnd(m_environment.registry->officeEnd());
    else
        requestProgramEnd();
}
