// Steps 3 and 4: the stay dragged on the chart, booked, and its figures in the edit dialog.
#include "AgencyRoad.h"
#include "RoadPrices.h"

#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeZone>
#include <cmath>

using road::control;
using namespace road::prices;

namespace {

// The drag over seven nights of the object's row; the guest chosen in the guest search the
// dialog opens; "Buchen". Gives the period the dialog showed.
std::pair<QDate, QDate> bookByDrag(AgencyRoad &road, int fromColumn)
{
    std::pair<QDate, QDate> shown;
    road.harness->runner.addStep([&road, &shown](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        shown = {control<QDateEdit>(dialog, "Ankunft").date(), control<QDateEdit>(dialog, "Abreise").date()};
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        // The object's standard price class is offered.
        EXPECT_EQ(control<QComboBox>(dialog, "CBPreisklassen").currentText(), PriceClassName);
        control<ValueListEditor>(dialog, "Persons").setValue(QStringLiteral("Erwachsene"), QStringLiteral("2"));
        road.picture(dialog, "3b_Buchen");
        QTest::mouseClick(&control<QPushButton>(dialog, "btnBuchen"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    road.harness->runner.addStep([&road](QDialog &dialog) {
        dialog.show();
        QTest::keyClicks(&control<LabeledEdit>(dialog, "KFSuchenach"), QStringLiteral("Brandt"));
        road.picture(dialog, "3b_GuestSearch");
        control<StringGrid>(dialog, "CustomersCell").setCurrentCell(0, 1);
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        QTest::qWait(0);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    road.drag(fromColumn, fromColumn + 7, 0);
    EXPECT_EQ(road.harness->runner.stepsLeft(), 0);
    return shown;
}

QDate storedDate(AgencyRoad &road, const char *column)
{
    const QString seconds = road.cell(QStringLiteral("SELECT %1 FROM a").arg(QLatin1String(column)));
    return QDateTime::fromSecsSinceEpoch(seconds.toLongLong(), QTimeZone::utc()).date();
}

// What the edit dialog shows of the stay's figures, by their controls.
struct BookingFigures {
    QString rent;     // RENT_VAL, the price engine's rent of the seasons
    QString cleaning; // CLEANING
    QString gross;    // GROSS_AMOUNT, all that carries VAT
    QString tax;      // CURE_CHARGE_VAL, the tourist tax
    QString due;      // AMOUNT, what the guest owes
    QString vatRate;  // EFAS_NET, the booking's VAT rate in per cent

    bool operator==(const BookingFigures &) const = default;
};

void PrintTo(const BookingFigures &figures, std::ostream *out)
{
    *out << "rent " << figures.rent.toStdString() << ", cleaning " << figures.cleaning.toStdString() << ", gross "
         << figures.gross.toStdString() << ", tax " << figures.tax.toStdString() << ", due "
         << figures.due.toStdString() << ", VAT " << figures.vatRate.toStdString() << " %";
}

QString shownText(const QDialog &dialog, const char *name)
{
    const auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : control<QLineEdit>(dialog, name).text();
}

// A double click on the booking opens the edit dialog; its figures as it shows them, its season
// rows and tourist-tax page kept as pictures, then OK.
BookingFigures editByDoubleClick(AgencyRoad &road, int column)
{
    BookingFigures figures;
    road.harness->runner.addStep([&road, &figures](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        figures = {shownText(dialog, "RENT_VAL"),     shownText(dialog, "CLEANING"),
                   shownText(dialog, "GROSS_AMOUNT"), shownText(dialog, "CURE_CHARGE_VAL"),
                   shownText(dialog, "AMOUNT"),       shownText(dialog, "EFAS_NET")};
        road.picture(dialog, "4_EditBooking");
        auto &tabs = control<QTabWidget>(dialog, "Control");
        tabs.setCurrentWidget(&control<QWidget>(dialog, "TabCure"));
        road.picture(dialog, "4_EditBookingTouristTax");
        tabs.setCurrentIndex(0);
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    road.doubleClick(column, 0);
    EXPECT_EQ(road.harness->runner.stepsLeft(), 0);
    return figures;
}

} // namespace

void AgencyRoad::bookOnTheChart()
{
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    QApplication::processEvents();
    picture(*mainForm, "3a_Chart");

    bookedPeriod = bookByDrag(*this, bookedColumn);
    EXPECT_EQ(bookedPeriod.first.daysTo(bookedPeriod.second), 7);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM a"), "1");
    EXPECT_EQ(cell("SELECT customer FROM a"), cell("SELECT guest_id FROM cu"));
    EXPECT_EQ(cell("SELECT rentobject FROM a"), cell("SELECT rentobject_id FROM ro"));
    EXPECT_EQ(storedDate(*this, "start_date"), bookedPeriod.first);
    EXPECT_EQ(storedDate(*this, "end_date"), bookedPeriod.second);
    // The object's standard price class and tourist-tax group came with the booking, and the
    // price engine found the stay's seasons: nothing to tell the user.
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT priceclass FROM a"), cell("SELECT priceclass_id FROM pc"));
    EXPECT_EQ(cell("SELECT cure_charge_id FROM a"), cell("SELECT idx FROM tg"));
    QApplication::processEvents();
    picture(*mainForm, "3c_ChartBooked");
}

void AgencyRoad::checkTheBookingsFigures()
{
    // By hand: the week's first nights in the low season, the rest in the main season, each at its
    // day price; the tourist tax per adult and night, which carries no VAT; the object's final
    // cleaning on top of the rent. Rent and cleaning include the VAT of the arrival's rate, their
    // net parts each rounded to the cent as the booking keeps them.
    const int nights = static_cast<int>(bookedPeriod.first.daysTo(bookedPeriod.second));
    const int lowNights = static_cast<int>(bookedPeriod.first.daysTo(mainSeasonStart(bookedPeriod.first)));
    const double rent = lowNights * LowSeasonDayPrice + (nights - lowNights) * MainSeasonDayPrice;
    const double touristTax = 2 * nights * TouristTaxAdult;
    const double gross = rent + Cleaning;
    const auto net = [](double value) { return std::round(value * 100 / (100 + VatRate) * 100) / 100; };
    const BookingFigures byHand{amount(rent),       amount(Cleaning),           amount(gross),
                                amount(touristTax), amount(gross + touristTax), QString::number(VatRate)};

    harness->dialogs.clear();
    EXPECT_EQ(editByDoubleClick(*this, bookedColumn + 3), byHand);
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT rent_val FROM a"), byHand.rent);
    EXPECT_EQ(cell("SELECT rent_val_net FROM a"), amount(net(rent)));
    EXPECT_EQ(cell("SELECT cure_charge_val FROM a"), byHand.tax);
    EXPECT_EQ(cell("SELECT gross_amount FROM a"), byHand.gross);
    EXPECT_EQ(cell("SELECT gross_amount_net FROM a"), amount(net(rent) + net(Cleaning)));
    EXPECT_EQ(cell("SELECT gross_amount_vat FROM a"), amount(gross - net(rent) - net(Cleaning)));
    EXPECT_EQ(cell("SELECT amount FROM a"), byHand.due);
}
