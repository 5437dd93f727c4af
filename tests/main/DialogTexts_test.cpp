#include "main/StartUpHarness.h"

#include "../widgets/WidgetPictures.h"
#include "app/Globalvars.h"
#include "chart/BelegungsPlan.h"
#include "db/Minidb.h"
#include "dialogs/KxDialogService.h"
#include "main/HostedRows.h"
#include "main/ListTextFit.h"
#include "main/NetSessionsRow.h"
#include "main/ProgramBilling.h"
#include "main/ProgramBookingContext.h"
#include "main/ProgramWidgets.h"
#include "main/StartUpEnvironment.h"
#include "main/WaysToWindows.h"
#include "main/WindowTextFit.h"
#include "owners/DTAZalvexFrm.h"
#include "platform/AppPaths.h"
#include "platform/CivilTime.h"
#include "platform/KeyState.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A 1280 x 800 screen, of which a window sized by the screen leaves 150 pixels each way.
const QSize ScreenSizedWindow(1280 - 150, 800 - 150);

// The dialogs' font as the user has it: at its default size and scaled to 125 %, as a larger
// system font gives it, in the program's widgets (German locale, lists fitted to their texts).
// The agency has a rental object, a guest and an owner with long names, a price class, person
// types, and three bookings in the shown chart: the second invoiced, the third a reservation.
class DialogTexts : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        QFont scaled = m_applicationFont;
        scaled.setPointSizeF(m_applicationFont.pointSizeF() * GetParam() / 100.0);
        QApplication::setFont(scaled);
        setUpProgramWidgets(*qApp);
        registerProgramCommands(harness.registry);
        registerNetSessionsFrame(harness.registry);
        keys.hold(true, true);
        KeyState::setInstance(&keys);
        harness.programChart = true;
        harness.programServices = true;
        harness.chooseConnection("SQLite");
        harness.start();
        ASSERT_EQ(harness.mainForm->startUpOk(), 1);
        ASSERT_TRUE(harness.addOneOfEach());
        fillAgency();
        // Started again, the chart shows the agency as it is now.
        harness.start();
        ASSERT_TRUE(harness.showStarted());
        harness.dialogs.clear();
    }

    void TearDown() override
    {
        KeyState::setInstance(nullptr);
        QApplication::setFont(m_applicationFont);
    }

    void execute(const QString &statement)
    {
        ASSERT_TRUE(harness.mainForm->SQL().Execute(statement)) << statement.toStdString();
    }

    QString table(DBTable table) const { return harness.dictionary.getTableName(table); }
    QString field(DBTable table, const char *key) const
    {
        return harness.dictionary.getFieldName(table, QString::fromLatin1(key));
    }

    void fillAgency()
    {
        execute(QStringLiteral("UPDATE %1 SET %2 = 'Ferienwohnung Strandblick', %3 = 1")
                    .arg(table(DBTables::RO), field(DBTables::RO, "NAME"), field(DBTables::RO, "OWNER_ID")));
        addGuests();
        execute(QStringLiteral("UPDATE %1 SET %2 = 'Dierksen-Vollmer', %3 = 'Marie-Luise'")
                    .arg(table(DBTables::OW), field(DBTables::OW, "NAME"), field(DBTables::OW, "FIRSTNAME")));
        execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (1, 'FeWo 4 Personen Hauptsaison', '0')")
                    .arg(table(DBTables::PC), field(DBTables::PC, "ID"), field(DBTables::PC, "NAME"),
                         field(DBTables::PC, "PRICECLASS_TYPE")));
        execute(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) VALUES (1, 'Brötchenservice', "
                           "'Frische Brötchen jeden Morgen an die Tür', 'Tag', '0', '1', '12,50', 'Frühstück', '7')")
                .arg(table(DBTables::SV), field(DBTables::SV, "ID"), field(DBTables::SV, "NAME"),
                     field(DBTables::SV, "DESCRIPTION"), field(DBTables::SV, "CHUNKS"), field(DBTables::SV, "AUTO"),
                     field(DBTables::SV, "MULTIPLICATION"), field(DBTables::SV, "COSTS"), field(DBTables::SV, "GROUP"))
                .arg(field(DBTables::SV, "TAX")));
        TMainForm &mainForm = *harness.mainForm;
        TMiniDB personTypes;
        personTypes.CreateDBText({"Description", "IgnoreInCureCharge", "IgnoreInPriceClass"});
        personTypes.NewRecordText({"Erwachsene", "0", "0"});
        mainForm.globals().setTravelerGroup(personTypes);
        Invoice billing = programBilling();
        const BuchenContext context =
            programBookingContext(mainForm.SQL(), mainForm.globals(), mainForm.net(), billing, AppSettings, &mainForm);
        const int64_t today = civilDayStart(harness.clock.civilSeconds());
        for (int firstDay : {2, 9, 16}) {
            ASSERT_TRUE(TBuchenForm::BookWithoutDialog(context, 1, today + firstDay * SecondsPerDay,
                                                       today + (firstDay + 5) * SecondsPerDay - 1, 1, -1, 1, {}, {}));
        }
        KxSQL &sql = mainForm.SQL();
        const QString id = field(DBTables::AS, "ID");
        ASSERT_TRUE(
            sql.Select(table(DBTables::AS), id, QStringLiteral("ORDER BY ") + field(DBTables::AS, "START_DATE")));
        KxDataSet &rows = sql.getDataSet();
        for (rows.first(); !rows.eof(); rows.next())
            bookings << rows.fieldByName(id).asString().toInt();
        ASSERT_EQ(bookings.size(), 3);
        execute(QStringLiteral("UPDATE %1 SET %2 = '77' WHERE %3 = %4")
                    .arg(table(DBTables::AS), field(DBTables::AS, "INVOICE_ID"), id)
                    .arg(bookings.at(1)));
        execute(QStringLiteral("UPDATE %1 SET %2 = '2', %3 = %4 WHERE %5 = %6")
                    .arg(table(DBTables::AS), field(DBTables::AS, "TYPE"), field(DBTables::AS, "FREEDATE"))
                    .arg(today + SecondsPerDay)
                    .arg(id)
                    .arg(bookings.at(2)));
        addSeason();
        // The agency's company, with a name as long as agencies give theirs.
        TAppGlobals &globals = mainForm.globals();
        globals.addCompany({{QStringLiteral("COMPANY"), QStringLiteral("Ferienwohnungen Müller GmbH")},
                            {QStringLiteral("CITY"), QStringLiteral("Norddeich")}});
        ASSERT_TRUE(globals.saveCompanies());
    }

    // The guest of the bookings and two more, with the long names, places and customer numbers of
    // a real agency's guest list.
    void addGuests()
    {
        const QStringList columns{field(DBTables::CU, "NAME"),     field(DBTables::CU, "FIRSTNAME"),
                                  field(DBTables::CU, "ZIP_CODE"), field(DBTables::CU, "CITY"),
                                  field(DBTables::CU, "STREET"),   field(DBTables::CU, "STREET_NUMBER"),
                                  field(DBTables::CU, "TYPE")};
        const auto assigned = [&columns](const QStringList &values) {
            QStringList pairs;
            for (qsizetype n = 0; n < columns.size(); ++n)
                pairs << columns.at(n) + QStringLiteral(" = ") + values.at(n);
            return pairs.join(QStringLiteral(", "));
        };
        execute(QStringLiteral("UPDATE %1 SET %2")
                    .arg(table(DBTables::CU), assigned({"'O''Neil-Hinrichsen'", "'Jürgen-Alexander'", "'26382'",
                                                        "'Wilhelmshaven'", "'Bahnhofstraße'", "'12'", "'0'"})));
        const QList<QStringList> more{
            {"10482", "'Schmidt-Wachtendorf'", "'Anna-Katharina'", "'26160'", "'Bad Zwischenahn'", "'Am Markt'", "'3a'",
             "'0'"},
            {"20517", "'Øvergaard'", "'Lars'", "'24103'", "'Kiel'", "'Holtenauer Str.'", "'211'", "'0'"}};
        for (const QStringList &guest : more)
            execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                        .arg(table(DBTables::CU), field(DBTables::CU, "ID"), columns.join(QStringLiteral(", ")),
                             guest.join(QStringLiteral(", "))));
    }

    // A season of the whole current year, so the price class lists a season with its details.
    void addSeason()
    {
        const QDate today = civilDate(harness.clock.civilSeconds());
        const int64_t start = civilSecondsOf(QDate(today.year(), 1, 1));
        const int64_t end = civilSecondsOf(QDate(today.year() + 1, 1, 1)) - 1;
        execute(
            QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (1, 'Hauptsaison Sommerferien', %7, %8, '0')")
                .arg(table(DBTables::SA), field(DBTables::SA, "ID"), field(DBTables::SA, "NAME"),
                     field(DBTables::SA, "START"), field(DBTables::SA, "END"), field(DBTables::SA, "SPECIAL"))
                .arg(start)
                .arg(end));
    }

    // The dialogs opened from within others: the booking dialogs from the chart, and the editors
    // of the master-data frames.
    QList<Window> nestedWindows()
    {
        return {
            {"Buchen", chartPopup("Buchen...", FreeDay), {}, "TBuchenForm"},
            {"Reservieren", chartPopup("Reservieren...", FreeDay), {}, "TBuchenForm"},
            {"Gast-auswaehlen", chartPopup("Buchen...", FreeDay), {click("Button1")}, "TSystemMainForm"},
            {"Buchung-bearbeiten", chartPopup("Buchung bearbeiten...", bookings[0]), {}, "TBuchungBearbeitenForm"},
            {"Buchung-bearbeiten-mit-Rechnung",
             chartPopup("Buchung bearbeiten...", bookings[1]),
             {},
             "TBuchungBearbeitenForm"},
            {"Zahlung", chartPopup("Buchung bearbeiten...", bookings[0]), {click("PAYMENT_ADD")}, "TPayment"},
            {"Neue-Leistung",
             menuItem("Leistungenbearbeiten1"),
             {[this](QDialog &dialog) {
                 // A new group, named in the input it asks for, takes the new service.
                 harness.dialogs.scriptText(QStringLiteral("Frühstück"));
                 click("TLeistungenFrame/Button1")(dialog);
                 click("TLeistungenFrame/Button2")(dialog);
             }},
             "TNeueLeistung"},
            {"Neue-Preisklasse", menuItem("Preise1"), {click("TPreisklassenFrame/Button1")}, "TPreisklasseNameNeuForm"},
            {"Preisklasse-bearbeiten",
             menuItem("Preise1"),
             {firstRowThen("TPreisklassenFrame/ListView1", "TPreisklassenFrame/Button2")},
             "TSystemMainForm"},
            {"Preisklasse-Details",
             menuItem("Preise1"),
             {firstRowThen("TPreisklassenFrame/ListView1", "TPreisklassenFrame/Button2"),
              clickFirstRowCell("NSA", SeasonDetailsColumn)},
             "TSystemMainForm"},
            {"Neue-Saisongruppe", menuItem("Vermietobjekte2"), {click("sgBtnNew")}, "TSeasonGroupNew"},
            {"Leistung-waehlen", chartPopup("Buchen...", FreeDay), {click("Button7")}, "TLeistungWaehlenForm"},
            {"Leistung-bearbeiten",
             chartPopup("Buchen...", FreeDay),
             {click("Button7"), inTurn({firstRowThen("LVItems", "Button3"), firstRowThen("ListView1", "Button5")})},
             "TLeistungBearbeiten"},
            {"Eigentuemerabrechnung-Optionen",
             menuItem("Abrechnung1"),
             {[](QDialog &dialog) {
                 // The period reaches the invoiced booking, which the search lists to be printed.
                 auto *end = byPath<QDateEdit>(dialog, QStringLiteral("dtEnd"));
                 ASSERT_NE(end, nullptr);
                 end->setDate(end->date().addDays(30));
                 click("SearchBtn")(dialog);
                 click("PrintBtn")(dialog);
             }},
             "TSystemMainForm"},
            {"Vermietobjekt-waehlen",
             chartPopup("Buchen...", FreeDay),
             {click("btnVobjektSuchen")},
             "TVermietObjekteWaehlen"},
            {"Gast-zuweisen", chartPopup("Zuweisen>Gast...", bookings[0]), {}, "TGastWaehlenForm"},
            {"Eigentuemer-waehlen", chartPopup("Zuweisen>Eigentümer...", bookings[0]), {}, "TEigentuemerWaehlenForm"},
            {"Mwst-aendern", chartPopup("Zuweisen>Mwst ändern...", bookings[0]), {}, "TChangeMwstForm"},
            {"Rechnung-stornieren", chartPopup("Rechnung stornieren...", bookings[1]), {}, "TCancelInvoiceForm"},
            {"Anreiseliste", menuItem("AnAbreise1"), {}, "TSucheNew", false, listWithAllColumns("Button1")},
            {"Anreiseliste-breit",
             menuItem("AnAbreise1"),
             {},
             "TSucheNew",
             false,
             listWithColumn("Gast", "Button1"),
             QSize(1600, 1000),
             listsWithRoomBeyondTheCap},
            {"Buchungsliste", menuItem("Buchungen1"), {}, "TSucheNew", false, listWithAllColumns("Button4")},
            {"DTA-Assistent",
             [](TMainForm &mainForm) {
                 TDTAZalvexDlg wizard(&mainForm);
                 wizard.showModal();
             },
             {},
             "TDTAZalvexDlg"},
            {"Vorlage-waehlen",
             menuItem("Dokumente1"),
             {inTurn({[](QDialog &) {
                          // A template with a name as long as an agency gives it.
                          QFile named(AppPaths::inProgramFolder(
                              QStringLiteral("Vorlagen/Rechnung mit Einzelheiten zu Leistungen und Zahlungen.fodt")));
                          ASSERT_TRUE(named.open(QIODevice::WriteOnly));
                      },
                      click("TAppDokumente/Button1")}),
              click("BitBtn1")},
             "TOpenDialogSafe",
             false,
             nullptr,
             {},
             listsTooNarrowForTheirTexts},
            {"Kontingent", chartPopup("Kontingent...", FreeDay), {}, "TKontingentForm"},
            {"Sperren", chartPopup("Sperren...", FreeDay), {}, "TSperrenForm"},
            {"Freigabedatum", chartPopup("Freigabedatum ändern...", bookings[2]), {}, "TFreigabedatumAendern"},
            {"Kursaison-hinzufuegen",
             menuItem("Kurkartenmodul1"),
             {[this](QDialog &dialog) {
                 // A new group, named in the input it asks for, takes the new season.
                 harness.dialogs.scriptText(QStringLiteral("Nordseeküste"));
                 click("TKurtaxenmodul/Button1")(dialog);
                 click("TKurtaxenmodul/Button4")(dialog);
             }},
             "TTaxSaisonAdd"},
        };
    }

    static constexpr int FreeDay = -1;
    // The price-class editor's season column that opens the season's details.
    static constexpr int SeasonDetailsColumn = 5;
    const QFont m_applicationFont = QApplication::font();
    ManualKeyState keys;
    StartUpHarness harness;
    QList<int> bookings;
};

// At its default size on a 1280 x 800 screen every window the program registers, and every dialog
// opened from one, shows each label, check box, radio button, push button and group title whole
// within its control and every parent, wraps lines only between words, shows every header and
// first-page cell of its lists whole, and no English placeholder.
TEST_P(DialogTexts, NoTextOfAWindowIsCut)
{
    const QList<Window> windows = menuWindows(harness.registry) + nestedWindows();
    ASSERT_GE(windows.size(), HostedRowCount);
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name.toStdString());
        for (const Action &action : window.way) {
            harness.runner.addStep([action](QDialog &dialog) {
                dialog.show();
                action(dialog);
                return 2;
            });
        }
        QStringList cut;
        QStringList elided;
        QStringList placeholders;
        QStringList cutWithoutTheMend;
        QString reached;
        const QString picture = QStringLiteral("%1-%2").arg(window.name).arg(GetParam());
        harness.runner.addStep([&](QDialog &dialog) {
            if (window.screenSized)
                dialog.resize(ScreenSizedWindow);
            if (window.size.isValid())
                dialog.resize(window.size);
            dialog.show();
            dialog.activateWindow();
            waitForFirstLoads(dialog);
            if (window.inWindow)
                window.inWindow(dialog);
            // Shown, then filled as it is activated, then its lists fitted.
            QApplication::processEvents();
            QApplication::processEvents();
            reached = QString::fromLatin1(dialog.metaObject()->className());
            cut = onEveryPage(dialog, cutTexts);
            elided = onEveryPage(dialog, elidedColumns);
            placeholders = onEveryPage(dialog, placeholderTexts);
            if (window.cutWithoutTheMend)
                cutWithoutTheMend = window.cutWithoutTheMend(dialog);
            keepPicture(pictureOf(dialog), picture);
            return 2;
        });
        window.open(*harness.mainForm);
        ASSERT_EQ(harness.runner.stepsLeft(), 0)
            << "opened no window; shown: " << harness.runner.dialogsRun().join(u',').toStdString()
            << "; told: " << harness.shownDialogs().join(u',').toStdString();
        if (!window.shownClass.isEmpty())
            EXPECT_EQ(reached, window.shownClass);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        EXPECT_TRUE(elided.isEmpty()) << elided.join(u'\n').toStdString();
        EXPECT_TRUE(placeholders.isEmpty()) << placeholders.join(u'\n').toStdString();
        if (window.cutWithoutTheMend)
            EXPECT_FALSE(cutWithoutTheMend.isEmpty()) << "the window shows nothing its mend keeps from being cut";
    }
}

// The notices of a start without VAT rates, in the program's own message boxes, keep their texts
// whole and wrap them between words at every width a screen may give them: a menu path such as
// "Optionen->Rechnung" stays one word.
TEST_P(DialogTexts, TheStartsNoticesWrapBetweenWords)
{
    KxDialogService programDialogs;
    DialogService::setInstance(&programDialogs);
    QStringList shown;
    QStringList cut;
    const auto measure = [&](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        const QLabel &text = *dialog.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        shown << text.text();
        cut << cutTexts(dialog);
        for (int width = 200; width <= 800; width += 5)
            cut << breaksInsideWords(text.text(), text.font(), width);
        keepPicture(pictureOf(dialog), QStringLiteral("Hinweis-%1-%2").arg(shown.size()).arg(GetParam()));
        return 2;
    };
    harness.runner.addStep(measure);
    harness.start();
    DialogService::setInstance(&harness.dialogs);
    ASSERT_FALSE(shown.filter(QStringLiteral("Mehrwertsteuersatz")).isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// Every line break the text makes inside a sentence: one whose line does not end the sentence or
// introduce what follows.
QStringList breaksInsideSentences(const QString &text)
{
    QStringList breaks;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        if (!line.isEmpty() && !QStringLiteral(".!?:").contains(line.back()))
            breaks << line.right(20) + u'|' + lines.at(n + 1).left(20);
    }
    return breaks;
}

// The question of a VAT change, in the program's message box, keeps its sentence together: the
// box breaks it only where its width ends, between words, and shows it whole.
TEST_P(DialogTexts, TheVatChangeQuestionWrapsBetweenPhrases)
{
    KxDialogService programDialogs;
    DialogService::setInstance(&programDialogs);
    QString asked;
    QStringList cut;
    harness.runner.addStep([](QDialog &dialog) {
        dialog.show();
        auto *rate = byPath<QLineEdit>(dialog, QStringLiteral("MWST"));
        EXPECT_NE(rate, nullptr);
        if (rate)
            rate->setText(QStringLiteral("7"));
        click("btnZuweisen")(dialog);
        return 2;
    });
    harness.runner.addStep([&](QDialog &box) {
        box.show();
        QApplication::processEvents();
        const auto *text = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        EXPECT_NE(text, nullptr);
        if (!text)
            return 2;
        asked = text->text();
        cut << cutTexts(box) << breaksInsideSentences(asked);
        for (int width = 200; width <= 800; width += 5)
            cut << breaksInsideWords(asked, text->font(), width);
        keepPicture(pictureOf(box), QStringLiteral("Mwst-Frage-%1").arg(GetParam()));
        return 2;
    });
    chartPopup(QStringLiteral("Zuweisen>Mwst ändern..."), bookings[0])(*harness.mainForm);
    DialogService::setInstance(&harness.dialogs);
    ASSERT_TRUE(asked.contains(QStringLiteral("Mehrwertsteuerwert"))) << asked.toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The leftmost and rightmost column of the picture's band of rows that holds text (a dark
// pixel) between the two columns given, if any.
std::optional<std::pair<int, int>> inkBetween(const QImage &picture, int top, int bottom, int left, int right)
{
    std::optional<std::pair<int, int>> ink;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (qGray(picture.pixel(x, y)) >= 96)
                continue;
            ink = ink ? std::pair{std::min(ink->first, x), std::max(ink->second, x)} : std::pair{x, x};
        }
    }
    return ink;
}

// The chart's name column shows a rental object's name whole where it fits; a longer name ends
// inside the column, not at its edge, and its row's tool tip reads it whole.
TEST_P(DialogTexts, TheChartsRowNamesReadWholeOrInTheirToolTip)
{
    const QString name = QStringLiteral("Strandblick Penthouse Oberdeck");
    execute(QStringLiteral("UPDATE %1 SET %2 = '%3'").arg(table(DBTables::RO), field(DBTables::RO, "NAME"), name));
    harness.start();
    ASSERT_TRUE(harness.showStarted());
    TBelegungsPlan &chart = chartOf(*harness.mainForm);
    QApplication::processEvents();
    const QImage picture = pictureOf(chart);
    keepPicture(picture, QStringLiteral("Belegungsplan-Namen-%1").arg(GetParam()));
    const ChartGeometry layout = chart.model().geometry();
    const int column = layout.getAppNameWidth();
    const int cell = layout.cellSize();
    ASSERT_GT(chart.model().rowCount(), 0);
    ASSERT_EQ(*chart.model().appartements().getItem(0), name);
    // The long name needs more than its column: drawn whole, it would run over the column's edge.
    EXPECT_GT(chart.fontMetrics().horizontalAdvance(name), column - 4) << "the test reaches no cut name";
    for (int row = 0; row < chart.model().rowCount() && layout.cellTop(row + 1) < chart.height(); ++row) {
        const QString shown = *chart.model().appartements().getItem(row);
        SCOPED_TRACE(shown.toStdString());
        const int top = layout.cellTop(row);
        const std::optional<std::pair<int, int>> ink = inkBetween(picture, top + 2, top + cell - 2, 1, column - 2);
        ASSERT_TRUE(ink);
        // The outline stands at the column's last two pixels; text reaching them is cut there.
        EXPECT_LT(ink->second, column - 4) << "the name runs to the column's edge";
        const bool whole = ink->first + chart.fontMetrics().horizontalAdvance(shown) < column - 2;
        QHelpEvent hover(QEvent::ToolTip, QPoint(column / 2, top + cell / 2),
                         chart.mapToGlobal(QPoint(column / 2, top + cell / 2)));
        QToolTip::hideText();
        QApplication::sendEvent(&chart, &hover);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), whole ? QString() : shown);
    }
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DialogTexts, ::testing::Values(100, 125),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Percent" + std::to_string(info.param);
                         });

} // namespace
