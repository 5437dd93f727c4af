/*
 * Hands the dialog's widgets to RangeEntryForm and supplies the reason text through purpose.
 */
#include "booking/SperrenForm.h"

#include "ui_SperrenForm.h"

TSperrenForm::TSperrenForm(const RangeEntryContext &context, QWidget *owner)
    : RangeEntryForm(context, RangeEntryInput::Block, owner), m_ui(std::make_unique<Ui::TSperrenForm>())
{
    // attach receives the widget pointers by value, so they must exist before it is called.
    m_ui->setupUi(this);
    attach({m_ui->Ankunft, m_ui->Abreise, m_ui->EDTWochen, m_ui->EDTTage, m_ui->EDTVermietobjekt,
            m_ui->btnVobjektSuchen, m_ui->Sperren, m_ui->Button2});
}

TSperrenForm::~TSperrenForm() = default;

QString TSperrenForm::purpose() const
{
    return m_ui->EDTSperrung->toPlainText();
}
