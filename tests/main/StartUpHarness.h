#pragma once

#include "app/AppGlobals.h"
#include "app/MenuRegistry.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/SystemMainForm.h"
#include "documents/DocManager.h"
#include "main/BrelvoApplication.h"
#include "main/MainForm.h"
#include "main/ProgramEnd.h"
#include "main/RecordingChart.h"
#include "net/NetControl.h"
#include "platform/Clock.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "platform/ModalRunner.h"
#include "support/ProgramFolder.h"
#include "support/ShippedProgramFiles.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QList>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

// A fresh installation in a folder of its own, started as the program starts, with every splash
// step, dialog and modal window recorded. Dialogs are answered from a script, else as by their
// close box.
class StartUpHarness {
public:
    // How the program folder looks before the first start.
    enum class Installation {
        // Holding the files the program ships, copied by the test.
        ShippedFiles,
        // Empty, named by BRELVO_HOME: what the program needs, it installs itself.
        EmptyHome,
        // The given folder as another run of the program left it.
        Existing,
    };

    explicit StartUpHarness(Installation installation = Installation::ShippedFiles, const QString &home = {})
        : folder(folderKind(installation), home)
    {
        if (installation == Installation::ShippedFiles)
            copyShippedProgramFiles(folder.path());
        const SystemClock now;
        clock.setCivilSeconds(now.civilSeconds());
        clock.setUtcSeconds(now.utcSeconds());
        clock.setMonotonicMs(now.monotonicMs());
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        ModalRunner::setInstance(&runner);
        // As the program's application does: a command's failure is told to the user.
        installProgramFailureTeller();
    }

    ~StartUpHarness()
    {
        endWindow();
        TSystemMainForm::setFormStyleSource(nullptr);
        ModalRunner::setEndRequested(false);
        ModalRunner::setInstance(nullptr);
        CommandEdge::setTeller({});
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
    }

    StartUpHarness(const StartUpHarness &) = delete;
    StartUpHarness &operator=(const StartUpHarness &) = delete;

    // As the program ends: what an end asked for leaves runs before the main window goes, and the
    // document manager, which reads through the window's connection, goes with it.
    void endWindow()
    {
        runProgramEnd();
        DocManager::freeInstance();
        mainForm.reset();
        net.reset();
    }

    void chooseConnection(const QString &entry) const
    {
        IniFile(settingsFile("config.ini")).writeString("DATABASE", "DatabaseConnection", entry);
    }

    void writeConnectionEntry(const QString &entry, const QList<std::pair<QString, QString>> &keys) const
    {
        IniFile list(settingsFile("connections.ini"), IniFile::Access::Private);
        for (const auto &[key, value] : keys)
            list.writeString(entry, key, value);
    }

    // The entry that reaches the test's database as a user would enter it.
    void writeConnectionEntry(const QString &entry, const TestDatabase &database) const
    {
        if (database.engine() == TestDatabase::SQLite) {
            writeConnectionEntry(entry, {{"Type", "SQLITE"}, {"Database", database.databaseName()}});
            return;
        }
        writeConnectionEntry(entry, {{"Type", database.engine().toUpper()},
                                     {"Host", QStringLiteral("%1:%2").arg(database.host()).arg(database.port())},
                                     {"Username", database.user()},
                                     {"Password", database.password()},
                                     {"Database", database.databaseName()}});
    }

    // A file of data/, the folder made as a person makes it to write the file before the first
    // start in an empty folder.
    QString settingsFile(const QString &name) const
    {
        QDir().mkpath(folder.filePath("data"));
        return folder.filePath("data/" + name);
    }

    // Constructs the main window, which runs the start-up; a second call starts anew in the same
    // folder, as the program started again.
    TMainForm &start(const QString &argument = QString())
    {
        endWindow();
        chart = nullptr;
        chartNet = nullptr;
        ModalRunner::setEndRequested(false);
        percents.clear();
        texts.clear();
        globals = std::make_unique<TAppGlobals>();
        StartUpEnvironment environment = StartUpEnvironment::standard();
        if (!programServices) {
            environment.globals = globals.get();
            environment.dictionary = &dictionary;
        }
        environment.arguments = {QStringLiteral("brelvo")};
        if (!argument.isNull())
            environment.arguments << argument;
        environment.showProgress = [this](int percent, const QString &text) {
            percents << percent;
            texts << text;
            if (onProgress)
                onProgress(text);
        };
        environment.mySqlClientPresent = [this] { return mySqlClientPresent; };
        environment.openOfficeInstallFolder = [this] { return officeFolder; };
        environment.pause = [](int) {};
        environment.registry = &registry;
        environment.netControl = [this](const KxSQL &mainSql) -> NetControl & {
            net = std::make_unique<NetControl>(
                mainSql.clone(), clock, [](int) {}, SessionIdentity{sessionId, sessionName});
            return *net;
        };
        if (!programChart) {
            environment.createChart = [this](QWidget *parent, IChartHost &, KxSQL &, NetControl &coordination) {
                chart = new RecordingChart(parent);
                chartNet = &coordination;
                return ChartHandle{chart, chart};
            };
        }
        mainForm = std::make_unique<TMainForm>(nullptr, environment);
        return *mainForm;
    }

    // Shows the started main window at a size the offscreen screen holds, as the user works with
    // it; false when it did not start or did not show.
    // A start that failed names what it told the user, and the full text of its last message.
    testing::AssertionResult showStarted()
    {
        if (!mainForm || mainForm->startUpOk() != 1) {
            const QString last = dialogs.requests().isEmpty() ? QString() : dialogs.requests().last().text;
            return testing::AssertionFailure() << "the start failed; told: "
                                               << shownDialogs().join(QStringLiteral(" | ")).toStdString()
                                               << "; last text: " << last.toStdString();
        }
        mainForm->resize(1000, 640);
        mainForm->show();
        if (!QTest::qWaitForWindowExposed(mainForm.get()))
            return testing::AssertionFailure() << "the main window was never exposed";
        return testing::AssertionSuccess();
    }

    // One guest, rental object and owner row, so that the editing commands are not refused.
    bool addOneOfEach()
    {
        KxSQL &sql = mainForm->SQL();
        for (DBTable table : {DBTables::CU, DBTables::RO, DBTables::OW}) {
            if (!sql.Execute(
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (1)")
                        .arg(dictionary.getTableName(table), dictionary.getFieldName(table, QStringLiteral("ID")))))
                return false;
        }
        return true;
    }

    // The notices of a database without VAT rates and person types, as shownDialogs() gives them.
    static QStringList basicDataNotices()
    {
        return {QStringLiteral("SimpleDiag: Keine Mehrwertsteuer in der Datenbank hinterlegt"),
                QStringLiteral("SimpleDiag: Keine Belegungstypen")};
    }

    // What the user saw, one line per dialog: its kind and its header (ShowDiag, SimpleDiag) or
    // the first line of its text.
    QStringList shownDialogs() const
    {
        QStringList shown;
        for (const DialogRequest &request : dialogs.requests()) {
            switch (request.type) {
            case DialogRequest::Type::ShowDiag:
                shown << QStringLiteral("ShowDiag: ") + request.header;
                break;
            case DialogRequest::Type::SimpleDiag:
                shown << QStringLiteral("SimpleDiag: ") + request.comment;
                break;
            case DialogRequest::Type::MessageBox:
                shown << messageKindCaption(request.kind) + QStringLiteral(": ") +
                             request.text.section(QStringLiteral("\r\n"), 0, 0);
                break;
            default:
                shown << request.text;
            }
        }
        return shown;
    }

    ScopedProgramFolder folder;
    RecordingDialogService dialogs;
    ScriptedModalRunner runner;
    DBAdapter dictionary;
    MenuRegistry registry;
    ManualClock clock;
    QString sessionId = QStringLiteral("00000000000000000000000000000001");
    // The workstation's name in the session list.
    QString sessionName = QStringLiteral("TEST/user");
    // Made by the start-up from the main component; gone with the main window.
    std::unique_ptr<NetControl> net;
    // The chart the start-up makes; with programChart the program's own chart is made
    // instead and chart stays null.
    RecordingChart *chart = nullptr;
    // The coordination the chart was given to read the locked periods.
    NetControl *chartNet = nullptr;
    bool programChart = false;
    // With programServices the start-up configures the program's own global services and data
    // dictionary, which the editors the menus open use, instead of globals and dictionary.
    bool programServices = false;
    std::unique_ptr<TAppGlobals> globals;
    std::unique_ptr<TMainForm> mainForm;
    QList<int> percents;
    QStringList texts;
    // Called with each progress text as the start shows it: what happens at that point of the start.
    std::function<void(const QString &)> onProgress;
    bool mySqlClientPresent = true;
    QString officeFolder;

private:
    static ScopedProgramFolder::Kind folderKind(Installation installation)
    {
        switch (installation) {
        case Installation::EmptyHome:
            return ScopedProgramFolder::Kind::EmptyHome;
        case Installation::Existing:
            return ScopedProgramFolder::Kind::Existing;
        default:
            return ScopedProgramFolder::Kind::Prepared;
        }
    }
};
