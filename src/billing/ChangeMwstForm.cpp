/*
 * Lets the user type a new VAT rate for one booking and passes it to VatRateChange after a
 * confirmation. btnZuweisenClick() runs through the input check, the question and the change in
 * that order. The assign button already carries the result Ok, so each path that must not close
 * the dialog sets None, and a failed change sets Cancel.
 */
#include "billing/ChangeMwstForm.h"

#include "ui_ChangeMwstForm.h"

#include "billing/VatRateChange.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "widgets/FontScaledPlacement.h"
#include "widgets/TypedNumberCheck.h"

namespace {

// Shown for every outcome other than a completed write or a record deleted elsewhere, which has
// its own message.
const QString NotChanged =
    QStringLiteral("Die Mehrwertsteuer wurde nicht geändert: Die Buchung wurde inzwischen an einem anderen "
                   "Arbeitsplatz gelöscht oder konnte nicht gespeichert werden.");

} // namespace

TChangeMwstForm::TChangeMwstForm(VatRateChange &change, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TChangeMwstForm>()), m_change(change)
{
    m_ui->setupUi(this);
    // Comes before setFixedSize(), so that the frozen size includes any growth.
    growWithDialogFont(*this);
    setFixedSize(size());
    setButtonModalResult(m_ui->btnZuweisen, ModalResult::Ok);
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    connectCommand(m_ui->btnZuweisen, &QPushButton::clicked, this, &TChangeMwstForm::btnZuweisenClick);
    centreOverMainWindow(*this);
}

TChangeMwstForm::~TChangeMwstForm() = default;

void TChangeMwstForm::btnZuweisenClick()
{
    DialogService &dialogs = DialogService::instance();
    // The booking keeps a whole rate: anything else is refused, not read as 0 nor rounded.
    if (!acceptTypedNumbers({{m_ui->MWST, TypedNumber::Kind::WholeRate, true, m_ui->Label1->text()}})) {
        setModalResult(ModalResult::None);
        return;
    }
    // Read with the same kind as the check above, so both judge the text by the same rule.
    const std::optional<double> rate = TypedNumber::read(m_ui->MWST->text(), TypedNumber::Kind::WholeRate);
    // The missing rate is tested before it is dereferenced. A rate of 0 is refused like a missing
    // booking id.
    if (m_bookingId == -1 || !rate || *rate == 0) {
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
    // "Nein" returns to the dialog with the rate as typed, to be changed or cancelled.
    if (answer != MessageButton::Yes) {
        setModalResult(ModalResult::None);
        return;
    }
    // The cast loses nothing, as only whole rates get this far: 19.0 becomes 19. After
    // RecordWrite::Written no branch below applies, and the button's Ok closes the dialog.
    const VatRateChange::Outcome changed = m_change.change(m_bookingId, static_cast<int>(*rate));
    if (changed.write == RecordWrite::DeletedElsewhere) {
        // The booking or its invoice deleted at another workstation: told as a save of it says it,
        // the dialog stays.
        tellRecordWrite(changed.record, changed.write);
        setModalResult(ModalResult::None);
    } else if (changed.write != RecordWrite::Written) {
        dialogs.messageBox(MessageKind::Warning, NotChanged, buttonBit(MessageButton::Ok));
        // Closes as cancelled, so the caller doesn't take the rate for changed.
        setModalResult(ModalResult::Cancel);
    }
}
