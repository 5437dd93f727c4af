/*
 * Drives a window that repairs settings and writes a database schema to a file. The constructor
 * puts the settings frame into Panel1 and connects the three buttons. The path field links two of
 * them: Button1Click fills it from a save dialog and Button2Click reads it, together with the
 * chosen dialect, to create the schema file. Button3Click stores the settings, removes the frame
 * and ends the window with Ok.
 */
#include "main/FO_Maintenance.h"

#include "ui_FO_Maintenance.h"

#include "app/AppGlobals.h"
#include "app/FO_TransferDB.h"
#include "app/FR_BrelvoEinstellungen.h"
#include "app/Globalvars.h"
#include "app/RasManager.h"
#include "db/DBAdapter.h"
#include "db/SqlDialect.h"
#include "dialogs/WindowPlacement.h"
#include "main/BrelvoApplication.h"
#include "platform/CommandConnect.h"
#include "platform/IniFile.h"
#include "widgets/ModalResult.h"
#include "widgets/SaveDialogSafe.h"

#include <exception>
#include <optional>

TMaintenanceForm *MaintenanceForm = nullptr;

namespace {

// The exact, case-sensitive names of the dialects the schema can be written in.
std::optional<QString> connectionTypeOf(const QString &dbType)
{
    if (dbType == QStringLiteral("SQLITE"))
        return QStringLiteral("SQLite");
    if (dbType == QStringLiteral("MYSQL"))
        return QStringLiteral("MySQL");
    if (dbType == QStringLiteral("FIREBIRD"))
        return QStringLiteral("Firebird");
    // Without a match there is no value, and Button2Click returns before it touches a file.
    return std::nullopt;
}

} // namespace

TMaintenanceForm::TMaintenanceForm(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TMaintenanceForm>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("MaintenanceForm"));
    // CustomizeWindowHint drops the default title bar buttons, so just the hints named here apply;
    // there is no maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The size comes from setupUi, so this has to follow it.
    setFixedSize(size());
    // No occupancy chart exists here, and the company tab has no database to read from.
    const SettingsFrameServices services{AppSettings,
                                         *ConfigIni,
                                         TAppGlobals::getInstance(),
                                         nullptr,
                                         RasPhoneBook::standard(),
                                         {},
                                         [](QWidget *frameOwner) { TTransferDBForm::open(frameOwner); }};
    m_settingsFrame = new TAEinstellungen(m_ui->Panel1, services);
    // Set once and not by a layout, which suffices because the window cannot be resized.
    m_settingsFrame->setGeometry(m_ui->Panel1->rect());
    // The preset has to be a name that connectionTypeOf knows.
    m_ui->DBType->setCurrentText(QStringLiteral("FIREBIRD"));
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TMaintenanceForm::Button1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TMaintenanceForm::Button2Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TMaintenanceForm::Button3Click);
    centreOverMainWindow(*this);
}

TMaintenanceForm::~TMaintenanceForm() = default;

void TMaintenanceForm::Button1Click()
{
    // The schema script is written to the file: a new name is the usual answer.
    TSaveDialogSafe dialog(this, m_ui->Path->text());
    if (dialog.execute() && !dialog.selectedFiles().isEmpty())
        m_ui->Path->setText(dialog.selectedFiles().constFirst());
}

void TMaintenanceForm::Button2Click()
{
    const std::optional<QString> connectionType = connectionTypeOf(m_ui->DBType->currentText());
    if (!connectionType || m_ui->Path->text().isEmpty())
        return;
    try {
        DBAdapter::getInstance().createTables(nullptr, m_ui->Path->text(),
                                              SqlDialect::forConnectionType(*connectionType));
    } catch (const std::exception &error) {
        // An unwritable file is told to the user; the window stays usable.
        ApplicationEvents1Exception(error);
    }
}

void TMaintenanceForm::Button3Click()
{
    // Numbers that are not accepted keep the window open with nothing saved.
    if (!m_settingsFrame->numbersAccepted())
        return;
    m_settingsFrame->saveSettings();
    // Deleting the frame also takes it out of Panel1, so it is not destroyed a second time; the
    // null keeps settingsFrame() from handing out a dangling pointer.
    delete m_settingsFrame;
    m_settingsFrame = nullptr;
    setModalResult(ModalResult::Ok);
}
