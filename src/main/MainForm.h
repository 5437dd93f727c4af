#pragma once

#include "main/StartUpEnvironment.h"

#include <QMainWindow>

class KxSQL;
class KxSqlError;
struct WindowGeometry;

// The main window. Its constructor runs the program's start-up and reports each step on the
// splash; the program enters its event loop only when startUpOk() is 1 afterwards.
class TMainForm : public QMainWindow {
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

    // The program's main SQL component.
    KxSQL &SQL() const { return *m_SQL; }

    // The error event of the program's SQL components: shows the failed operation and the
    // database's message and ends the program. Only a Firebird deadlock is passed over; the
    // operation then fails without a word.
    void SQLError(KxSQL *sender, const KxSqlError &error, const QString &where);

    // The owner-expense conversion of the upgrade to 1.0.5, with its progress window. True when
    // it completed; after a cancel or a failure the remaining bookings wait for the next start.
    bool recalcOwnerExpenses();

public slots:
    // Asks the program to end.
    void quitApplication();

private:
    int startUp();
    void handleSwitchesBeforeDatabase(const QString &switchText);
    void loadConfiguration();
    void prepareFilesAndPaths();
    void bindConnection();
    void checkMySqlClient();
    void probeConnection();
    void offerMaintenance(const QString &header, const QString &comment, const QString &text);
    bool checkDBVersion();
    void openMaintenance();
    void afterStartUp();
    void showProgress(int percent, const QString &text);
    // Where the window stands now, as the settings keep it.
    WindowGeometry windowPlace() const;
    QString firstArgument() const;

    StartUpEnvironment m_environment;
    KxSQL *m_SQL;
    int m_startUpOk = 0;
    bool m_maintenanceMode = false;
    bool m_hiddenInTray = false;
    int m_documentBarOpen = 0;
    QString m_connectionPath;
    QString m_helpFile;
};

// The one main window, set as soon as its construction begins, so the start-up's steps reach it.
extern TMainForm *MainForm;
