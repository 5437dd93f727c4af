#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TKurtaxeWaehlenForm;
}
class KxSQL;

// Assigns a tourist-tax group to one booking: lists every group and writes the chosen group's id
// into the booking's CURE_CHARGE_ID, nothing else. "Abbrechen", Escape and Enter write nothing.
class TKurtaxeWaehlenForm : public ModalDialog {
    Q_OBJECT
public:
    TKurtaxeWaehlenForm(QWidget *owner, KxSQL &sql);
    ~TKurtaxeWaehlenForm() override;

    // The booking to assign to; -1 for none.
    int bookingId = -1;

private:
    void btnZuweisenClick();

    std::unique_ptr<Ui::TKurtaxeWaehlenForm> m_ui;
    KxSQL &m_sql;
};
