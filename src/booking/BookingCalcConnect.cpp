// The edit-booking dialog's controls connected to the calculator, each only while its side of the
// booking is open: an invoiced side shows its values but takes no edit back.

#include "booking/BookingCalc.h"

#include "booking/ControlKind.h"
#include "booking/FocusExitWatcher.h"
#include "widgets/CheckStringGrid.h"

#include <QAbstractButton>

// The handlers of the buttons, the key events and the owner's check grids join this table with
// the commands behind them.
const BookingCalc::FormConnection BookingCalc::FormConnections[] = {
    {"SAISONS", FormEvent::SetEditText, nullptr, &BookingCalc::OnGridSetEditText, FormSide::Guest},
    {"PERSONS", FormEvent::SetEditText, nullptr, &BookingCalc::OnGridSetEditText, FormSide::Guest},
    {"EXTRA_CHARGES", FormEvent::DataChanged, nullptr, &BookingCalc::OnGridSetEditText, FormSide::Guest},
    {"EXTRA_DISCOUNTS", FormEvent::DataChanged, nullptr, &BookingCalc::OnGridSetEditText, FormSide::Guest},
    {"CLEANING", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Guest},
    {"PC_ADD_CHARGE", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Guest},
    {"PC_DISCOUNT", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Guest},
    {"CLEANING_INCLUDED", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Guest},
    {"RELOAD_RECALC", FormEvent::Click, &BookingCalc::reloadButtonClicked, nullptr, FormSide::Guest},
    {"OWNER_EXPENSES", FormEvent::SetEditText, nullptr, &BookingCalc::OnGridSetEditText, FormSide::Owner},
    {"BROKERAGE", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Owner},
    {"CLEANING_OWNER", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Owner},
};

void BookingCalc::connectForm(bool guestSideOpen, bool ownerSideOpen)
{
    for (const FormConnection &connection : FormConnections) {
        if (connection.side == FormSide::Guest ? guestSideOpen : ownerSideOpen)
            connectControl(connection);
    }
}

void BookingCalc::connectControl(const FormConnection &connection)
{
    QWidget *control = findControl(m_form, QString::fromUtf8(connection.control));
    if (!control)
        return;
    const auto onCell = [this, control, handler = connection.onCell](int col, int row, const QString &text) {
        (this->*handler)(control, col, row, text);
    };
    const auto onControl = [this, control, handler = connection.onControl] { (this->*handler)(control); };
    switch (connection.event) {
    case FormEvent::Exit:
        m_formConnections.push_back(
            QObject::connect(&FocusExitWatcher::of(*control), &FocusExitWatcher::exited, onControl));
        break;
    case FormEvent::Click:
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            // The calculator's handler takes the place of the dialog's own.
            QObject::disconnect(button, &QAbstractButton::clicked, m_form, nullptr);
            m_formConnections.push_back(QObject::connect(button, &QAbstractButton::clicked, onControl));
        }
        break;
    case FormEvent::SetEditText:
        if (auto *grid = qobject_cast<StringGrid *>(control))
            m_formConnections.push_back(QObject::connect(grid, &StringGrid::editTextChanged, onCell));
        break;
    case FormEvent::DataChanged:
        if (auto *grid = qobject_cast<TCheckStringGrid *>(control))
            m_formConnections.push_back(QObject::connect(grid, &TCheckStringGrid::cellDataChanged, onCell));
        break;
    }
}

void BookingCalc::reloadButtonClicked(QObject *)
{
    reloadRecalc();
}
