/*
 * Gives the shared entry editor its one-line description field and hands it the form's other
 * controls.
 */
#include "chart/KontingentBearbeitenForm.h"

#include "ui_KontingentBearbeitenForm.h"

TKontingentBearbeitenForm::TKontingentBearbeitenForm(KxSQL &sql, QWidget *owner)
    : EntryEditForm(sql, owner), m_ui(std::make_unique<Ui::TKontingentBearbeitenForm>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    // The widgets exist only after setupUi, so attach must follow it. EDTKontingent is left out
    // because description and setDescription serve it.
    attach({m_ui->Ankunft, m_ui->Abreise, m_ui->EDTWochen, m_ui->EDTTage, m_ui->EDTVermietobjekt, m_ui->Ok,
            m_ui->Abbruch});
}

TKontingentBearbeitenForm::~TKontingentBearbeitenForm() = default;

QString TKontingentBearbeitenForm::description() const
{
    return m_ui->EDTKontingent->text();
}

void TKontingentBearbeitenForm::setDescription(const QString &text)
{
    m_ui->EDTKontingent->setText(text);
}
