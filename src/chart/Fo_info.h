#pragma once

#include "db/Minidb.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TInfoForm;
}
class QLabel;
class ValueListEditor;

// "Info...": a booking's guest, rental object, period and travellers, read only. It has no
// buttons; the close box closes it. The caller fills the labels and personsTable and shows it.
class TInfoForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget *owner = nullptr);
    ~TInfoForm() override;

    QLabel *Label4() const; // the rental object
    QLabel *Label6() const; // the period
    QLabel *Label8() const; // the guest
    ValueListEditor *Persons() const;

    // Shows personsTable's records in Persons, the traveller type under "Reisender" and the count
    // under "Anzahl"; runs whenever the dialog becomes the active window.
    void FormActivate();

    // The booking's PERSONS: traveller type and count per record.
    TMiniDB personsTable;

protected:
    bool event(QEvent *event) override;

private:
    std::unique_ptr<Ui::TInfoForm> m_ui;
};
