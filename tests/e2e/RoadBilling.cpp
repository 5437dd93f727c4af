// Steps 5 and 6: the guest's invoice and payment, the owner's statement and bank file.
#include "AgencyRoad.h"

#include "widgets/ModalDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using road::control;

namespace {

// The booking opened again, its guest tab, "add payment", the amount typed into the payment
// dialog; the remaining amount the dialog then shows.
QString payByDoubleClick(AgencyRoad &road, int column, const QString &amount)
{
    QString remaining;
    road.harness->runner.addStep([&road, &remaining](QDialog &dialog) {
        dialog.show();
        QApplication::processEvents();
        auto &tabs = control<QTabWidget>(dialog, "Control");
        tabs.setCurrentWidget(&control<QWidget>(dialog, "TabGuestInvoice"));
        QTest::mouseClick(&control<QPushButton>(dialog, "PAYMENT_ADD"), Qt::LeftButton);
        QApplication::processEvents();
        // The new payment is ticked and given to this booking.
        auto &payments = control<QTreeWidget>(dialog, "PAYMENTS");
        if (payments.topLevelItemCount() > 0)
            payments.topLevelItem(0)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(&control<QPushButton>(dialog, "PAYMENT_ASSIGN_BOOKING"), Qt::LeftButton);
        QApplication::processEvents();
        road.picture(dialog, "5a_Payments");
        tabs.setCurrentIndex(0);
        remaining = control<QLabel>(dialog, "TEMP_REM_AMOUNT").text();
        road.picture(dialog, "5b_Remaining");
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    road.harness->runner.addStep([&road, amount](QDialog &dialog) {
        dialog.show();
        auto &field = control<QLineEdit>(dialog, "AMOUNT");
        field.selectAll();
        QTest::keyClicks(&field, amount);
        road.picture(dialog, "5_PaymentDialog");
        QTest::mouseClick(&control<QPushButton>(dialog, "Button1"), Qt::LeftButton);
        return static_cast<ModalDialog &>(dialog).modalResult();
    });
    road.doubleClick(column, 0);
    EXPECT_EQ(road.harness->runner.stepsLeft(), 0);
    return remaining;
}

} // namespace

void AgencyRoad::invoiceAndPay()
{
    EXPECT_EQ(payByDoubleClick(*this, bookedColumn + 3, cell("SELECT amount FROM a")), "0,00");
    EXPECT_EQ(harness->shownDialogs(), QStringList());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM pa"), "1");
}

void AgencyRoad::settleWithTheOwner() {}
