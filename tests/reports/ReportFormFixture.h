/*
 * Gives a GoogleTest case a report form that runs apart from the real clock, real message boxes
 * and a live database. SetUp installs the replacements as global instances and fills groups and
 * companies; a test then calls open, which builds the form on the fixture's own members, and reads
 * or changes its widgets by object name through control. TearDown destroys the form before it
 * takes the global instances away.
 */
#pragma once

#include "app/AppSortGroups.h"
#include "app/CompanyRecords.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/IniFile.h"
#include "reports/SucheNew.h"
#include "support/ProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

// The report form in a program folder of its own, with the clock at 15.01.2025 10:00 and every
// message recorded. Its connection reaches no database: the owner and company lists stay empty
// apart from the configured companies.
class ReportFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.setCivilSeconds(civilSecondsOf(QDate(2025, 1, 15), QTime(10, 0)));
        Clock::setInstance(&clock);
        DialogService::setInstance(&dialogs);
        companies.add({});
        companies.add({});
        groups.AddGroup(QStringLiteral("Alle"));
        groups.AddGroup(QStringLiteral("Strand"));
    }

    void TearDown() override
    {
        // The form goes first, while the clock and the dialog service are still installed for
        // whatever it does on its way out.
        form.reset();
        DialogService::setInstance(nullptr);
        Clock::setInstance(nullptr);
    }

    TSucheNew &open(int page, bool extendedArrivalSearch = true)
    {
        // A form opened earlier is destroyed only after the new one has been built, so for a
        // moment both exist.
        form = std::make_unique<TSucheNew>(
            nullptr, ReportFormServices{sql, DBAdapter::getInstance(), groups, companies, extendedArrivalSearch});
        form->setPageIndex(page);
        form->show();
        return *form;
    }

    // Ends the form with result 2. The fixture keeps owning the object, so its widgets can be read
    // until the next open or TearDown.
    void close() { form->done(2); }

    template <typename T> T *control(const char *name) const
    {
        // An unknown name or a wrong widget type is recorded as a failure and still returned as
        // null; the name has to match before a caller dereferences the result.
        T *found = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QListWidget &columns() const { return *control<QListWidget>("CheckListBox1"); }
    QStringList captions() const
    {
        QStringList texts;
        for (int row = 0; row < columns().count(); ++row)
            texts << columns().item(row)->text();
        return texts;
    }
    QStringList checkedCaptions(const char *list = "CheckListBox1") const
    {
        QStringList texts;
        const QListWidget &widget = *control<QListWidget>(list);
        for (int row = 0; row < widget.count(); ++row) {
            if (widget.item(row)->checkState() == Qt::Checked)
                texts << widget.item(row)->text();
        }
        return texts;
    }
    void check(const char *list, const QString &text, bool checked) const
    {
        // The text has to match exactly one row. None or several end this helper with a fatal
        // failure, but the calling test runs on.
        const QList<QListWidgetItem *> items = control<QListWidget>(list)->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items.first()->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    QStringList comboItems(const char *name) const
    {
        QStringList texts;
        const QComboBox &combo = *control<QComboBox>(name);
        for (int row = 0; row < combo.count(); ++row)
            texts << combo.itemText(row);
        return texts;
    }

    QString settingsPath() const { return folder.filePath(QStringLiteral("data/suche.ini")); }
    IniFile settings() const { return IniFile(settingsPath()); }

    // Declared first and so destroyed last: the folder outlasts the other members.
    ScopedProgramFolder folder;
    ManualClock clock;
    RecordingDialogService dialogs;
    KxSQL sql;
    TAppSortGroups groups;
    CompanyRecords companies;
    std::unique_ptr<TSucheNew> form;
};
