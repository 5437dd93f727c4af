// Steps 7 and 8: the booking in the report form's lists and in a document.
#include "AgencyRoad.h"

#include "documents/DocManager.h"
#include "documents/RecordingOffice.h"
#include "masterdata/AppDokumente.h"
#include "platform/FormatSettings.h"
#include "reports/ResultListView.h"
#include "reports/SearchResults.h"
#include "widgets/ModalDialog.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <map>

using road::control;

namespace {

constexpr int OccupancyPage = 9;

// A result row as the list shows it: each cell under its column's caption.
using ShownRow = std::map<QString, QString>;

QList<ShownRow> shownRows(const QTreeWidget &view)
{
    QList<ShownRow> rows;
    for (int row = 0; row < view.topLevelItemCount(); ++row) {
        ShownRow cells;
        for (int column = 0; column < view.columnCount(); ++column)
            cells[view.headerItem()->text(column)] = view.topLevelItem(row)->text(column);
        rows << cells;
    }
    return rows;
}

// Ticks the columns in the form's column list; a person ticks each box.
void tickColumns(QDialog &form, const QStringList &captions)
{
    auto &columns = control<QListWidget>(form, "CheckListBox1");
    for (const QString &caption : captions) {
        const QList<QListWidgetItem *> items = columns.findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        items.first()->setCheckState(Qt::Checked);
    }
}

// Presses the page's "Suchen" and gives the rows of the result tab it adds.
QList<ShownRow> search(AgencyRoad &road, QDialog &form, const char *button, const QString &step)
{
    auto &results = control<TSearchResults>(form, "SearchResults");
    const int tabs = results.count();
    QTest::mouseClick(&control<QPushButton>(form, button), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(results.count(), tabs + 1) << button;
    const auto *view = qobject_cast<const TResultListView *>(results.tabView(results.currentIndex()));
    road.picture(form, step);
    return view ? shownRows(*view) : QList<ShownRow>{};
}

// The booking list and the apartment occupancy of the booked period, read from the report form
// opened at the booking list.
std::pair<QList<ShownRow>, QList<ShownRow>> listsOfThePeriod(AgencyRoad &road, const std::pair<QDate, QDate> &period)
{
    std::pair<QList<ShownRow>, QList<ShownRow>> lists;
    road.choose("Buchungen1", [&road, &lists, period](QDialog &form) {
        // The form fills the screen less a margin; the pictures want it a little wider.
        form.resize(1100, 620);
        control<QDateTimeEdit>(form, "Startdate").setDate(period.first);
        control<QDateTimeEdit>(form, "Enddate").setDate(period.second);
        auto &basis = control<QComboBox>(form, "cbBuchungsListeBezogenAuf");
        basis.setCurrentIndex(basis.findText("Anreisedatum"));
        tickColumns(form, {"Buchungsnummer", "Vermietobjekt", "Anreise", "Abreise", "Tage", "Gast", "Personenanzahl"});
        lists.first = search(road, form, "Button4", "7a_BookingList");

        control<QTabWidget>(form, "PageControl1").setCurrentIndex(OccupancyPage);
        tickColumns(form, {"Vermietobjekt", "Suchzeitraum", "Buchungen", "Frei", "zeitl. Auslastung", "Personen",
                           "pers. Auslastung"});
        lists.second = search(road, form, "Button10", "7b_Occupancy");

        QTest::mouseClick(&control<QPushButton>(form, "btnClose"), Qt::LeftButton);
        return static_cast<ModalDialog &>(form).modalResult();
    });
    return lists;
}

// A template file as a user places it in the program's folder; the recording office never
// opens it.
QString placeTemplate(AgencyRoad &road, const QString &fileName)
{
    const QDir folder(road.harness->folder.filePath("Vorlagen"));
    folder.mkpath(QStringLiteral("."));
    const QString path = folder.filePath(fileName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Vorlage der Buchungsbestätigung");
    return path;
}

// "Hinzufügen" in the template list: name, type, one copy by the arrow, the file.
void addTemplate(AgencyRoad &road, QWidget &list, const QString &name, const QString &path, const QString &step)
{
    road.harness->runner.addStep([&road, name, path, step](QDialog &dialog) {
        dialog.show();
        // Key clicks know no umlauts: the name goes in as typed text.
        control<QLineEdit>(dialog, "Dokumentname").insert(name);
        auto &type = control<QComboBox>(dialog, "cbType");
        type.setCurrentIndex(type.findText(QStringLiteral("Buchungsbestätigung")));
        for (QToolButton *arrow : control<UpDown>(dialog, "UpDown1").findChildren<QToolButton *>()) {
            if (arrow->arrowType() == Qt::UpArrow)
                QTest::mouseClick(arrow, Qt::LeftButton);
        }
        QTest::keyClicks(&control<QLineEdit>(dialog, "Dateipfad"), path);
        road.picture(dialog, step);
        QTest::mouseClick(&control<QPushButton>(dialog, "ButtonAdd"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    QTest::mouseClick(&control<QPushButton>(list, "Button1"), Qt::LeftButton);
}

// The booking confirmations as the template list shows them: name, type, path, copies.
QList<QStringList> listedTemplates(const QWidget &list)
{
    QList<QStringList> rows;
    const auto &view = control<QTreeWidget>(list, "DokumenteListe");
    for (int row = 0; row < view.topLevelItemCount(); ++row) {
        const QTreeWidgetItem &item = *view.topLevelItem(row);
        if (item.text(1) == QStringLiteral("Buchungsbestätigung"))
            rows << QStringList{item.text(0), item.text(1), item.text(2), item.text(3)};
    }
    return rows;
}

// The template chooser's next opening: the user picks the template of that name.
void pickTemplate(AgencyRoad &road, const QString &name)
{
    road.harness->runner.addStep([&road, name](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        auto &templates = control<QTreeWidget>(dialog, "LV");
        const QList<QTreeWidgetItem *> found = templates.findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        if (!found.isEmpty())
            templates.setCurrentItem(found.first());
        road.picture(dialog, "8b_ChooseDocument");
        QTest::mouseClick(&control<QPushButton>(dialog, "btnSelect"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
}

// The entry of the chart's popup menu that a right click on the cell opened.
QAction *popupEntry(AgencyRoad &road, int column, const QString &caption, const QString &step)
{
    QTest::mouseClick(&road.chart(), Qt::RightButton, {}, road.cellCentre(column, 0));
    auto *menu = road.mainForm->findChild<QMenu *>(QStringLiteral("bPlanPopup"));
    if (!menu)
        return nullptr;
    QApplication::processEvents();
    road.picture(*menu, step);
    menu->hide();
    for (QAction *action : menu->actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

} // namespace

void AgencyRoad::listTheBooking()
{
    harness->dialogs.clear();
    const QString date = FormatSettings::current().shortDateFormat;
    const QString arrival = bookedPeriod.first.toString(date);
    const QString departure = bookedPeriod.second.toString(date);
    const auto [bookings, occupancy] = listsOfThePeriod(*this, bookedPeriod);
    EXPECT_EQ(harness->shownDialogs(), QStringList());

    // One booking, then the sum and the average of the summed columns right below it.
    ASSERT_EQ(bookings.size(), 3);
    const ShownRow &booking = bookings.first();
    EXPECT_EQ(booking.at("Buchungsnummer"), cell("SELECT assignment_id FROM a"));
    EXPECT_EQ(booking.at("Vermietobjekt"), "Haus Düne");
    EXPECT_EQ(booking.at("Anreise"), arrival);
    EXPECT_EQ(booking.at("Abreise"), departure);
    EXPECT_EQ(booking.at("Tage"), "7");
    EXPECT_EQ(booking.at("Gast"), "Brandt, Jonas");
    EXPECT_EQ(booking.at("Personenanzahl"), "2");
    EXPECT_EQ(bookings.at(1).at("Buchungsnummer"), "Summe:");
    EXPECT_EQ(bookings.at(1).at("Tage"), "7,00");

    // The period's seven nights are the booking's: nothing is free, two adults each night.
    ASSERT_EQ(occupancy.size(), 1);
    const ShownRow &object = occupancy.first();
    EXPECT_EQ(object.at("Vermietobjekt"), "Haus Düne");
    EXPECT_EQ(object.at("Suchzeitraum"), "7");
    EXPECT_EQ(object.at("Buchungen"), "7");
    EXPECT_EQ(object.at("Frei"), "0");
    EXPECT_EQ(object.at("zeitl. Auslastung"), "100,00 %");
    EXPECT_EQ(object.at("Erwachsene"), "14");
    EXPECT_EQ(object.at("Kinder"), "0");
    EXPECT_EQ(object.at("Personen"), "14");
    // Four places for seven nights: 14 of 28 person-nights.
    EXPECT_EQ(object.at("pers. Auslastung"), "50,00 %");
}

void AgencyRoad::printADocument()
{
    harness->dialogs.clear();
    const QString shortPath = placeTemplate(*this, "bestaetigung-kurz.odt");
    const QString longPath = placeTemplate(*this, "bestaetigung-lang.odt");
    QList<QStringList> listed;
    choose("Dokumente1", [this, &listed, shortPath, longPath](QDialog &host) {
        QWidget *list = host.findChild<TAppDokumente *>();
        EXPECT_NE(list, nullptr);
        if (!list)
            return confirm(host, "8a_Templates");
        addTemplate(*this, *list, "Bestätigung kurz", shortPath, "8a_AddTemplate");
        addTemplate(*this, *list, "Bestätigung lang", longPath, "8a_AddTemplate2");
        listed = listedTemplates(*list);
        return confirm(host, "8a_Templates");
    });
    // The shipped template was listed when the catalogue opened; the added ones follow it.
    EXPECT_EQ(listed, (QList<QStringList>{{"Buchungsbestätigung (Muster)", "Buchungsbestätigung",
                                           "Vorlagen/Buchungsbestaetigung.fodt", "1"},
                                          {"Bestätigung kurz", "Buchungsbestätigung", shortPath, "1"},
                                          {"Bestätigung lang", "Buchungsbestätigung", longPath, "1"}}));
    EXPECT_EQ(cell("SELECT COUNT(*) FROM dc WHERE type_val = 'Buchungsbestätigung'"), "3");

    RecordingOffice office;
    DocManager::setOfficeMaker([&office] { return office.link(); });
    // The link the manager made answers through this office: both go when the step ends.
    const auto realOfficeAgain = qScopeGuard([] {
        DocManager::setOfficeMaker({});
        DocManager::freeInstance();
    });
    // Three templates of the type: the user picks the long one.
    pickTemplate(*this, "Bestätigung lang");
    QAction *print = popupEntry(*this, bookedColumn + 3, "Buchungsbestätigung drucken", "8b_ChartPopup");
    ASSERT_NE(print, nullptr);
    print->trigger();
    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    EXPECT_EQ(harness->shownDialogs(), QStringList());

    // The chosen template, filled with the booking, printed once and closed.
    ASSERT_EQ(office.loaded().size(), 1);
    EXPECT_TRUE(office.loaded().first().startsWith("file://")) << office.loaded().first().toStdString();
    EXPECT_TRUE(office.loaded().first().endsWith("/Vorlagen/bestaetigung-lang.odt"))
        << office.loaded().first().toStdString();
    const std::map<QString, QString> fields = office.fields();
    const QString date = FormatSettings::current().shortDateFormat;
    const std::map<QString, QString> expected{{"AS.ID", cell("SELECT assignment_id FROM a")},
                                              {"CU.NAME", "Brandt"},
                                              {"CU.FIRSTNAME", "Jonas"},
                                              {"RO.NAME", "Haus Düne"},
                                              {"OW.NAME", "Ostwald"},
                                              {"AS.START_DATE", bookedPeriod.first.toString(date)},
                                              {"AS.END_DATE", bookedPeriod.second.toString(date)},
                                              {"AS.CALC.DAYS", "7"}};
    for (const auto &[name, value] : expected) {
        const auto found = fields.find(name);
        EXPECT_TRUE(found != fields.end() && found->second == value)
            << name.toStdString() << ": " << (found == fields.end() ? "<none>" : found->second.toStdString());
    }
    EXPECT_EQ(office.documentCalls({"print", "close"}), QStringList({"print", "close"}));
}

void AgencyRoad::printTheShippedConfirmation()
{
    harness->dialogs.clear();
    const QStringList printed = printThroughTheOffice([this] {
        pickTemplate(*this, "Buchungsbestätigung (Muster)");
        QAction *print = popupEntry(*this, bookedColumn + 3, "Buchungsbestätigung drucken", "8c_ChartPopup");
        ASSERT_NE(print, nullptr);
        print->trigger();
    });
    EXPECT_EQ(harness->runner.stepsLeft(), 0);
    EXPECT_EQ(harness->shownDialogs(), QStringList());

    // The confirmation on paper: the booking's number, the guest, the stay and its price.
    ASSERT_EQ(printed.size(), 1);
    const QString &paper = printed.first();
    const QString date = FormatSettings::current().shortDateFormat;
    for (const QString &shown :
         {QStringLiteral("Buchungsbestätigung Nr. ") + cell("SELECT assignment_id FROM a"),
          QStringLiteral("Jonas Brandt"), QStringLiteral("Haus Düne"), bookedPeriod.first.toString(date),
          bookedPeriod.second.toString(date), cell("SELECT rent_val FROM a") + " €",
          cell("SELECT amount FROM a") + " €"})
        EXPECT_TRUE(paper.contains(shown)) << shown.toStdString() << " not in:\n" << paper.toStdString();
}
