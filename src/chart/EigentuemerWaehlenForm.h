#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TEigentuemerWaehlenForm;
}
class KxSQL;
class QTreeWidget;

// "Eigentuemer wählen": assigns an owner, or "kein Eigentümer", to a booking together with a
// snapshot of the owner's row as it is now. OK without a choice keeps the dialog open; a double
// click assigns at once; "Abbrechen" is the default.
class TEigentuemerWaehlenForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TEigentuemerWaehlenForm(KxSQL &sql, QWidget *owner = nullptr);
    ~TEigentuemerWaehlenForm() override;

    int bookingId() const { return m_bookingId; }
    void setBookingId(int bookingId) { m_bookingId = bookingId; }
    QTreeWidget *LVOwners() const;

    void btnZuweisenClick();

private:
    void fillOwners();

    std::unique_ptr<Ui::TEigentuemerWaehlenForm> m_ui;
    KxSQL &m_sql;
    int m_bookingId = -1;
};
