// The edit-booking dialog's controls connected to the calculator, each only while its side of the
// booking is open: an invoiced side shows its values but takes no edit back.

#include "booking/BookingCalc.h"

#include "booking/ControlKind.h"
#include "booking/FocusExitWatcher.h"
#include "booking/KeyEventWatcher.h"
#include "platform/CommandConnect.h"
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
    {"RELOAD_RECALC", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"OWNER_EXPENSES", FormEvent::SetEditText, nullptr, &BookingCalc::OnGridSetEditText, FormSide::Owner},
    {"BROKERAGE", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Owner},
    {"CLEANING_OWNER", FormEvent::Exit, &BookingCalc::OnValueChange, nullptr, FormSide::Owner},
    // Payments are written at once, whatever the booking's state.
    {"PAYMENT_ADD", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Always},
    {"PAYMENT_DEL", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Always},
    {"PAYMENT_ASSIGN", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Always},
    {"PAYMENT_ASSIGN_BOOKING", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Always},
    {"PAYMENT_ASSIGN_INVOICE", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Always},
    {"PAYMENT_FREE", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Always},
    {"PAYMENT_FREE_BOOKING", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Always},
    {"SERVICES_ADD", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"SERVICES_DEL", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"SERVICES_EDIT", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"RECALC", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"EXTRA_CHARGES__ADD", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"EXTRA_CHARGES__DELETE", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"EXTRA_DISCOUNTS__ADD", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"EXTRA_DISCOUNTS__DELETE", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"CLEANING_INCLUDED", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Guest},
    {"EXTRA_CHARGES", FormEvent::KeyDown, nullptr, nullptr, FormSide::Guest, &BookingCalc::OnKeyRename},
    {"EXTRA_DISCOUNTS", FormEvent::KeyDown, nullptr, nullptr, FormSide::Guest, &BookingCalc::OnKeyRename},
    {"PC_ADD_CHARGE", FormEvent::KeyUp, nullptr, nullptr, FormSide::Guest, &BookingCalc::OnValueExit},
    {"PC_DISCOUNT", FormEvent::KeyUp, nullptr, nullptr, FormSide::Guest, &BookingCalc::OnValueExit},
    {"CLEANING", FormEvent::KeyUp, nullptr, nullptr, FormSide::Guest, &BookingCalc::OnValueExit},
    {"OWNER_EXPENSES__ADD", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Owner},
    {"OWNER_EXPENSES__DELETE", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Owner},
    {"OWNER_EXPENSES", FormEvent::KeyDown, nullptr, nullptr, FormSide::Owner, &BookingCalc::OnKeyRename},
    {"OW_EXTRA_CHARGES", FormEvent::DataChanged, nullptr, &BookingCalc::OnCheckGridClick, FormSide::Owner},
    {"OW_EXTRA_DISCOUNTS", FormEvent::DataChanged, nullptr, &BookingCalc::OnCheckGridClick, FormSide::Owner},
    {"CLEANING_OWNER", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::Owner},
    {"OW_PAYMENTS_SYNC", FormEvent::Click, &BookingCalc::OnButtonClick, nullptr, FormSide::OwnerSettled},
};

// Walks the table once and connects the rows whose side applies. With a guest invoice but no owner
// statement, for example, guestSideOpen is false and ownerSideOpen true: the payment buttons and
// the owner's controls are connected, while the season grid, the charge lists and OW_PAYMENTS_SYNC
// are not. Rows that are passed over are not disconnected here, so connections from an earlier
// call must be gone before the sides are decided anew.
void BookingCalc::connectForm(bool guestSideOpen, bool ownerSideOpen)
{
    const auto connected = [&](FormSide side) {
        switch (side) {
        case FormSide::Guest:
            return guestSideOpen;
        case FormSide::Owner:
            return ownerSideOpen;
        case FormSide::Always:
            return true;
        // The reverse of Owner: the payout can be stored only once a statement exists, so this
        // button comes alive exactly when the owner's edits are closed.
        case FormSide::OwnerSettled:
            return !ownerSideOpen;
        }
        // Reached only by a value outside the enum. The switch has no default, so that a compiler
        // can warn when a new side is not handled.
        return false;
    };
    // A control may stand in several rows, such as CLEANING with Exit and KeyUp; each row gives a
    // connection of its own.
    for (const FormConnection &connection : FormConnections) {
        if (connected(connection.side))
            connectControl(connection);
    }
}

// Binds one table row to its control. The event decides which of the three handler pointers is
// used, so a row must fill the one that fits its event: onControl for Exit and Click, onCell for
// the two cell edits, onKey for the key events.
void BookingCalc::connectControl(const FormConnection &connection)
{
    QWidget *control = findControl(m_form, QString::fromUtf8(connection.control));
    // A control the dialog lacks is passed over silently, so a misspelt name in the table shows
    // only as a control that does not react.
    if (!control)
        return;
    // The signals carry no sender, so the control is captured and handed on, since the handlers
    // find the key by its name. All three lambdas are built for every row, though two of them hold
    // a null handler; that does no harm as long as they are not called. They keep the calculator
    // and the control as bare pointers, so the connections must end before either is destroyed.
    const auto onCell = [this, control, handler = connection.onCell](int col, int row, const QString &text) {
        (this->*handler)(control, col, row, text);
    };
    const auto onControl = [this, control, handler = connection.onControl] { (this->*handler)(control); };
    const auto onKey = [this, control, handler = connection.onKey](int key, Qt::KeyboardModifiers shift) {
        (this->*handler)(control, key, shift);
    };
    switch (connection.event) {
    case FormEvent::Exit:
        // Leaving the control is seen by a watcher object on it. The connection is kept, as in the
        // other cases, so that it can be undone when the dialog is detached.
        m_formConnections.push_back(
            connectCommand(&FocusExitWatcher::of(*control), &FocusExitWatcher::exited, onControl));
        break;
    case FormEvent::Click:
        // Covers push buttons and check boxes alike, as both derive from QAbstractButton. A
        // control of another class gets no connection.
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            // The calculator's handler takes the place of the dialog's own.
            QObject::disconnect(button, &QAbstractButton::clicked, m_form, nullptr);
            // Connected after the disconnect above, so that one click does not run both the
            // dialog's handler and this one. Buttons of a side that is not connected never get
            // here and keep the dialog's own handler.
            m_formConnections.push_back(connectCommand(button, &QAbstractButton::clicked, onControl));
        }
        break;
    case FormEvent::SetEditText:
        // Needs a StringGrid under that name; for any other widget the cast gives null and edits
        // in it are not taken back.
        if (auto *grid = qobject_cast<StringGrid *>(control))
            m_formConnections.push_back(connectCommand(grid, &StringGrid::editTextChanged, onCell));
        break;
    case FormEvent::DataChanged:
        // The charge, discount and owner grids report through their own signal, which only a
        // TCheckStringGrid has. It brings the same column, row and text as the edit signal above,
        // so one lambda serves both events.
        if (auto *grid = qobject_cast<TCheckStringGrid *>(control))
            m_formConnections.push_back(connectCommand(grid, &TCheckStringGrid::cellDataChanged, onCell));
        break;
    case FormEvent::KeyDown:
        // The key watcher works on any widget, so no cast is needed here. Key down is what the
        // value lists use for renaming an entry.
        m_formConnections.push_back(connectCommand(&KeyEventWatcher::of(*control), &KeyEventWatcher::keyDown, onKey));
        break;
    case FormEvent::KeyUp:
        // On release, the edit already holds the text with the typed character, which OnValueExit
        // needs to read the number.
        m_formConnections.push_back(connectCommand(&KeyEventWatcher::of(*control), &KeyEventWatcher::keyUp, onKey));
        break;
    }
}
