/*
 * Runs a small modal form whose answer is read back from its live controls after it closes. The
 * list of season groups comes from a function the caller supplies, called while the form is built
 * and again whenever the list drops down, so groups stored in the meantime show up. The button
 * slots only set the modal result; the caller has to look at that result before it uses the name
 * or the group.
 */
#include "pricing/PreisklasseNameNeu.h"

#include "ui_PreisklasseNameNeu.h"

#include "app/AppConstants.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"

TPreisklasseNameNeuForm::TPreisklasseNameNeuForm(std::function<QStringList()> groupNames, QWidget *owner,
                                                 NameCheck acceptsName)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TPreisklasseNameNeuForm>()), m_groupNames(std::move(groupNames)),
      m_acceptsName(std::move(acceptsName))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->glWizardHeader1->setCaptions({QStringLiteral("Neue Preisklasse")});
    m_ui->glWizardHeader1->setComments({QStringLiteral("hier können Sie eine neue Preisklasse erstellen.")});
    m_ui->LabeledEdit1->setLabelPosition(LabelPosition::Left);
    m_ui->Button4->setDefault(true);
    m_ui->KxXPImageButton1->setModalResult(ModalResult::Cancel);
    m_ui->KxXPImageButton1->setCancel(true);
    connectCommand(m_ui->Button4, &TKxXPImageButton::clicked, this, &TPreisklasseNameNeuForm::Button4Click);
    connectCommand(m_ui->KxXPImageButton1, &TKxXPImageButton::clicked, this, &TPreisklasseNameNeuForm::KxXPImageButton1Click);
    connectCommand(m_ui->sgCombo, &DropDownComboBox::dropDown, this, &TPreisklasseNameNeuForm::sgComboDropDown);
    loadSeasonGroups();
    centreOverMainWindow(*this);
}

TPreisklasseNameNeuForm::~TPreisklasseNameNeuForm() = default;

QString TPreisklasseNameNeuForm::name() const
{
    return m_ui->LabeledEdit1->text();
}

QString TPreisklasseNameNeuForm::groupName() const
{
    return m_ui->sgCombo->currentText();
}

// Refilling puts the choice back on the first entry. Without a supplied function "Standard" is the
// one entry. A list of one entry offers no choice, so label and box are hidden, yet groupName()
// still gives that entry; two entries make both visible.
void TPreisklasseNameNeuForm::loadSeasonGroups()
{
    m_ui->sgCombo->clear();
    const QStringList names = m_groupNames ? m_groupNames() : QStringList{QStringLiteral("Standard")};
    m_ui->sgCombo->addItems(names);
    m_ui->sgCombo->setCurrentIndex(0);
    const bool onlyStandard = m_ui->sgCombo->count() <= 1;
    m_ui->Label2->setVisible(!onlyStandard);
    m_ui->sgCombo->setVisible(!onlyStandard);
}

void TPreisklasseNameNeuForm::Button4Click()
{
    if (name().isEmpty()) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler"), QStringLiteral("Kein Name angegeben"),
                 QStringLiteral("Der gewählte Name ist leer oder ungültig."), 3, DiagButtons::Ok);
        setModalResult(ModalResult::Cancel);
        return;
    }
    // Without a check any non-empty name is accepted; ModalResult::None leaves the dialog running.
    setModalResult(!m_acceptsName || m_acceptsName(name()) ? ModalResult::Ok : ModalResult::None);
}

void TPreisklasseNameNeuForm::KxXPImageButton1Click()
{
    setModalResult(ModalResult::Cancel);
}

void TPreisklasseNameNeuForm::sgComboDropDown()
{
    loadSeasonGroups();
}
