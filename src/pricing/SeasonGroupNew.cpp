/*
 * Sets up the dialog that asks for a group name; its caller reads the text through edtGroupName.
 */
#include "pricing/SeasonGroupNew.h"

#include "ui_SeasonGroupNew.h"

#include "dialogs/WindowPlacement.h"

TSeasonGroupNew::TSeasonGroupNew(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TSeasonGroupNew>())
{
    m_ui->setupUi(this);
    // The size comes from the form, so it can be fixed only after setupUi.
    setFixedSize(size());
    m_ui->glWizardHeader1->setCaptions({QStringLiteral("Neue Saisongruppe erstellen")});
    m_ui->glWizardHeader1->setComments(
        {QStringLiteral("Bitte wählen Sie den Namen für die neue Saisongruppe. Der Name darf nicht existieren und "
                        "muss aus reinen Buchstaben bestehen.")});
    m_ui->Button4->setModalResult(ModalResult::Ok);
    m_ui->Button4->setDefault(true);
    m_ui->KxXPImageButton1->setModalResult(ModalResult::Cancel);
    m_ui->KxXPImageButton1->setCancel(true);
    // Centring comes last, when the final size is known.
    centreOverMainWindow(*this);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TSeasonGroupNew::~TSeasonGroupNew() = default;

LabeledEdit *TSeasonGroupNew::edtGroupName() const
{
    return m_ui->edtGroupName;
}
