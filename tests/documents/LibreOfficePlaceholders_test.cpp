/*
 * Drives the document bar's buttons and combo boxes against a real office and inspects the
 * resulting document over a second connection. The bar creates a document and inserts
 * placeholders; the probe then reads the variables' masters and the fields that depend on them.
 * Dialogs go to a recorder, so an unexpected message shows up as a recorded request.
 */
#include "db/DBAdapter.h"
#include "documents/DManagerTaskBar.h"
#include "documents/KXOpenOffice.h"
#include "documents/UnoOfficeSession.h"
#include "platform/DialogService.h"
#include "support/ProcessDisplay.h"
#include "support/ProgramFolder.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The document bar on the real office, headless as in CI.
class LibreOfficePlaceholders : public ::testing::Test {
protected:
    // Declared first, so it is set up before the other members and outlives them.
    ProcessDisplay m_headless;

    void SetUp() override { DialogService::setInstance(&m_dialogs); }

    // The program's end: its office ends with the test, while its profile folder is still there.
    void TearDown() override
    {
        UnoOfficeSession::endProgramOffice();
        // The recorder is a member and dies after this method, so the service must let go of it
        // here.
        DialogService::setInstance(nullptr);
    }

    void insert(TDManagerTaskBar &bar, const QString &group, const QString &variable)
    {
        // The combo box offers display names, so the variable is first translated into the name
        // shown for it in the group.
        QString display;
        for (const QString &name : bar.placeholders().displayNames(group)) {
            if (bar.placeholders().variableName(group, name) == variable)
                display = name;
        }
        bar.findChild<QComboBox *>("cbFieldHolderGroups")->setCurrentText(group);
        bar.findChild<QComboBox *>("cbFieldHolderName")->setCurrentText(display);
        bar.findChild<QPushButton *>("Button1")->click();
    }

    ScopedProgramFolder m_folder;
    RecordingDialogService m_dialogs;
};

TEST_F(LibreOfficePlaceholders, ANewDocumentGetsFieldsOnTheVariablesMasters)
{
    TDManagerTaskBar bar([] { return std::make_unique<KXOpenOffice>(); }, DBAdapter::getInstance());
    ASSERT_TRUE(KXOpenOffice::isConnected(bar.connectResult())) << bar.connectResult();
    bar.findChild<QToolButton *>("ToolButton2")->click();

    KXOpenOffice probe;
    ASSERT_TRUE(KXOpenOffice::isConnected(probe.connect()));
    const DispatchObject document = probe.getCurrentComponent();
    ASSERT_TRUE(document);

    // Inserting the same variable twice must give two fields on one shared master.
    insert(bar, "Suche->Freie Objekte", "SFOBJ.PERSON_COUNT");
    insert(bar, "Suche->Freie Objekte", "SFOBJ.PERSON_COUNT");
    insert(bar, "Suche->An-/Abreise", "SJD.ID");
    insert(bar, "Belegung", "AS.CALC.DAYS");
    EXPECT_TRUE(m_dialogs.requests().isEmpty());

    const DispatchObject masters = probe.getTextFieldMasters(document);
    // Content longer than ten characters is cut to its last ten behind three dots: AS.CALC.DAYS
    // has twelve and becomes "...." followed by "CALC.DAYS", while SJD.ID with six stays whole.
    const struct {
        const char *name;
        const char *content;
        int fields;
    } expected[] = {
        {"SFOBJ.PERSON_COUNT", "...RSON_COUNT", 2}, {"SJD.ID", "SJD.ID", 1}, {"AS.CALC.DAYS", "....CALC.DAYS", 1}};
    for (const auto &placeholder : expected) {
        const DispatchObject master = probe.getUserFieldMaster(masters, placeholder.name);
        ASSERT_TRUE(master) << placeholder.name;
        QString content;
        EXPECT_EQ(probe.getPropertyText(master, "Content", content), Dispatch::Ok);
        EXPECT_EQ(content, placeholder.content);
        QVariant fields;
        EXPECT_EQ(probe.GetProperty(master, "DependentTextFields", fields), Dispatch::Ok);
        EXPECT_EQ(fields.toList().size(), placeholder.fields) << placeholder.name;
    }

    bar.findChild<QToolButton *>("ToolButton4")->click();
    // After the click, the document filled above must no longer be the office's current one.
    EXPECT_NE(probe.getCurrentComponent(), document);
}

} // namespace
