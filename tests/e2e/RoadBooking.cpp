// Steps 3 and 4: the stay dragged on the chart, booked, and its figures in the edit dialog.
#include "AgencyRoad.h"

#include "widgets/LabeledEdit.h"
#include "widgets/ModalDialog.h"
#include "widgets/StringGrid.h"
#include "widgets/ValueListEditor.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

using road::control;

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

// A double click on the booking opens the edit dialog; a final cleaning typed in; the dialog's
// figures as it shows them, then OK.
QStringList editByDoubleClick(AgencyRoad &road, int column, const QString &cleaning)
{
    QStringList figures;
    road.harness->runner.addStep([&road, &figures, cleaning](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        auto &field = control<QLineEdit>(dialog, "CLEANING");
        field.selectAll();
        QTest::keyClicks(&field, cleaning);
        QTest::keyClick(&field, Qt::Key_Tab);
        QApplication::processEvents();
        for (const char *name : {"RENT_VAL", "CLEANING", "GROSS_AMOUNT", "CURE_CHARGE_VAL", "AMOUNT"}) {
            const auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
            figures << (label ? label->text() : control<QLineEdit>(dialog, name).text());
        }
        road.picture(dialog, "4_EditBooking");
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
    // No price class has been entered yet: the stay is booked without rent, and the price
    // engine says so.
    EXPECT_EQ(harness->shownDialogs(), QStringList{"Information: Keine passende Preisklasse gefunden!"});
    QApplication::processEvents();
    picture(*mainForm, "3c_ChartBooked");
}

void AgencyRoad::checkTheBookingsFigures()
{
    // By hand: no price class, so no rent and no tourist tax; the cleaning alone is due.
    harness->dialogs.clear();
    EXPECT_EQ(editByDoubleClick(*this, bookedColumn + 3, "45"), QStringList({"0,00", "45", "45,00", "0,00", "45,00"}));
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT amount FROM a"), "45,00");
}
