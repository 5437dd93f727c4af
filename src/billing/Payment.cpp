/*
 * Runs the entry of one payment and keeps the list of payment methods offered in it. The methods
 * are loaded from a text file on opening, and the event filter updates that file when the field is
 * left or a key is pressed in it. These changes to the list are written at once and do not depend
 * on whether the dialog ends with OK or Cancel. The caller reads the fields through the accessors
 * after the dialog has closed.
 */
#include "billing/Payment.h"

#include "app/ComboHistory.h"
#include "app/TextList.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/WindowPlacement.h"
#include "platform/AppPaths.h"
#include "platform/CommandEdge.h"
#include "platform/FormatSettings.h"
#include "ui_Payment.h"
#include "widgets/TypedNumberCheck.h"

#include <QKeyEvent>

namespace {

void reportUnwrittenMethods()
{
    SimpleDiag(QStringLiteral("Fehler"),
               QStringLiteral("Datei ") + TPayment::methodsFile() + QStringLiteral(" kann nicht erstellt werden"));
}

QStringList methodNames(const QComboBox &methods)
{
    // Takes the items of the list only; a text typed into the field but not yet added is not among
    // them.
    QStringList names;
    for (int index = 0; index < methods.count(); ++index)
        names << methods.itemText(index);
    return names;
}

} // namespace

TPayment::TPayment(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TPayment>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->DATE->setDisplayFormat(FormatSettings::current().shortDateFormat);
    setButtonModalResult(m_ui->Button1, ModalResult::Ok);
    // Ties the check of the amount to the OK button, with the same field description that amount()
    // uses for the result.
    checkTypedNumbersOfDialog(*this, *m_ui->Button1, {amountField()});
    setButtonModalResult(m_ui->Button2, ModalResult::Cancel);
    setCancelButton(m_ui->Button2);
    ComboHistory::loadComboItems(*m_ui->METHODOFPAYMENT, methodsFile());
    // Cleared after loading, so that the dialog opens without a method already chosen.
    m_ui->METHODOFPAYMENT->setCurrentIndex(-1);
    m_ui->METHODOFPAYMENT->setEditText(QString());
    m_ui->METHODOFPAYMENT->installEventFilter(this);
    // An editable combo box takes typed keys in its line edit, so both objects are watched.
    m_ui->METHODOFPAYMENT->lineEdit()->installEventFilter(this);
    centreOverMainWindow(*this);
}

TPayment::~TPayment() = default;

QLineEdit *TPayment::AMOUNT() const
{
    return m_ui->AMOUNT;
}

TypedNumberField TPayment::amountField() const
{
    return {m_ui->AMOUNT, TypedNumber::Kind::Amount, false, QStringLiteral("Betrag")};
}

QString TPayment::amount() const
{
    // Gives the number in its written form rather than the raw text of the field, which AMOUNT()
    // offers.
    return writtenTypedNumber(amountField());
}

QLineEdit *TPayment::VOUCHERNR() const
{
    return m_ui->VOUCHERNR;
}

QDateEdit *TPayment::DATE() const
{
    return m_ui->DATE;
}

QComboBox *TPayment::METHODOFPAYMENT() const
{
    return m_ui->METHODOFPAYMENT;
}

QString TPayment::methodsFile()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/zahl_art.txt"));
}

bool TPayment::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        QComboBox *methods = m_ui->METHODOFPAYMENT;
        // Keys are handled before the combo box sees them and are then passed on through the base
        // class.
        if (event->type() == QEvent::KeyPress && (watched == methods || watched == methods->lineEdit())) {
            const auto &key = static_cast<const QKeyEvent &>(*event);
            // Opening the drop-down list also takes the focus, but the user has not left the field
            // then, so that reason is excluded.
            METHODOFPAYMENTKeyDown(key.modifiers(), key.key());
        } else if (event->type() == QEvent::FocusOut && watched == methods &&
                   static_cast<const QFocusEvent &>(*event).reason() != Qt::PopupFocusReason) {
            METHODOFPAYMENTExit();
        }
        return ModalDialog::eventFilter(watched, event);
    });
}

// Adds the method to the list and its file when the field is left. A failed write is reported, but
// does not hold the user in the field.
void TPayment::METHODOFPAYMENTExit()
{
    if (!ComboHistory::addComboItem(*m_ui->METHODOFPAYMENT, methodsFile()))
        reportUnwrittenMethods();
}

void TPayment::METHODOFPAYMENTKeyDown(Qt::KeyboardModifiers modifiers, int key)
{
    QComboBox &methods = *m_ui->METHODOFPAYMENT;
    // Ctrl+Space without a chosen method deletes nothing, yet the list is written all the same.
    const bool writeOnly =
        modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_Space && methods.currentIndex() < 0;
    // Without a chosen method the names go to the file as they stand. In every other case
    // deleteComboItem receives the key and its modifiers and decides what to do.
    const bool written = writeOnly ? TextList::write(methodsFile(), methodNames(methods))
                                   : ComboHistory::deleteComboItem(methods, methodsFile(), modifiers, key);
    if (!written)
        reportUnwrittenMethods();
}
