/*
 * Collects the choices for a settlement print and hands them over as one OwnerPrintOptions. The
 * frame starts with the clock's date and time, its click handlers enable dependent controls, and
 * options() reads the controls as they stand when called.
 */
#include "owners/FR_OwnerInvoiceOptions.h"

#include "ui_FR_OwnerInvoiceOptions.h"

#include "platform/CivilTime.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/FormatSettings.h"
#include "widgets/FontScaledPlacement.h"

TEigentuemerAbrechnungsOptionen::TEigentuemerAbrechnungsOptionen(const Clock &clock, QWidget *owner)
    : QFrame(owner), m_ui(std::make_unique<Ui::TEigentuemerAbrechnungsOptionen>())
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    m_ui->cmbAbrechnungsDatum->setDisplayFormat(FormatSettings::current().shortDateFormat);
    // The wall-clock date and time as they read, without a zone shift.
    const QDateTime now = civilDateTime(clock.civilSeconds());
    m_ui->cmbAbrechnungsDatum->setDateTime(QDateTime(now.date(), now.time()));
    connectCommand(m_ui->cbDataDisk, &QCheckBox::clicked, this, &TEigentuemerAbrechnungsOptionen::cbDataDiskClick);
    connectCommand(m_ui->cbDataDiskOwner, &QCheckBox::clicked, this, &TEigentuemerAbrechnungsOptionen::cbDataDiskClick);
    connectCommand(m_ui->rbInvoiceOwner, &QRadioButton::clicked, this, &TEigentuemerAbrechnungsOptionen::rbInvoiceOwnerClick);
    connectCommand(m_ui->rbInvoiceSingle, &QRadioButton::clicked, this,
            &TEigentuemerAbrechnungsOptionen::rbInvoiceSingleClick);
}

TEigentuemerAbrechnungsOptionen::~TEigentuemerAbrechnungsOptionen() = default;

void TEigentuemerAbrechnungsOptionen::setUseFor(const QString &text)
{
    m_ui->edUseFor->setText(text);
}

OwnerPrintOptions TEigentuemerAbrechnungsOptionen::options() const
{
    OwnerPrintOptions chosen;
    chosen.collective = m_ui->rbInvoiceOwner->isChecked();
    chosen.single = m_ui->rbInvoiceSingle->isChecked();
    chosen.detailed = m_ui->cbInvoiceDetailed->isChecked();
    chosen.noPrint = m_ui->cbNoPrint->isChecked();
    // The short date format shows no time, yet the widget keeps the one set at the start. A frame
    // opened at 14:30 thus gives 14:30 on the chosen day, written as civil seconds in decimal
    // digits.
    chosen.settlementDate =
        QString::number(civilSecondsOf(m_ui->cmbAbrechnungsDatum->date(), m_ui->cmbAbrechnungsDatum->time()));
    chosen.settlementType = m_ui->cmbZahlungsArt->currentText();
    chosen.dataDisk = m_ui->cbDataDisk->isChecked();
    chosen.dataDiskOwner = m_ui->cbDataDiskOwner->isChecked();
    chosen.useFor = m_ui->edUseFor->text();
    return chosen;
}

void TEigentuemerAbrechnungsOptionen::cbDataDiskClick()
{
    // Switching the box off only disables the two dependent controls and clears neither. options()
    // reads them regardless, so dataDiskOwner can be true while dataDisk is false.
    const bool on = m_ui->cbDataDisk->isChecked();
    m_ui->edUseFor->setEnabled(on);
    m_ui->cbDataDiskOwner->setEnabled(on);
}

void TEigentuemerAbrechnungsOptionen::rbInvoiceOwnerClick()
{
    // Detail is offered for collective and single statements alike, so rbInvoiceSingleClick() does
    // the same; switching between the two keeps the tick.
    m_ui->cbInvoiceDetailed->setEnabled(true);
}

void TEigentuemerAbrechnungsOptionen::rbInvoiceSingleClick()
{
    m_ui->cbInvoiceDetailed->setEnabled(true);
}
