// The dialog's one click handler: which command a button's name stands for, the recalculation
// button and the two cleaning check boxes.

#include "booking/BookingCalc.h"

#include "booking/ControlKind.h"

#include <QCheckBox>

// In the order the names are compared; the first match runs.
const BookingCalc::ButtonDispatch BookingCalc::ButtonCommands[] = {
    {"SERVICES_ADD", &BookingCalc::addService},
    {"SERVICES_DEL", &BookingCalc::deleteService},
    {"SERVICES_EDIT", &BookingCalc::editService},
    {"RECALC", &BookingCalc::recalcAndFill},
    {"OW_PAYMENTS_SYNC", &BookingCalc::saveOwnerSettlement},
    {"PAYMENT_ADD", &BookingCalc::addPayment},
    {"PAYMENT_DEL", &BookingCalc::deletePayments},
    {"PAYMENT_ASSIGN", &BookingCalc::assignPaymentsToInvoice},
    {"PAYMENT_ASSIGN_BOOKING", &BookingCalc::assignPaymentsToBooking},
    {"PAYMENT_ASSIGN_INVOICE", &BookingCalc::movePaymentsToInvoice},
    {"PAYMENT_FREE", &BookingCalc::freeInvoicePayments},
    {"PAYMENT_FREE_BOOKING", &BookingCalc::freeBookingPayments},
    {"RELOAD_RECALC", &BookingCalc::reloadRecalc},
};

namespace {

// The buttons beside the charge, discount and expense lists: the list's name, "__", the action.
const char *const ListButtons[] = {
    "EXTRA_CHARGES__ADD",      "EXTRA_CHARGES__DELETE", "EXTRA_DISCOUNTS__ADD",
    "EXTRA_DISCOUNTS__DELETE", "OWNER_EXPENSES__ADD",   "OWNER_EXPENSES__DELETE",
};

} // namespace

// Sorts the sender by its class first and only then by its object name, so a check box that bears
// a command's name still just stores its mark. No name stands in both tables, so a click runs at
// most one command. Renaming a control in the dialog without its table entry makes the button do
// nothing.
void BookingCalc::OnButtonClick(QObject *sender)
{
    if (!sender)
        return;
    const QString kind = vclClassName(*sender);
    if (kind == u"TCheckBox") {
        checkBoxClicked(*sender);
        return;
    }
    if (kind != u"TButton")
        return;
    const QString name = sender->objectName();
    for (const ButtonDispatch &entry : ButtonCommands) {
        if (name == QLatin1String(entry.name)) {
            (this->*entry.command)();
            return;
        }
    }
    for (const char *listButton : ListButtons) {
        if (name == QLatin1String(listButton)) {
            listButtonClicked(name);
            return;
        }
    }
}

// The amounts must be recomputed first, because filling only shows what the maps hold.
void BookingCalc::recalcAndFill()
{
    reCalc();
    fillForm();
}

// The mark goes into the value map under the box's own name, as "1" or "0".
void BookingCalc::checkBoxClicked(QObject &sender)
{
    // The cast is unchecked and relies on OnButtonClick having compared the class name; any other
    // caller must make sure of the type itself.
    auto &box = static_cast<QCheckBox &>(sender);
    const QString name = box.objectName();
    value(name) = box.isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Only this box recalculates here, after its new mark is in the map, so that the calculation
    // reads it. For another box the three controls below are filled with the amounts as last
    // calculated.
    if (name == u"CLEANING_OWNER") {
        // The copy of the cleaning control is visible only while the box is ticked; a dialog
        // without that control is tolerated.
        if (QWidget *copy = findControl(m_form, QStringLiteral("CLEANING_COPY")))
            copy->setVisible(box.isChecked());
        reCalc();
    }
    // Only these three controls are refreshed, not the whole dialog as in recalcAndFill. The
    // "_NET" key shows up as the hint of the GROSS_AMOUNT control.
    for (const char *key : {"GROSS_AMOUNT", "GROSS_AMOUNT_NET", "AMOUNT"})
        fillValueControl(QString::fromUtf8(key));
}
