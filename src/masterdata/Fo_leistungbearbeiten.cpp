/*
 * Runs a small modal form whose total follows its inputs. A text change in COUNT or PRICE runs
 * Change, which rewrites FULL_PRICE; a click on the arrows gets there indirectly, by writing
 * COUNT. The accessors hand out the live widgets, so a caller who fills COUNT or PRICE sets off
 * the same recalculation as a user who types.
 */
#include "masterdata/Fo_leistungbearbeiten.h"

#include "app/Conversions.h"
#include "platform/CommandConnect.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "ui_Fo_leistungbearbeiten.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/TypedNumberCheck.h"

TLeistungBearbeiten::TLeistungBearbeiten(QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TLeistungBearbeiten>())
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    // Freezes the size the form has at this point, so whatever resizes it has to run before.
    setFixedSize(size());
    m_ui->DATE->setDisplayFormat(FormatSettings::current().shortDateFormat);
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    checkTypedNumbersOfDialog(*this, *m_ui->Button1,
                              {{m_ui->COUNT, TypedNumber::Kind::Count, false, QStringLiteral("Anzahl")},
                               {m_ui->PRICE, TypedNumber::Kind::Amount, false, QStringLiteral("Einzelpreis")},
                               {m_ui->MWST, TypedNumber::Kind::Rate, false, QStringLiteral("Mwst.")}});
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    connectCommand(m_ui->COUNT, &QLineEdit::textChanged, this, &TLeistungBearbeiten::Change);
    connectCommand(m_ui->PRICE, &QLineEdit::textChanged, this, &TLeistungBearbeiten::Change);
    connectCommand(m_ui->UpDown1, &UpDown::clicked, this, &TLeistungBearbeiten::UpDown1ChangingEx);
}

TLeistungBearbeiten::~TLeistungBearbeiten() = default;

QLabel *TLeistungBearbeiten::DESCRIPTION() const
{
    return m_ui->DESCRIPTION;
}

QLabel *TLeistungBearbeiten::CHUNKS() const
{
    return m_ui->CHUNKS;
}

QLineEdit *TLeistungBearbeiten::COUNT() const
{
    return m_ui->COUNT;
}

UpDown *TLeistungBearbeiten::UpDown1() const
{
    return m_ui->UpDown1;
}

QLineEdit *TLeistungBearbeiten::PRICE() const
{
    return m_ui->PRICE;
}

QLabel *TLeistungBearbeiten::FULL_PRICE() const
{
    return m_ui->FULL_PRICE;
}

QDateEdit *TLeistungBearbeiten::DATE() const
{
    return m_ui->DATE;
}

QLineEdit *TLeistungBearbeiten::MWST() const
{
    return m_ui->MWST;
}

QCheckBox *TLeistungBearbeiten::DAYPRICE() const
{
    return m_ui->DAYPRICE;
}

// Takes 0 for a text that yields no number, so the total stays defined while a field is empty or
// half typed: 3 and 20 show 60 with two decimals, 3 and an empty price show 0. The VAT rate does
// not enter.
void TLeistungBearbeiten::Change()
{
    m_ui->FULL_PRICE->setText(
        NumberFormat::twoDecimals(SafeStrToFloat(m_ui->COUNT->text(), 0) * SafeStrToFloat(m_ui->PRICE->text(), 0)));
}

void TLeistungBearbeiten::UpDown1ChangingEx()
{
    // Changing the text emits textChanged, which runs Change, so the total needs no update here.
    m_ui->COUNT->setText(QString::number(m_ui->UpDown1->position()));
}
