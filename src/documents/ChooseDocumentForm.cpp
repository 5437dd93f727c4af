/*
 * Prepares a picker dialog with fixed header texts and column widths, while its rows are filled
 * and read from outside through LV().
 */
#include "documents/ChooseDocumentForm.h"

#include "ui_ChooseDocumentForm.h"

TChooseDocumentForm::TChooseDocumentForm(QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TChooseDocumentForm>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    m_ui->XPWizardHeader1->addCaption(QStringLiteral("Dokument auswählen"));
    m_ui->XPWizardHeader1->addComment(
        QStringLiteral("Es wurde mehr als ein Dokument des gleichen Typs zum Drucken gefunden. Bitte wählen Sie das "
                       "zu druckende Dokument"));
    m_ui->LV->setColumnWidth(0, 220);
    m_ui->LV->setColumnWidth(2, 280);
    setButtonModalResult(m_ui->btnSelect, ModalResult::Ok);
}

TChooseDocumentForm::~TChooseDocumentForm() = default;

// The list belongs to the form, so the pointer is good only while the dialog exists; the chosen
// row has to be read before that ends.
QTreeWidget *TChooseDocumentForm::LV() const
{
    return m_ui->LV;
}
