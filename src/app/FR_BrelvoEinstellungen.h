#pragma once

#include "app/TrayOffer.h"

#include <QFrame>
#include <functional>
#include <memory>

namespace Ui {
class TAEinstellungen;
}
class CompanyRecords;
class IChartView;
class IniFile;
class RasPhoneBook;
class TAppGlobals;
class TRasManager;
struct TypedNumberField;
struct WorkstationSettings;

// What the settings frame works on. The references must outlive the frame.
struct SettingsFrameServices {
    WorkstationSettings &settings; // the workstation's settings in memory
    IniFile &config;               // config.ini, the file they are saved to
    TAppGlobals &globals;          // the agency's companies
    IChartView *chart = nullptr;   // null where no occupancy chart exists
    RasPhoneBook &phoneBook;
    // The chosen folder, "" when cancelled; empty: a standard folder dialog.
    std::function<QString(QWidget *owner)> browseForFolder;
    // "DBTools": the database tools; empty: the button does nothing.
    std::function<void(QWidget *owner)> openDatabaseTools;
    // Whether the desktop has a tray for the program's icon.
    bool trayAvailable = desktopHasTray();
};

// The workstation's settings on six tabs: general, occupancy chart, database connection entries,
// printer, the agency's company data and the online link. The controls hold the user's changes
// until a host calls saveSettings; the connection entries and the company data are stored by
// their own buttons at once.
class TAEinstellungen : public QFrame {
    Q_OBJECT
public:
    TAEinstellungen(QWidget *owner, SettingsFrameServices services);
    ~TAEinstellungen() override;

    // Whether the numbers of days hold counts their up-downs take; at the first that does not,
    // the refusal is said under its caption and the field gets the focus. Each is checked on
    // leaving as well.
    bool numbersAccepted() const;

    // Copies the controls into the settings, writes config.ini and asks the chart for a full
    // redraw. Throws FileError when config.ini refuses a write.
    void saveSettings();

    // "Datenbanken Einstellungen"
    void loadConnectionList();
    void ConnectionChange();
    void newDBClick();
    void saveDBClick();
    void delDBClick();
    void transferDBbtnClick();

    // "Eigene Daten"
    void loadCompanies();
    void showCompany(const QString &id);
    void lblCompanyIdChange();
    void btnSaveUserDataClick();
    // "Neue Firma": an empty company under the next number, whose name and address can be
    // typed until "Speichern" adds it; offered only where the companies were loaded.
    void btnNewCompanyClick();

    // The dependency rules between the controls.
    void cbFragnachClick();
    void cbResevierautoClick();
    void cbProxyClick();
    void cbAnonymClick();
    void cbAnfragenClick();

    void btnPathClick();
    // "Hinzufügen" and "Eigenschaften" of the dial-up entries.
    void Button1Click();
    void Button2Click();

protected:
    void changeEvent(QEvent *event) override;

private:
    void connectControls();
    void loadSettings();
    QList<TypedNumberField> typedFields() const;
    void loadChoices();
    void loadFlags();
    void loadOnlineLink();
    void loadDialUp();
    void offerDirectConnectionOnly();
    void offerTrayNoticeOnlyWithTray();
    void loadBookingHintItems();
    void fillRasConnections();
    void saveChoices();
    void saveFlags();
    void saveOnlineLink();
    void saveBookingHintItems();
    void showConnectionEntry(const QString &name);
    void clearConnectionEditor();
    // The companies with what the page holds: the new company added whole, or the chosen one's
    // editable fields; the id stored, empty when none is chosen.
    QString typedInto(CompanyRecords &companies) const;
    void fillCompanyChooser(const QString &id);
    QString chosenCompanyId() const;

    std::unique_ptr<Ui::TAEinstellungen> m_ui;
    SettingsFrameServices m_services;
    std::unique_ptr<TRasManager> m_rasManager;
    // The number of the company being entered, not yet among the records; empty when none is.
    QString m_newCompanyId;
};
