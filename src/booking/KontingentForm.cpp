/*
 * Joins the dialog's generated controls to the shared range-entry logic: the constructor attaches
 * them to the base class, date changes call updateStayLength, and purpose() supplies the typed
 * text.
 */
#include "booking/KontingentForm.h"

#include "ui_KontingentForm.h"
#include "platform/CommandConnect.h"
#include "widgets/FontScaledPlacement.h"

TKontingentForm::TKontingentForm(const RangeEntryContext &context, QWidget *owner)
    : RangeEntryForm(context, RangeEntryInput::Allotment, owner), m_ui(std::make_unique<Ui::TKontingentForm>())
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    attach({m_ui->Ankunft, m_ui->Abreise, m_ui->EDTWochen, m_ui->EDTTage, m_ui->EDTVermietobjekt,
            m_ui->btnVobjektSuchen, m_ui->Kontingent, m_ui->Button2});
    connectCommand(m_ui->Ankunft, &QDateEdit::dateChanged, this, &TKontingentForm::updateStayLength);
    connectCommand(m_ui->Abreise, &QDateEdit::dateChanged, this, &TKontingentForm::updateStayLength);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// forward-declares it.
TKontingentForm::~TKontingentForm() = default;

QString TKontingentForm::purpose() const
{
    return m_ui->EDTKontingent->text();
}
