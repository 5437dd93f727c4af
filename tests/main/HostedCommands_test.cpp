/*
 * Runs the main window's commands that show a frame in the common host, with simple counting
 * frames in place of the real editors. The fixture registers one such frame for each row, and a
 * test invokes a handler by name while a queued step looks at the host and answers it. The
 * counters then tell whether the frame was made, prepared, saved and accepted. Further tests cover
 * the refusal on empty tables, the repeated guest entry and the reload of the rental objects with
 * the redraw of the chart. The sort groups are global, so a marker put there must not outlast its
 * case.
 */
#include "main/StartUpHarness.h"

#include "app/Globalvars.h"
#include "main/HostedRows.h"
#include "widgets/XPWizardHeader.h"

#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The size of the host is worked out from these two numbers in the test of all rows.
constexpr int FrameWidth = 300;
constexpr int FrameHeight = 200;

// What the stand-in frames of one row were asked to do.
struct FrameCalls {
    // Counted by the factory itself, the others by the callbacks of the frame it returns.
    int made = 0;
    int prepared = 0;
    int saves = 0;
    int accepted = 0;
};

// A frame of the design size whose save operation stores and closes the host with 1, as the
// editors do.
HostedFrameFactory standIn(FrameCalls &calls)
{
    // Keeps a reference to the counters, so they must live as long as the registered factory.
    return [&calls](TSystemMainForm &host) {
        ++calls.made;
        // Shared because save and saved are separate callbacks that outlive this call: one sets
        // the flag and the other reads it. Each new frame gets its own flag, so an earlier save
        // does not count for it.
        auto stored = std::make_shared<bool>(false);
        HostedFrame frame;
        frame.widget = new QWidget;
        frame.widget->setObjectName(QStringLiteral("StandIn"));
        frame.widget->resize(FrameWidth, FrameHeight);
        frame.prepare = [&calls] { ++calls.prepared; };
        // Refers to the host, so it may only be called while that host exists.
        frame.save = [&calls, &host, stored] {
            ++calls.saves;
            *stored = true;
            host.setModalResult(1);
        };
        frame.accepted = [&calls] { ++calls.accepted; };
        frame.saved = [stored] { return *stored; };
        return frame;
    };
}

// What a user sees of the host and what a click on its first button gives.
struct HostCase {
    // Index into the registry and into the counters. Row 3, the repeated guest entry, is not in
    // the table and has its own test.
    int row;
    // Invoked by its text through Qt's meta-object, so the compiler does not notice a renamed
    // handler; only the test run does.
    const char *handler;
    QString title;
    QString caption;
    QString comment;
    QString button1; // caption of Button1
    bool button2Shown;
    bool escapeIsButton1; // Escape clicks Button1
    int clickResult;      // the result a click on Button1 closes with
    bool saves;           // Button1 runs the frame's save operation
    // A hidden left panel adds nothing to the expected width.
    bool leftHidden;
    // The host takes its size from the screen instead of from the frame.
    bool sizeable;
};

// These strings must stay above the table. Objects in one source file are initialised from top to
// bottom, and the table copies them.
const QString Ok = QStringLiteral("Ok");
const QString Close = QStringLiteral("Schließen");
const QString GuestComment = QStringLiteral("Hier können Sie einen neuen Gast anlegen.");

// clang-format off
const HostCase hostCases[] = {
    {1, "Neu1Click", "Neuen Gast anlegen", "Gast anlegen", GuestComment, Ok, true, false, 1, true, false, false},
    {2, "Bearbeiten1Click", "Gast bearbeiten", "Gast bearbeiten", "Wählen Sie den zu bearbeitenden Gast bitte aus der Liste.", Ok, true, false, 1, true, false, false},
    {4, "Neu2Click", "Neues Vermietobjekt erstellen", "Neues Vermietobjekt", "Geben Sie bitte die Daten des Vermietobjektes an.", Ok, true, false, 1, true, false, false},
    {5, "Bearbeiten2Click", "Vermietobjekt bearbeiten", "Vermietobjekt bearbeiten", "Wählen Sie das zu bearbeitende Vermietobjekt bitte aus der Liste.", Ok, true, false, 1, true, false, false},
    {6, "Neu3Click", "Eigentümer erstellen", "Neuer Eigentümer", "Legen Sie hier bitte die Daten des Eigentümers fest.", Ok, true, false, 1, true, false, false},
    {7, "Bearbeiten3Click", "Eigentümer bearbeiten", "Eigentümer bearbeiten", "Wählen Sie den zu bearbeitenden Eigentümer bitte aus der Liste.", Ok, true, false, 1, true, false, false},
    {8, "N17Click", "Eigentümerabrechnung stornieren", "Eigentümerabrechnung stornieren", "Hier können Sie eine Eigentümerabrechnung stornieren.", Close, false, true, 2, false, true, false},
    {9, "Abrechnung1Click", "Eigentümerabrechnung", "Eigentümerabrechnung", "Hier können Sie eine Eigentümerabrechnung drucken.", Close, false, true, 2, false, true, true},
    {10, "Vermietobjekte2Click", "Saisons bearbeiten", "Saisons bearbeiten", "Wählen Sie die zu bearbeitende Saison bitte aus der Liste.\r\nOder fügen Sie eine neue Saison hinzu.", Close, false, true, 1, false, false, false},
    {11, "Preise1Click", "Preisklassen erstellen/bearbeiten", "Preisklassen", "Bearbeiten Ihrer Preisklassen", Close, false, true, 1, false, false, false},
    {12, "Kurkartenmodul1Click", "Kurtaxenmodul", "Kurtaxen", "Hier können Sie Ihre Kurtaxen festlegen.", Ok, false, true, 1, false, false, false},
    {13, "FreieObjekte1Click", "Freie Objekte", "Suche nach...", "...freien Objekten", Close, false, true, 2, false, false, false},
    {14, "gelschteBuchungen1Click", "Gelöschte Buchungen", "Gelöschte Buchungen", "Hier können Sie die belöschten Belegungen einsehen.", Close, false, true, 1, false, false, false},
    {15, "Einstellungen1Click", "Brelvo Einstellungen", "Einstellungen des Brelvo's", "Hier können Sie die Einstellungen des Brelvo's vornehmen.", Ok, true, false, 1, true, false, false},
    {16, "Sortieren2Click", "Vermietobjekte sortieren", "Vermietobjekte sortieren", "Sortieren Sie Ihre Vermietobjekte oder Gruppieren Sie diese.", Close, false, false, 1, true, false, false},
    {17, "Rechnungen2Click", "Rechnungen", "Rechnungsoption", "Hier können Sie die Rechnungsoptionen festlegen.", Ok, true, false, 1, true, false, false},
    {18, "Ausstattungen1Click", "Ausstattungen der Vermietobjekte", "Globale Ausstattungen", "Erfassen Sie bitte die globalen Ausstattungen für die Vermietobjekte hier.", Ok, true, false, 1, true, false, false},
    {19, "Leistungenbearbeiten1Click", "Leistungen bearbeiten", "Leistungen bearbeiten", "Hier können Sie Ihre Leistungen bearbeiten.", Close, false, true, 1, true, false, false},
    {20, "Dokumente1Click", "Dokumente der Vermietobjekte", "Globale Dokumente", "Erfassen Sie bitte die globalen Dokumente für die Vermietobjekte hier.", Close, false, true, 1, false, false, false},
    {21, "NetzwerkverbindungenClick", "Netzwerkverbindungen", "Netzwerkverbindungen", "Hier können Sie alle aktiven Brelvo-Instanzen einsehen!", Close, false, true, 1, false, false, false},
    {22, "Seriendruck1Click", "Gastauswahl zum Seriendruck", "Seriendruck", "Hier können Sie eine Gastliste an ein Seriendruck-Dokument übergeben.", Close, false, true, 2, false, true, false},
    {23, "ListeanDokumentbergeben1Click", "Gastauswahl zum Listendruck", "Gast-Listendruck", "Hier können Sie eine Gastliste an ein Listen-Dokument übergeben.", Close, false, true, 2, false, true, false},
    {24, "Listeexportieren1Click", "Gastauswahl zum Gastexport", "Gastexport", "Hier können Sie eine Gastliste exportieren.", Close, false, true, 2, false, true, false},
    {25, "Geburtstagskindersuchendrucken1Click", "Geburtstagskinder suchen", "Geburtstagskinder", "Hier können Sie die Geburtstagskinder als Seriendruck oder Liste drucken.", Close, false, true, 2, false, true, false},
    {26, "Vakanzenberabeiten1Click", "Orvanta", "Anfragen bearbeiten", "Hier können Sie die Orvanta-Anfragen bearbeiten.", Close, false, true, 1, false, false, false},
};
// clang-format on

class HostedCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows count from 1 and the frames are registered before the window starts.
        for (int row = 1; row <= HostedRowCount; ++row)
            harness.registry.registerFrame(row, standIn(calls[row]));
        harness.chooseConnection("SQLite");
        harness.start();
        ASSERT_EQ(harness.mainForm->startUpOk(), 1);
        // Drops whatever the start itself recorded, so the tests count only their own notices.
        harness.dialogs.clear();
    }

    // The window lives in the calling thread, so the handler runs at once and its dialog has been
    // answered when this returns. An unknown name gives false and fails here.
    void run(const char *handler) { ASSERT_TRUE(QMetaObject::invokeMethod(harness.mainForm.get(), handler)); }

    StartUpHarness harness;
    // One slot more than there are rows, so that a row's number is its index; slot 0 stays unused.
    FrameCalls calls[HostedRowCount + 1];
};

TEST_F(HostedCommands, EachRowShowsItsHostAndActsOnItsResult)
{
    // The editing commands refuse to open while their table is empty, so one record of each kind
    // is needed first.
    ASSERT_TRUE(harness.addOneOfEach());
    for (const HostCase &expected : hostCases) {
        SCOPED_TRACE(expected.handler);
        // Taken inside the step, because the host need not exist any more once the command has
        // returned.
        QSize hostSize;
        int leftWidth = 0;
        harness.runner.addStep([&](QDialog &dialog) {
            auto &host = static_cast<TSystemMainForm &>(dialog);
            EXPECT_EQ(host.windowTitle(), expected.title);
            EXPECT_EQ(host.PanelTop()->captions(), QStringList{expected.caption});
            EXPECT_EQ(host.PanelTop()->comments(), QStringList{expected.comment});
            EXPECT_EQ(host.Button1()->text(), expected.button1);
            EXPECT_EQ(!host.Button2()->isHidden(), expected.button2Shown);
            EXPECT_EQ(host.cancelButton() == host.Button1(), expected.escapeIsButton1);
            EXPECT_EQ(!host.PanelLeft()->isHidden(), !expected.leftHidden);
            hostSize = host.size();
            leftWidth = host.PanelLeft()->maximumWidth();
            // Checked before the click: the frame must already be prepared when the user gets to
            // see the host.
            EXPECT_EQ(calls[expected.row].prepared, 1);
            host.Button1()->click();
            return host.modalResult();
        });
        run(expected.handler);
        const FrameCalls &made = calls[expected.row];
        // A row appears once in the table, so its counters start from zero here and exactly one
        // frame may have been made.
        EXPECT_EQ(made.made, 1);
        EXPECT_EQ(made.saves, expected.saves ? 1 : 0);
        // Depends on the result and not on a save. Row 10 closes with 1 without saving, so it
        // counts 0 saves and 1 acceptance; row 8 closes with 2 and counts neither.
        EXPECT_EQ(made.accepted, expected.clickResult == 1 ? 1 : 0);
        if (expected.sizeable) {
            const QSize screen = harness.mainForm->screen()->geometry().size();
            // 150 less than the screen each way, so a screen of 1920 by 1080 would give 1770 by
            // 930.
            EXPECT_EQ(hostSize, QSize(screen.width() - 150, screen.height() - 150));
        } else {
            // A fresh host that only supplies the heights of the top and bottom panels.
            TSystemMainForm reference;
            // Row 8 hides the left panel and is expected to be 300 wide. Row 1 shows it and is
            // wider by the panel's maximum width.
            const int width = FrameWidth + (expected.leftHidden ? 0 : leftWidth);
            const int height =
                reference.PanelTop()->maximumHeight() + reference.PanelBottom()->maximumHeight() + FrameHeight;
            EXPECT_EQ(hostSize, QSize(width, height));
        }
    }
    EXPECT_TRUE(harness.dialogs.requests().isEmpty());
}

TEST_F(HostedCommands, EditingWithAnEmptyTableIsRefusedAndOnlyTheRentalObjectsAreReloaded)
{
    struct Refusal {
        const char *handler;
        QString comment;
        QString text;
        // True only for the rental objects, whose list is read again even though the editor was
        // refused.
        bool reloads;
    };
    const Refusal refusals[] = {
        {"Bearbeiten1Click", "Keine Gäste vorhanden!", "Es sind noch keine Gäste in der Datenbank vorhanden!", false},
        {"Bearbeiten2Click", "Keine Vermietobjekte vorhanden!",
         "Es sind noch keine Vermietobjekte in der Datenbank vorhanden!", true},
        {"Bearbeiten3Click", "Keine Eigentümer vorhanden!", "Es sind noch keine Eigentümer in der Datenbank vorhanden!",
         false},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.handler);
        harness.dialogs.clear();
        // A marker that exists only in memory. It disappears when the groups are read again and
        // stays when they are not.
        AppSortGroups.AddGroup(QStringLiteral("Stale"));
        run(refusal.handler);
        ASSERT_EQ(harness.dialogs.requests().size(), 1);
        const DialogRequest &notice = harness.dialogs.requests()[0];
        EXPECT_EQ(notice.type, DialogRequest::Type::SimpleDiag);
        EXPECT_EQ(notice.comment, refusal.comment);
        EXPECT_EQ(notice.text, refusal.text);
        // A negative index means that the marker is gone, which has to agree with the expected
        // reload.
        EXPECT_EQ(AppSortGroups.IndexOf(QStringLiteral("Stale")) < 0, refusal.reloads);
        // Takes away a marker that was left standing, so that it cannot reach the next case or
        // another test.
        AppSortGroups.Clear();
    }
    EXPECT_TRUE(harness.runner.dialogsRun().isEmpty());
    // The rows of the three editing commands: a refusal comes before any frame is made.
    for (int row : {2, 5, 7})
        EXPECT_EQ(calls[row].made, 0);
}

TEST_F(HostedCommands, RepeatedGuestEntryOpensAFreshEditorAfterEverySave)
{
    // Three editors save and the fourth, answered with 2 below, ends the series. That makes four
    // frames but three saves.
    for (int save = 0; save < 3; ++save) {
        harness.runner.addStep([](QDialog &dialog) {
            auto &host = static_cast<TSystemMainForm &>(dialog);
            EXPECT_EQ(host.windowTitle(), "Neuen Gast anlegen (rekursiv)");
            host.Button1()->click();
            return host.modalResult();
        });
    }
    harness.runner.addStep([](QDialog &) { return 2; });
    run("Rekursiverfassen1Click");
    EXPECT_EQ(harness.runner.dialogsRun().size(), 4);
    EXPECT_EQ(calls[3].made, 4);
    EXPECT_EQ(calls[3].saves, 3);
}

TEST_F(HostedCommands, TheNewRentalObjectReloadsTheListWhetherSavedOrNot)
{
    // Closes the host without touching the save button, so the reload seen below cannot come from
    // a save.
    harness.runner.addStep([](QDialog &) { return 2; });
    AppSortGroups.AddGroup(QStringLiteral("Stale"));
    run("Neu2Click");
    EXPECT_LT(AppSortGroups.IndexOf(QStringLiteral("Stale")), 0);
}

// A rental object saved, changed or deleted in its editor is on the chart right after the editor
// closes: once the list is read again, the chart is drawn anew from it.
TEST_F(HostedCommands, TheChartIsDrawnAnewAfterTheRentalObjectListIsReloaded)
{
    // Needed for the second handler, which would refuse to edit without a rental object.
    ASSERT_TRUE(harness.addOneOfEach());
    for (const char *handler : {"Neu2Click", "Bearbeiten2Click"}) {
        // Returns 1 as after a successful save, but without a click on the button.
        harness.runner.addStep([](QDialog &) { return 1; });
        AppSortGroups.AddGroup(QStringLiteral("Stale"));
        // Cleared for each handler, so the single entry expected below belongs to this command
        // alone.
        harness.chart->redrawFullCalls.clear();
        run(handler);
        EXPECT_LT(AppSortGroups.IndexOf(QStringLiteral("Stale")), 0) << handler;
        // Exactly one full redraw with true; a second one or none at all would fail.
        EXPECT_EQ(harness.chart->redrawFullCalls, QList<bool>{true}) << handler;
    }
}

} // namespace
