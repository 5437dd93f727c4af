#include "billing/ChangeMwstForm.h"

#include "ui_ChangeMwstForm.h"

#include "billing/VatRateChange.h"
#include "dialogs/WindowPlacement.h"
#include "platform/DialogService.h"
#include "platform/StrToInt.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/TypedNumberCheck.h"

TChangeMwstForm::TChangeMwstForm(VatRateChange &change, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TChangeMwstForm>()), m_change(change)
{
    m_ui->setupUi(this);
    growWithDialogFont(*this);
    setFixedSize(size());
    setButtonModalResult(m_ui->btnZuweisen, ModalResult::Ok);
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    connect(m_ui->btnZuweisen, &QPushButton::clicked, this, &TChangeMwstForm::btnZuweisenClick);
    centreOverMainWindow(*this);
}

TChangeMwstForm::~TChangeMwstForm() = default;

void TChangeMwstForm::btnZuweisenClick()
{
    DialogService &dialogs = DialogService::instance();
    const QString text = m_ui->MWST->text();
    // The booking's figures take a whole rate: anything else is refused, not read as 0.
    if (!text.isEmpty() && !acceptTypedNumbers({{m_ui->MWST, TypedNumber::Kind::Count, false, windowTitle()}})) {
        setModalResult(ModalResult::None);
        return;
    }
    const int rate = SafeStrToInt(text, 0);
    if (m_bookingId == -1 || text.isEmpty() || rate == 0) {
        dialogs.messageBox(MessageKind::Warning,
                           QStringLiteral("Fehler, entweder keine ID übergeben oder Mehrwertsteuer-Prozentwert falsch"),
                           buttonBit(MessageButton::Ok));
        setModalResult(ModalResult::None);
        return;
    }
    const int answer = dialogs.messageBox(
        MessageKind::Warning,
        QStringLiteral("Soll diese Buchung, Rechnung und mögliche Eigentümerabrechnung auf diesen \nneuen "
                       "Mehrwertsteuerwert angepasst werden?"),
        buttonBit(MessageButton::Yes) | buttonBit(MessageButton::No));
    if (answer != MessageButton::Yes)
        return;
    m_change.apply(m_bookingId, rate);
}
