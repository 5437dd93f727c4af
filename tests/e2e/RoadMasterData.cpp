// Steps 1 and 2: the agency's master data and the guest, entered through the editors.
#include "AgencyRoad.h"
#include "RoadPrices.h"

#include "app/AppGlobals.h"
#include "app/GlKeys.h"
#include "platform/KeyState.h"
#include "widgets/CheckStringGrid.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using road::control;
using road::fill;
using namespace road::prices;

namespace {

const QString TaxGroupName = QStringLiteral("Sylt");
const QString TaxSeasonName = QStringLiteral("Ganzjahr");

QDate today(const AgencyRoad &road)
{
    return QDateTime::fromSecsSinceEpoch(road.harness->clock.civilSeconds(), QTimeZone::utc()).date();
}

// The arrival that step 3's drag will book: the chart opens at today.
QDate plannedArrival(const AgencyRoad &road)
{
    return today(road).addDays(road.bookedColumn);
}

// The years the planned week touches, from the arrival's to the last night's.
QList<int> yearsOfTheStay(const QDate &arrival)
{
    QList<int> years;
    for (int year = arrival.year(); year <= arrival.addDays(6).year(); ++year)
        years << year;
    return years;
}

struct SeasonStart {
    QString name;
    QDate start;
    double dayPrice;
};

// The seasons the agency enters in one year: the low season from New Year, the main season from
// its first night; a year the week touches on one side only gets that season for the whole year.
QList<SeasonStart> seasonsOfYear(int year, const QDate &arrival)
{
    const QDate main = mainSeasonStart(arrival);
    const bool low = arrival.year() <= year && main.addDays(-1).year() >= year;
    const bool high = main.year() <= year && arrival.addDays(6).year() >= year;
    QList<SeasonStart> seasons;
    if (low)
        seasons << SeasonStart{LowSeason, QDate(year, 1, 1), LowSeasonDayPrice};
    if (high)
        seasons << SeasonStart{MainSeason, low ? main : QDate(year, 1, 1), MainSeasonDayPrice};
    return seasons;
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The editors' year bars open at the current year; ">>>>" moves on.
void showYear(const QWidget &frame, int &shown, int year)
{
    for (; shown < year; ++shown)
        QTest::mouseClick(&control<QToolButton>(frame, "SpeedButton2"), Qt::LeftButton);
}

// A cell of an editable grid typed over, as with F2 and Enter.
void typeIntoCell(StringGrid &grid, int col, int row, const QString &text)
{
    grid.setCurrentCell(col, row);
    QTest::keyClick(&grid, Qt::Key_F2);
    for (QLineEdit *editor : grid.findChildren<QLineEdit *>()) {
        if (!editor->isVisible())
            continue;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the text over once the key's queued commit has run.
        QApplication::processEvents();
        EXPECT_EQ(grid.cell(col, row), text);
        return;
    }
    ADD_FAILURE() << "no cell editor";
}

int rowNamed(const StringGrid &grid, int col, const QString &name)
{
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (grid.cell(col, row) == name)
            return row;
    }
    ADD_FAILURE() << "no row " << name.toStdString();
    return 1;
}

// The agency's own company in the settings, on the tab "Eigene Daten": a new company with its
// address, bank account and tax numbers, as the invoices and the owners' bank file read them.
void enterCompanyData(AgencyRoad &road)
{
    road.choose("Einstellungen1", [&road](QDialog &dialog) {
        control<QTabWidget>(dialog, "PageControl1").setCurrentWidget(&control<QWidget>(dialog, "TabEigeneDaten"));
        QTest::mouseClick(&control<QPushButton>(dialog, "btnNewCompany"), Qt::LeftButton);
        fill(dialog, {{"lblCompany", "Ferienagentur Nordlicht GmbH"},
                      {"lblFirstname", "Maren"},
                      {"lblLastname", "Jessen"},
                      {"lblStreet", "Friedrichstraße 12"},
                      {"lblZip", "25980"},
                      {"lblCity", "Westerland"},
                      {"lblPhone", "04651 12345"},
                      {"lblFax", "04651 12346"},
                      {"lblEmail", "info@nordlicht-sylt.de"},
                      {"lblBank", "Sylter Bank"},
                      {"lblBankAccountCode", "4455667788"},
                      {"lblBankCode", "21791805"},
                      {"lblHbr", "HRB 1234 FL"},
                      {"lblSteuernummer", "15 293 45678"},
                      {"lblUstId", "DE123456789"}});
        QTest::mouseClick(&control<QPushButton>(dialog, "btnSaveUserData"), Qt::LeftButton);
        return road.confirm(dialog, "1a_Company");
    });
    EXPECT_EQ(road.harness->shownDialogs(), QStringList());
    const QString stored = road.cell("SELECT val FROM gl WHERE identifier = 'COMPANIES'");
    for (const char *value : {"Ferienagentur Nordlicht GmbH", "Westerland", "4455667788", "21791805", "Sylter Bank",
                              "15 293 45678", "DE123456789"})
        EXPECT_TRUE(stored.contains(QString::fromUtf8(value))) << value;
    EXPECT_EQ(TAppGlobals::getInstance().getCompanyIds(), QStringList{"1"});
}

// The VAT rates by date in the invoice options: a fresh database offers Germany's rates, which
// the agency confirms; from then on a booking carries the rate of its arrival.
void enterVatRates(AgencyRoad &road)
{
    road.choose("Rechnungen2", [&road](QDialog &dialog) {
        const auto &rates = control<StringGrid>(dialog, "sg");
        EXPECT_EQ(rates.rowTexts(rates.rowCount() - 1), (QStringList{"1.1.2007", QString::number(VatRate)}));
        return road.confirm(dialog, "1b_VatRates");
    });
    EXPECT_TRUE(road.cell("SELECT val FROM gl WHERE identifier = 'GLOBALTAX'").contains(QString::number(VatRate)));
    EXPECT_EQ(TAppGlobals::getInstance().getGlobalTax(road.harness->clock.civilSeconds()), QString::number(VatRate));
}

// The agency's kinds of traveller, the first one the main guest's; on a fresh database the
// booking dialog has no one to count without them, and the price and tax editors no one to price.
void enterPersonTypes(AgencyRoad &road)
{
    // The command opens only while Shift and Ctrl are held.
    ManualKeyState keys;
    keys.hold(true, true);
    KeyState::setInstance(&keys);
    road.choose("Belegung1", [&road](QDialog &dialog) {
        auto &grid = control<TCheckStringGrid>(dialog, "sg");
        for (const QString &name : {QStringLiteral("Erwachsene"), QStringLiteral("Kinder")}) {
            // A fresh list opens with one empty row to type into.
            if (!grid.cell(0, grid.rowCount() - 1).isEmpty())
                QTest::mouseClick(&control<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
            grid.setCurrentCell(0, grid.rowCount() - 1);
            QTest::keyClick(&grid, Qt::Key_F2);
            QTest::keyClicks(grid.cellEditor(), name);
            QTest::keyClick(grid.cellEditor(), Qt::Key_Return);
        }
        control<QComboBox>(dialog, "GuestPersontype").setCurrentText("Erwachsene");
        road.picture(dialog, "1c_PersonTypes");
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    KeyState::setInstance(nullptr);
    EXPECT_EQ(TAppGlobals::getInstance().getGlobalValue(GlKeys::DefaultTravelerType), "Erwachsene");
}

// The seasons of the standard group, year by year as the stay needs them; each "Hinzufügen"
// stores the shown year at once.
void enterSeasons(AgencyRoad &road)
{
    const QDate arrival = plannedArrival(road);
    road.choose("Vermietobjekte2", [&road, arrival](QDialog &dialog) {
        // The host has buttons of the frame's names: the frame's are looked up in the frame.
        const QWidget &frame = control<QWidget>(dialog, "TSaisonsFrame");
        int shown = today(road).year();
        for (int year : yearsOfTheStay(arrival)) {
            showYear(frame, shown, year);
            for (const SeasonStart &season : seasonsOfYear(year, arrival)) {
                fill(frame, {{"EDSaisonName", season.name},
                             {"EDStartD", twoDigits(season.start.day())},
                             {"EDStartM", twoDigits(season.start.month())}});
                QTest::mouseClick(&control<QPushButton>(frame, "Button1"), Qt::LeftButton);
            }
        }
        return road.confirm(dialog, "1d_Seasons");
    });
    EXPECT_EQ(road.harness->shownDialogs(), QStringList());
    // The week's first nights lie in the low season, the rest in the main season.
    const auto seasonOf = [&road](const QDate &night) {
        const qint64 seconds = QDateTime(night, QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch();
        return road.cell(
            QStringLiteral("SELECT saisonname FROM sa WHERE start_val <= %1 AND end_val >= %1").arg(seconds));
    };
    for (int night = 0; night < 7; ++night)
        EXPECT_EQ(seasonOf(arrival.addDays(night)), night < LowSeasonNights ? LowSeason : MainSeason) << night;
}

// The base prices of the shown year's seasons, typed into the season grid by the seasons' names.
void typeBasePrices(QWidget &editor, const QList<SeasonStart> &seasons)
{
    auto &grid = control<StringGrid>(editor, "NSA");
    // The grid is filled by a timer once the editor is shown.
    EXPECT_TRUE(QTest::qWaitFor([&editor] { return !control<QTimer>(editor, "T1").isActive(); }));
    for (const SeasonStart &season : seasons) {
        grid.setCurrentCell(4, rowNamed(grid, 1, season.name));
        auto &price = control<QLineEdit>(editor, "GPEdit");
        price.selectAll();
        QTest::keyClicks(&price, amount(season.dayPrice));
    }
}

// A price class by the day: its name in the new-class dialog, then its base price per season in
// the price-class editor, year by year; a change of year stores the prices after a question.
void enterPriceClass(AgencyRoad &road)
{
    const QDate arrival = plannedArrival(road);
    road.choose("Preise1", [&road, arrival](QDialog &list) {
        road.harness->runner.addStep([](QDialog &dialog) {
            dialog.show();
            fill(dialog, {{"LabeledEdit1", PriceClassName}});
            QTest::mouseClick(&control<QWidget>(dialog, "Button4"), Qt::LeftButton);
            return static_cast<ModalDialog &>(dialog).modalResult();
        });
        road.harness->runner.addStep([&road, arrival](QDialog &dialog) {
            dialog.show();
            int shown = today(road).year();
            const QList<int> years = yearsOfTheStay(arrival);
            for (int year : years) {
                // Leaving a year that lists seasons asks whether to store its prices.
                if (shown >= years.first() && shown < year)
                    road.harness->dialogs.scriptResult(1);
                showYear(dialog, shown, year);
                typeBasePrices(dialog, seasonsOfYear(year, arrival));
            }
            return road.confirm(dialog, "1e_PriceClass");
        });
        QTest::mouseClick(&control<QPushButton>(control<QWidget>(list, "TPreisklassenFrame"), "Button1"),
                          Qt::LeftButton);
        return road.confirm(list, "1e_PriceClasses");
    });
    // Only a stay across New Year leaves a year of prices, after the question whether to store them.
    const QStringList asked = yearsOfTheStay(arrival).size() > 1 ? QStringList{"ShowDiag: Speichern"} : QStringList();
    EXPECT_EQ(road.harness->shownDialogs(), asked);
    road.harness->dialogs.clear();
    EXPECT_EQ(road.cell("SELECT name FROM pc"), PriceClassName);
    EXPECT_EQ(road.cell("SELECT priceclass_type FROM pc"), "0");
    for (int year : yearsOfTheStay(arrival)) {
        for (const SeasonStart &season : seasonsOfYear(year, arrival)) {
            EXPECT_EQ(road.cell(QStringLiteral("SELECT pcd.default_price FROM pcd LEFT JOIN sa ON "
                                               "pcd.saison_idx = sa.saison_id WHERE sa.saisonname = '%1' "
                                               "AND sa.start_val = %2")
                                    .arg(season.name)
                                    .arg(QDateTime(season.start, QTime(), QTimeZone::utc()).toSecsSinceEpoch())),
                      amount(season.dayPrice))
                << season.name.toStdString() << " " << year;
        }
    }
}

// The tourist-tax group of the island with one tax season over each year of the stay, priced per
// person type and night; the price grid is stored when the year changes.
void enterTouristTax(AgencyRoad &road)
{
    const QDate arrival = plannedArrival(road);
    road.harness->dialogs.scriptText(TaxGroupName);
    road.choose("Kurkartenmodul1", [&road, arrival](QDialog &host) {
        QWidget &frame = control<QWidget>(host, "TKurtaxenmodul");
        QTest::mouseClick(&control<QPushButton>(frame, "Button1"), Qt::LeftButton);
        auto &groups = control<StringGrid>(frame, "TaxGroups");
        groups.setCurrentCell(0, rowNamed(groups, 0, TaxGroupName));
        int shown = today(road).year();
        for (int year : yearsOfTheStay(arrival)) {
            showYear(frame, shown, year);
            road.harness->runner.addStep([](QDialog &add) {
                add.show();
                fill(add, {{"EDSaisonName", TaxSeasonName}, {"EDStartD", "01"}, {"EDStartM", "01"}});
                QTest::mouseClick(&control<QWidget>(add, "Button4"), Qt::LeftButton);
                return static_cast<ModalDialog &>(add).modalResult();
            });
            QTest::mouseClick(&control<QPushButton>(frame, "Button4"), Qt::LeftButton);
            auto &seasons = control<StringGrid>(frame, "TaxSaisons");
            seasons.setCurrentCell(0, rowNamed(seasons, 0, TaxSeasonName));
            auto &prices = control<StringGrid>(frame, "TaxPersons");
            typeIntoCell(prices, 1, rowNamed(prices, 0, "Erwachsene"), amount(TouristTaxAdult));
            typeIntoCell(prices, 1, rowNamed(prices, 0, "Kinder"), amount(TouristTaxChild));
            road.picture(host, QStringLiteral("1f_TouristTax_%1").arg(year));
        }
        // Back to the current year: the shown prices are stored first.
        QTest::mouseClick(&control<QToolButton>(frame, "SpeedButton3"), Qt::LeftButton);
        return road.confirm(host, "1f_TouristTaxStored");
    });
    // The group's name was asked for.
    ASSERT_EQ(road.harness->dialogs.requests().size(), 1);
    EXPECT_EQ(road.harness->dialogs.requests().constFirst().header, "Gruppe hinzufügen");
    road.harness->dialogs.clear();
    EXPECT_EQ(road.cell("SELECT name FROM tg"), TaxGroupName);
    EXPECT_EQ(road.cell("SELECT COUNT(*) FROM ts"), QString::number(yearsOfTheStay(arrival).size()));
    const QString prices = road.cell(QStringLiteral("SELECT person_price FROM ts ORDER BY start_date"));
    EXPECT_TRUE(prices.contains(amount(TouristTaxAdult))) << prices.toStdString();
    EXPECT_TRUE(prices.contains(amount(TouristTaxChild))) << prices.toStdString();
}

// A service of the catalogue, which bookings can take.
void enterService(AgencyRoad &road)
{
    road.choose("Leistungenbearbeiten1", [&road](QDialog &dialog) {
        road.harness->runner.addStep([&road](QDialog &service) {
            service.show();
            fill(service, {{"Desc", "Brötchenservice"}, {"Price", "3,50"}, {"Tax", "7"}});
            control<QComboBox>(service, "Chunks").setCurrentText("Tag");
            control<QCheckBox>(service, "Auto").setChecked(false);
            control<QCheckBox>(service, "DayPrice").setChecked(true);
            road.picture(service, "1g_Service");
            QTest::mouseClick(&control<QPushButton>(service, "OkBtn"), Qt::LeftButton);
            return static_cast<ModalDialog &>(service).modalResult();
        });
        QTest::mouseClick(&control<QPushButton>(control<QWidget>(dialog, "TLeistungenFrame"), "Button2"),
                          Qt::LeftButton);
        return road.confirm(dialog, "1g_Services");
    });
    EXPECT_EQ(road.cell("SELECT name FROM sv"), "Brötchenservice");
    EXPECT_EQ(road.cell("SELECT costs FROM sv"), "3,5");
}

// The owner, then the rental object that names the owner, offers the price class as its
// standard, charges the island's tourist tax and its final cleaning.
void enterOwnerAndRentalObject(AgencyRoad &road)
{
    road.choose("Neu3", [&road](QDialog &dialog) {
        control<QComboBox>(dialog, "EFOW_TITLE").setCurrentText("Frau");
        fill(dialog, {{"EFOW_FIRSTNAME", "Greta"},
                      {"EFOW_NAME", "Ostwald"},
                      {"EFOW_STREET", "Strandweg"},
                      {"EFOW_STREET_NUMBER", "4"},
                      {"EFOW_ZIP_CODE", "25980"},
                      {"EFOW_CITY", "Westerland"},
                      {"EFOW_ACCOUNT_RECEIVER", "Greta Ostwald"},
                      {"EFOW_ACCOUNT_NUMBER", "1234567890"},
                      {"EFOW_ACCOUNT_BANK_CODE", "21750000"},
                      {"EFOW_ACCOUNT_BANK", "Nord-Ostsee Sparkasse"}});
        return road.confirm(dialog, "1h_Owner");
    });
    road.choose("Neu2", [&road](QDialog &dialog) {
        fill(dialog, {{"EFRO_NAME", "Haus Düne"},
                      {"EFRO_SIZE", "60 qm"},
                      {"EFRO_PERSONS", "4"},
                      {"EFRO_FLOOR", "1"},
                      {"EFRO_NUMBER", "2"},
                      {"EFRO_HOUSE_NAME", "Dünenhaus"},
                      {"EFRO_STREET", "Deich"},
                      {"EFRO_STREET_NUMBER", "7"},
                      {"EFRO_ZIP_CODE", "25980"},
                      {"EFRO_CITY", "Westerland"},
                      {"EFRO_TIDY_PRICE", amount(Cleaning)}});
        auto &owners = control<QComboBox>(dialog, "edOwner");
        owners.setCurrentIndex(owners.findText("Ostwald", Qt::MatchContains));
        auto &taxGroups = control<QComboBox>(dialog, "edCureGroup");
        taxGroups.setCurrentIndex(taxGroups.findText(TaxGroupName));
        // The price class checked and, by a double click, made the object's standard.
        auto &classes = control<QTreeWidget>(dialog, "LVPreisklassen");
        const QList<QTreeWidgetItem *> found = classes.findItems(PriceClassName, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty()) {
            found.first()->setCheckState(0, Qt::Checked);
            classes.setCurrentItem(found.first());
            QTest::mouseClick(classes.viewport(), Qt::LeftButton, {}, classes.visualItemRect(found.first()).center());
            QTest::mouseDClick(classes.viewport(), Qt::LeftButton, {}, classes.visualItemRect(found.first()).center());
        }
        return road.confirm(dialog, "1i_RentalObject");
    });
    EXPECT_EQ(road.cell("SELECT name FROM ow"), "Ostwald");
    EXPECT_EQ(road.cell("SELECT name FROM ro"), "Haus Düne");
    EXPECT_EQ(road.cell("SELECT owner_id FROM ro"), road.cell("SELECT owner_id FROM ow"));
    EXPECT_EQ(road.cell("SELECT cure_charge_id FROM ro"), road.cell("SELECT idx FROM tg"));
    EXPECT_EQ(road.cell("SELECT tidy_price FROM ro"), amount(Cleaning));
    const QString classes = road.cell("SELECT priceclasses FROM ro");
    EXPECT_TRUE(classes.contains(PriceClassName)) << classes.toStdString();
}

} // namespace

void AgencyRoad::enterMasterData()
{
    enterCompanyData(*this);
    enterVatRates(*this);
    enterPersonTypes(*this);
    enterSeasons(*this);
    enterPriceClass(*this);
    enterTouristTax(*this);
    enterService(*this);
    enterOwnerAndRentalObject(*this);
}

void AgencyRoad::enterGuest()
{
    choose("Neu1", [this](QDialog &dialog) {
        control<QComboBox>(dialog, "EFCU_TITLE").setCurrentText("Herr");
        fill(dialog, {{"EFCU_FIRSTNAME", "Jonas"},
                      {"EFCU_NAME", "Brandt"},
                      {"EFCU_STREET", "Lindenallee"},
                      {"EFCU_STREET_NUMBER", "12"},
                      {"EFCU_ZIP_CODE", "50667"},
                      {"EFCU_CITY", "Köln"}});
        return confirm(dialog, "2_Guest");
    });
    EXPECT_EQ(cell("SELECT name FROM cu"), "Brandt");
}
