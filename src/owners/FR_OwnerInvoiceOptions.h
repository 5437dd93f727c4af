#pragma once

#include "owners/OwnerStatementPrint.h"

#include <QFrame>
#include <memory>

namespace Ui {
class TEigentuemerAbrechnungsOptionen;
}
class Clock;

// How the owner settlement prints: collective or single statements, the booking details, no
// documents at all, the settlement date and type written into the statements, and the DTA
// payment file with its purpose text. Nothing of it is kept between two prints.
class TEigentuemerAbrechnungsOptionen : public QFrame {
    Q_OBJECT
public:
    // The settlement date starts at the clock's current date and time.
    explicit TEigentuemerAbrechnungsOptionen(const Clock &clock, QWidget *owner = nullptr);
    ~TEigentuemerAbrechnungsOptionen() override;

    void setUseFor(const QString &text);
    // The choices as the controls stand.
    OwnerPrintOptions options() const;

    void cbDataDiskClick();
    void rbInvoiceOwnerClick();
    void rbInvoiceSingleClick();

private:
    std::unique_ptr<Ui::TEigentuemerAbrechnungsOptionen> m_ui;
};
