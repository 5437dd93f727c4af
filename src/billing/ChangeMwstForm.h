#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TChangeMwstForm;
}
class VatRateChange;

// "Mehrwertsteuer ändern": asks for a booking's new VAT rate in whole percent and, after a
// question, lets the change bring the booking, its invoice and its owner statement up to date.
// "Abbrechen" is the default button, so Enter changes nothing.
class TChangeMwstForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TChangeMwstForm(VatRateChange &change, QWidget *owner = nullptr);
    ~TChangeMwstForm() override;

    int bookingId() const { return m_bookingId; }
    void setBookingId(int bookingId) { m_bookingId = bookingId; }

    // "OK": checks the rate, asks, changes. A refused rate or no booking given keeps the dialog
    // open with the input; a change not made (the booking deleted at another workstation) is
    // said and closes it with Cancel; otherwise it closes with OK whatever the answer.
    void btnZuweisenClick();

private:
    std::unique_ptr<Ui::TChangeMwstForm> m_ui;
    VatRateChange &m_change;
    int m_bookingId = -1;
};
