#pragma once

#include "widgets/ModalDialog.h"

#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class TChoosePassengersForm;
}
class KxSQL;

// Ticks which of a guest's fellow travellers travel on one booking. The caller sets guestId and
// the ids chosen so far, shows the dialog and takes passengerIds only after OK. Enter cancels.
class TChoosePassengersForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TChoosePassengersForm(KxSQL &sql, QWidget *owner = nullptr);
    ~TChoosePassengersForm() override;

    int guestId = -1;
    // Before showing: the ids chosen so far, joined by ","; after either button: the ticked ids.
    QString passengerIds;

    // Rebuilds the list from the guest's stored fellow travellers and the chosen ids.
    void loadPassengers();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnSelectClick();
    // NAME ", " FIRSTNAME of a guest; nothing when the row is gone.
    std::optional<std::pair<QString, QString>> guestRow(const QString &id);

    std::unique_ptr<Ui::TChoosePassengersForm> m_ui;
    KxSQL &m_sql;
};
