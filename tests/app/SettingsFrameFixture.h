#pragma once

#include "app/AppGlobals.h"
#include "app/FR_BrelvoEinstellungen.h"
#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "app/RasManager.h"
#include "app/WorkstationSettings.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "support/ProgramFolder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// Stands in for the occupancy chart: a booking mode and the redraws asked for.
class FakeChart : public IChartView {
public:
    explicit FakeChart(int bookingType) : m_bookingType(bookingType) {}

    int GetBookingType() const override { return m_bookingType; }
    void SetBookingType(int bookingType) override { m_bookingType = bookingType; }
    void setRedrawFull(bool redrawFull) override { redrawFullCalls << redrawFull; }
    void print() override {}

    QList<bool> redrawFullCalls;

private:
    int m_bookingType;
};

// A phone book with entries and both dialogs; "Hinzufügen" adds the entry named newEntry.
class TestPhoneBook : public RasPhoneBook {
public:
    QStringList entryNames() const override { return entries; }
    DialogCall createEntry(QWidget *) override
    {
        ++createCalls;
        if (call == DialogCall::Shown)
            entries << newEntry;
        return call;
    }
    DialogCall editEntry(QWidget *, const QString &entryName) override
    {
        editedEntries << entryName;
        return call;
    }

    QStringList entries{QStringLiteral("Büro"), QStringLiteral("Mobil")};
    QString newEntry = QStringLiteral("Neu");
    DialogCall call = DialogCall::Shown;
    int createCalls = 0;
    QStringList editedEntries;
};

// Every section/key of an INI file with its value, keys in upper case.
using IniContents = std::map<QString, QString>;

inline IniContents contentsOf(const IniFile &file)
{
    IniContents contents;
    for (const QString &section : file.readSections()) {
        for (const QString &key : file.readSection(section))
            contents[section.toUpper() + u'/' + key.toUpper()] = file.readString(section, key, {});
    }
    return contents;
}

// A program folder of its own with config.ini, the settings loaded from it as at start-up, a
// recorder for every message, and the frame made on them.
class SettingsFrameTest : public ::testing::Test {
public:
    void SetUp() override
    {
        DialogService::setInstance(&dialogs);
        config = openConfigIni();
    }

    void TearDown() override
    {
        frame.reset();
        DialogService::setInstance(nullptr);
    }

    void writeConfig(const QByteArray &text) { folder.writeFile(QStringLiteral("data/config.ini"), text); }

    // Loads the settings from config.ini and opens the frame on them.
    TAEinstellungen &open(IChartView *chart = nullptr)
    {
        settings = WorkstationSettings();
        globals.loadConfig(*config, settings, WindowGeometry{});
        SettingsFrameServices services{settings, *config, globals, chart, phoneBook, {}, {}};
        services.browseForFolder = [this](QWidget *) { return chosenFolder; };
        services.openDatabaseTools = [this](QWidget *) { ++databaseToolCalls; };
        services.trayAvailable = trayAvailable;
        frame = std::make_unique<TAEinstellungen>(nullptr, services);
        return *frame;
    }

    template <typename Control = QWidget> Control *control(const char *name) const
    {
        auto *found = frame->findChild<Control *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    bool checked(const char *name) const { return control<QAbstractButton>(name)->isChecked(); }
    bool enabled(const char *name) const { return control(name)->isEnabled(); }
    QString text(const char *name) const { return control<QLineEdit>(name)->text(); }
    void type(const char *name, const QString &value) const { control<QLineEdit>(name)->setText(value); }

    ScopedProgramFolder folder;
    // The frame's desktop has a tray unless a test takes the real one's answer.
    bool trayAvailable = true;
    RecordingDialogService dialogs;
    std::unique_ptr<IniFile> config;
    WorkstationSettings settings;
    TAppGlobals globals;
    TestPhoneBook phoneBook;
    QString chosenFolder;
    int databaseToolCalls = 0;
    std::unique_ptr<TAEinstellungen> frame;
};
