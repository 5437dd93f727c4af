#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TLeistungBearbeiten;
}
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class UpDown;

// Edits one chosen service row of a booking: count, price, VAT rate, date and day-price mark,
// with the total shown. The caller fills the controls, shows it and reads them back on Ok; Ok is
// refused while the count, the price or the rate is not a number in the workstation's format.
class TLeistungBearbeiten : public ModalDialog {
    Q_OBJECT
public:
    explicit TLeistungBearbeiten(QWidget *owner = nullptr);
    ~TLeistungBearbeiten() override;

    QLabel *DESCRIPTION() const;
    QLabel *CHUNKS() const;
    QLineEdit *COUNT() const;
    UpDown *UpDown1() const;
    QLineEdit *PRICE() const;
    QLabel *FULL_PRICE() const;
    QDateEdit *DATE() const;
    QLineEdit *MWST() const;
    QCheckBox *DAYPRICE() const;

private:
    void Change();
    // The arrows keep a position of their own: a step writes it into COUNT, whatever COUNT shows.
    void UpDown1ChangingEx();

    std::unique_ptr<Ui::TLeistungBearbeiten> m_ui;
};
