#include "main/ProgramWindowOnEngine.h"

#include "app/Globalvars.h"
#include "app/IChartView.h"
#include "chart/BelegungsPlan.h"
#include "main/HostedRows.h"
#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/KeyState.h"
#include "widgets/KxXPSpeedButton.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Closes every modal window at once, as by its close box, after noting the classes it is built
// of: its own and those of the frames and controls in it.
class ClosingRunner : public ModalRunner {
public:
    int run(QDialog &dialog) override
    {
        QStringList classes{QString::fromLatin1(dialog.metaObject()->className())};
        for (const QObject *part : dialog.findChildren<QObject *>())
            classes << QString::fromLatin1(part->metaObject()->className());
        opened << classes;
        return CancelResult;
    }

    bool reached(const QString &className) const
    {
        for (const QStringList &classes : opened) {
            if (classes.contains(className))
                return true;
        }
        return false;
    }

    QList<QStringList> opened;
};

// One menu item or toolbar button and where it must lead.
struct Entry {
    const char *control;
    // The window that must open, named by its class or the class of the frame it hosts; empty for
    // a command that opens none.
    const char *reaches;
    // What the user is told on a fresh database, as StartUpHarness::shownDialogs writes it.
    QStringList notices;
    // What a command without a window must have done; it closes what it left open.
    std::function<void(TMainForm &)> effect;
    // Left out (disabled) where the desktop lacks what it needs, as the headless test's lacks a tray.
    bool leftOut = false;
};

TKxXPSpeedButton &button(const TMainForm &window, const QString &name)
{
    return *window.findChild<TKxXPSpeedButton *>(name);
}

QString yearCaption(const TMainForm &window)
{
    return button(window, QStringLiteral("BTN_YEAR")).caption();
}

QString thisYear()
{
    return QString::number(civilDate(Clock::instance().civilSeconds()).year());
}

// The first day the chart shows, once it has drawn itself.
int64_t firstDay(const TMainForm &window)
{
    auto *chart = window.findChild<TBelegungsPlan *>();
    chart->repaint();
    QApplication::processEvents();
    const int64_t *day = chart->model().dates().getItem(0);
    return day ? *day : -1;
}

void checkMode(TMainForm &window, const char *buttonName, int mode)
{
    EXPECT_TRUE(button(window, QLatin1String(buttonName)).drawBorder());
    EXPECT_EQ(window.bPlan()->GetBookingType(), mode);
}

void checkMonth(TMainForm &window, int month)
{
    firstDay(window);
    EXPECT_EQ(window.bPlan()->firstMonth(), month);
}

void closeHelp(TMainForm &window)
{
    auto *viewer = window.findChild<QTextBrowser *>(QStringLiteral("HelpViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    viewer->close();
}

const QStringList Nothing;
constexpr int64_t Day = 86400;
// The first day shown after "Heute".
int64_t dayShown = 0;

// Every item of the menu bar and every button of the two toolbars, with the frame, dialog or
// command it reaches. None is disabled but those the desktop lacks the means for: the program
// registers every frame and dialog.
// clang-format off
const QList<Entry> &entries()
{
    static const QList<Entry> all = {
        // Programm
        {"Netzwerkverbindungen", "TNetSessionsFrame", Nothing, {}},
        // Without a tray the window is not hidden behind an icon that is not there.
        {"ProgramminsTray1", "", Nothing, [](TMainForm &window) { EXPECT_FALSE(window.hiddenInTray()); }, true},
        // The question of "Beenden", answered as by its close box: the program goes on.
        {"Beenden1", "", {"ShowDiag: Beenden"}, [](TMainForm &) { EXPECT_FALSE(ModalRunner::endRequested()); }},
        // Gast; an empty guest table refuses the list.
        {"Neu1", "TKundenNeu", Nothing, {}},
        {"Bearbeiten1", "", {"SimpleDiag: Keine Gäste vorhanden!"}, {}},
        {"Rekursiverfassen1", "TKundenNeu", Nothing, {}},
        {"Angebotdrucken1", "TGastWaehlenForm", Nothing, {}},
        {"Seriendruck1", "TGuestFormPrint", Nothing, {}},
        {"ListeanDokumentbergeben1", "TGuestFormPrint", Nothing, {}},
        {"Listeexportieren1", "TGuestFormPrint", Nothing, {}},
        {"Geburtstagskindersuchendrucken1", "TGuestFormPrint", Nothing, {}},
        // Vermietobjekte
        {"Neu2", "TVermietobjektNeu", Nothing, {}},
        {"Bearbeiten2", "", {"SimpleDiag: Keine Vermietobjekte vorhanden!"}, {}},
        // Eigentümer
        {"Neu3", "TEigentuemerNeu", Nothing, {}},
        {"Bearbeiten3", "", {"SimpleDiag: Keine Eigentümer vorhanden!"}, {}},
        {"N17", "TEgtAbrReset", Nothing, {}},
        {"Abrechnung1", "TEigentuemerabrechnung", Nothing, {}},
        // Saisons und Preise
        {"Vermietobjekte2", "TSaisonsFrame", Nothing, {}},
        {"Preise1", "TPreisklassenFrame", Nothing, {}},
        {"Kurkartenmodul1", "TKurtaxenmodul", Nothing, {}},
        // Belegungsplan
        {"GehezuBuchungber1", "TGeheZuBuchungForm", Nothing, {}},
        {"GehezuBuchungber2", "TGeheZuBuchungForm", Nothing, {}},
        {"GehezuBuchungber3", "TGeheZuBuchungForm", Nothing, {}},
        {"GehezuBuchungberGast1", "TGeheZuBuchungForm", Nothing, {}},
        // Orvanta: without the online service's settings the upload has no file name to write,
        // and both transfers end at once in their log window.
        {"Vakanzensenden1", "TProgressForm", {"Fehler: Vakanz-Dateiname wurde nicht angegeben!"}, {}},
        {"Vakanzenholen1", "TProgressForm", Nothing, {}},
        {"Vakanzenberabeiten1", "TOrvantaAnfragenFrame", Nothing, {}},
        // Suchen
        {"FreigegebeneResevierungen1", "TReservationDeleteForm", Nothing, {}},
        {"FreieObjekte1", "TFreieObjekteFrame", Nothing, {}},
        {"AnAbreise1", "TSucheNew", Nothing, {}},
        {"Buchungen1", "TSucheNew", Nothing, {}},
        {"Rechnungen1", "TSucheNew", Nothing, {}},
        {"Zahlungen1", "TSucheNew", Nothing, {}},
        {"FreieZeitrume1", "TSucheNew", Nothing, {}},
        {"AnzahlderPersonen1", "TSucheNew", Nothing, {}},
        {"Beherbergungststatistik1", "TSucheNew", Nothing, {}},
        {"Aufenthaltsliste1", "TSucheNew", Nothing, {}},
        {"Leistungen1", "TSucheNew", Nothing, {}},
        {"Auslastungen1", "TSucheNew", Nothing, {}},
        {"offeneRechnung1", "TSucheNew", Nothing, {}},
        {"gelschteBuchungen1", "TRemovedBookingsFrame", Nothing, {}},
        // Optionen
        {"Einstellungen1", "TAEinstellungen", Nothing, {}},
        {"Sortieren2", "TVermietobjekteSortieren", Nothing, {}},
        {"Rechnungen2", "TInvoiceFrame", Nothing, {}},
        {"Ausstattungen1", "TAppAusstattung", Nothing, {}},
        {"ZusatzKostenAbzge1", "TGlobalAddchargeDiscount", Nothing, {}},
        {"Leistungenbearbeiten1", "TLeistungenFrame", Nothing, {}},
        // Shift and Ctrl are held: the person types open.
        {"Belegung1", "TGlobaleGaeste", Nothing, {}},
        {"Dokumente1", "TAppDokumente", Nothing, {}},
        {"DokumentManagerTaskbar1", "TDManagerTaskBar", Nothing, {}},
        // Hilfe
        {"Inhalt1", "", Nothing, closeHelp},
        {"Index1", "", Nothing, closeHelp},
        {"Hotline1", "", {"Information:     Brelvo Software GmbH"}, {}},
        {"Infober1", "TAboutForm", Nothing, {}},
        // ToolBar1: each button clicks its menu item.
        {"BTN_CUSTOMER_ADD", "TKundenNeu", Nothing, {}},
        {"BTN_CUSTOMER_EDIT", "", {"SimpleDiag: Keine Gäste vorhanden!"}, {}},
        {"BTN_RENTOBJECT_ADD", "TVermietobjektNeu", Nothing, {}},
        {"BTN_RENTOBJECT_EDIT", "", {"SimpleDiag: Keine Vermietobjekte vorhanden!"}, {}},
        {"BTN_OWNER_ADD", "TEigentuemerNeu", Nothing, {}},
        {"BTN_OWNER_EDIT", "", {"SimpleDiag: Keine Eigentümer vorhanden!"}, {}},
        {"BTN_OWNER_COL_SETTLEMENT", "TEigentuemerabrechnung", Nothing, {}},
        {"BTN_PRICECLASSES", "TPreisklassenFrame", Nothing, {}},
        {"BTN_SEASONS", "TSaisonsFrame", Nothing, {}},
        {"BTN_SERVICES", "TLeistungenFrame", Nothing, {}},
        {"BTN_ORV_SEND", "TProgressForm", {"Fehler: Vakanz-Dateiname wurde nicht angegeben!"}, {}},
        {"BTN_ORV_RECEIVE", "TProgressForm", Nothing, {}},
        {"BTN_ORV_EDIT", "TOrvantaAnfragenFrame", Nothing, {}},
        // ToolBar2: the year, months and days the chart shows.
        {"BTN_YEAR_REWIND", "", Nothing, [](TMainForm &window) {
            EXPECT_EQ(yearCaption(window), QString::number(thisYear().toInt() - 1));
        }},
        {"BTN_YEAR_FORWARD", "", Nothing, [](TMainForm &window) { EXPECT_EQ(yearCaption(window), thisYear()); }},
        {"BTN_YEAR", "", Nothing, [](TMainForm &window) {
            auto *menu = window.findChild<QMenu *>(QStringLiteral("YearMenu"));
            EXPECT_TRUE(menu->isVisible());
            menu->close();
        }},
        {"BTN_MONTH_1", "", Nothing, [](TMainForm &window) { checkMonth(window, 1); }},
        {"BTN_MONTH_2", "", Nothing, [](TMainForm &window) { checkMonth(window, 2); }},
        {"BTN_MONTH_3", "", Nothing, [](TMainForm &window) { checkMonth(window, 3); }},
        {"BTN_MONTH_4", "", Nothing, [](TMainForm &window) { checkMonth(window, 4); }},
        {"BTN_MONTH_5", "", Nothing, [](TMainForm &window) { checkMonth(window, 5); }},
        {"BTN_MONTH_6", "", Nothing, [](TMainForm &window) { checkMonth(window, 6); }},
        {"BTN_MONTH_7", "", Nothing, [](TMainForm &window) { checkMonth(window, 7); }},
        {"BTN_MONTH_8", "", Nothing, [](TMainForm &window) { checkMonth(window, 8); }},
        {"BTN_MONTH_9", "", Nothing, [](TMainForm &window) { checkMonth(window, 9); }},
        {"BTN_MONTH_10", "", Nothing, [](TMainForm &window) { checkMonth(window, 10); }},
        {"BTN_MONTH_11", "", Nothing, [](TMainForm &window) { checkMonth(window, 11); }},
        {"BTN_MONTH_12", "", Nothing, [](TMainForm &window) { checkMonth(window, 12); }},
        {"BTN_DAY_CURRENT", "", Nothing, [](TMainForm &window) {
            dayShown = firstDay(window);
            EXPECT_GT(dayShown, 0);
        }},
        {"BTN_DAY_FORWARD", "", Nothing, [](TMainForm &window) { EXPECT_EQ(firstDay(window), dayShown + Day); }},
        {"BTN_DAY_REWIND", "", Nothing, [](TMainForm &window) { EXPECT_EQ(firstDay(window), dayShown); }},
        // The chart's modes, the information switch and the print of the chart.
        {"BTN_BOOKING", "", Nothing, [](TMainForm &window) { checkMode(window, "BTN_BOOKING", 1); }},
        {"BTN_RESERVE", "", Nothing, [](TMainForm &window) { checkMode(window, "BTN_RESERVE", 2); }},
        {"BTN_CONTINGENT", "", Nothing, [](TMainForm &window) { checkMode(window, "BTN_CONTINGENT", 3); }},
        {"BTN_BLOCK", "", Nothing, [](TMainForm &window) { checkMode(window, "BTN_BLOCK", 4); }},
        {"BTN_SEARCH", "", Nothing, [](TMainForm &window) { checkMode(window, "BTN_SEARCH", 5); }},
        {"BTN_INFO", "", Nothing, [](TMainForm &window) {
            EXPECT_TRUE(button(window, QStringLiteral("BTN_INFO")).drawBorder());
            EXPECT_TRUE(AppSettings.showInformation);
        }},
        {"BTN_BPRINT", "QPrintDialog", Nothing, {}},
    };
    return all;
}
// clang-format on

// The window's menu items, submenus and separators left out, and its toolbar buttons.
QStringList controlsOf(const TMainForm &window)
{
    QStringList names;
    const std::function<void(const QMenu &)> walk = [&](const QMenu &menu) {
        for (const QAction *action : menu.actions()) {
            if (action->menu())
                walk(*action->menu());
            else if (!action->isSeparator())
                names << action->objectName();
        }
    };
    for (const QAction *action : window.findChild<QMenuBar *>(QStringLiteral("MainMenu"))->actions())
        walk(*action->menu());
    for (const char *bar : {"ToolBar1", "ToolBar2"}) {
        for (const TKxXPSpeedButton *control :
             window.findChild<QWidget *>(QLatin1String(bar))->findChildren<TKxXPSpeedButton *>())
            names << control->objectName();
    }
    return names;
}

// Shift and Ctrl are held, and every modal window is closed at once.
class MainWindowEntries : public ProgramWindowOnEngine {
protected:
    void SetUp() override
    {
        keys.hold(true, true);
        KeyState::setInstance(&keys);
        ProgramWindowOnEngine::SetUp();
        ModalRunner::setInstance(&windows);
    }

    void TearDown() override
    {
        ProgramWindowOnEngine::TearDown();
        KeyState::setInstance(nullptr);
    }

    void use(TMainForm &window, const char *control)
    {
        if (auto *item = window.findChild<QAction *>(QLatin1String(control))) {
            item->trigger();
            return;
        }
        QTest::mouseClick(&button(window, QLatin1String(control)), Qt::LeftButton);
    }

    ManualKeyState keys;
    ClosingRunner windows;
};

TEST_P(MainWindowEntries, EveryHostedRowHasItsFrame)
{
    for (const HostedRow &row : hostedRows())
        EXPECT_NE(harness->registry.frame(row.row), nullptr) << row.menuItem;
}

// Each menu item and button is enabled and, used on a fresh database, opens its window (closed
// again as by its close box) or runs its command, telling the user nothing but what the table
// says.
TEST_P(MainWindowEntries, EachItemAndButtonReachesItsWindowOrCommand)
{
    TMainForm &window = *harness->mainForm;
    QStringList listed;
    for (const Entry &entry : entries())
        listed << QLatin1String(entry.control);
    QStringList present = controlsOf(window);
    listed.sort();
    present.sort();
    EXPECT_EQ(listed, present);

    for (const Entry &entry : entries()) {
        SCOPED_TRACE(entry.control);
        const QObject *control = window.findChild<QObject *>(QLatin1String(entry.control));
        ASSERT_NE(control, nullptr);
        const auto *item = qobject_cast<const QAction *>(control);
        EXPECT_EQ(item ? item->isEnabled() : static_cast<const QWidget *>(control)->isEnabled(), !entry.leftOut);
        harness->dialogs.clear();
        windows.opened.clear();

        use(window, entry.control);
        QApplication::processEvents();

        if (*entry.reaches)
            EXPECT_TRUE(windows.reached(QLatin1String(entry.reaches)))
                << windows.opened.value(0).value(0).toStdString();
        else
            EXPECT_TRUE(windows.opened.isEmpty()) << windows.opened.value(0).value(0).toStdString();
        EXPECT_EQ(harness->shownDialogs(), entry.notices);
        if (entry.effect)
            entry.effect(window);
        EXPECT_FALSE(ModalRunner::endRequested());
    }
}

BRELVO_INSTANTIATE_ENGINE_TESTS(MainWindowEntries);

} // namespace
