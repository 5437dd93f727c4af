/*
 * Runs the entry form for a catalogue service, with the key and focus events of its fields passing
 * through one event filter. The filter moves the focus on with Ctrl+S, lets the unit box delete an
 * entry by key and stores a new unit when that box loses the focus. Numbers are checked twice with
 * different strictness: leaving a field accepts an empty one, while OkBtnClick goes by
 * m_numbersMayBeEmpty. That flag and the entry check therefore have to be set before Ok is
 * clicked.
 */
#include "masterdata/Fo_neueleistung.h"

#include "app/ComboHistory.h"
#include "dialogs/Kxdialogclass.h"
#include "platform/AppPaths.h"
#include "ui_Fo_neueleistung.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "widgets/TypedNumberCheck.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr int CtrlS = 19;

// The character a key press types, with Ctrl+letter as the control character it stands for.
int typedCharacter(const QKeyEvent &event)
{
    // Control characters count from A as 1, so Ctrl+S gives 18 + 1 = 19, the value of CtrlS.
    if (event.modifiers().testFlag(Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    // A key that types no single character gives 0, which FocusNext ignores.
    return event.text().size() == 1 ? event.text().at(0).unicode() : 0;
}

void reportUnwrittenUnits()
{
    SimpleDiag(QStringLiteral("Fehler"),
               QStringLiteral("Datei ") + TNeueLeistung::unitsFile() + QStringLiteral(" kann nicht erstellt werden"));
}

} // namespace

TNeueLeistung::TNeueLeistung(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TNeueLeistung>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setButtonModalResult(m_ui->OkBtn, ModalResult::Ok);
    setButtonModalResult(m_ui->CancelBtn, ModalResult::Cancel);
    setCancelButton(m_ui->CancelBtn);
    connectCommand(m_ui->OkBtn, &QPushButton::clicked, this, &TNeueLeistung::OkBtnClick);
    ComboHistory::loadComboItems(*m_ui->Chunks, unitsFile());
    // The first entry added to a combo box becomes its current one, so the choice and the text are
    // emptied to keep a new service from starting with a unit nobody picked.
    m_ui->Chunks->setCurrentIndex(-1);
    m_ui->Chunks->setEditText(QString());
    for (QWidget *field :
         {static_cast<QWidget *>(m_ui->Desc), static_cast<QWidget *>(m_ui->Chunks), static_cast<QWidget *>(m_ui->Price),
          static_cast<QWidget *>(m_ui->Tax), static_cast<QWidget *>(m_ui->Auto)})
        field->installEventFilter(this);
    m_ui->Chunks->lineEdit()->installEventFilter(this);
    // Leaving a field may leave it empty; OK says whether an empty number may be stored.
    checkTypedNumberFields(numberFields(true));
}

TNeueLeistung::~TNeueLeistung() = default;

TXPWizardHeader *TNeueLeistung::glWizardHeader1() const
{
    return m_ui->glWizardHeader1;
}

QLineEdit *TNeueLeistung::Desc() const
{
    return m_ui->Desc;
}

QComboBox *TNeueLeistung::Chunks() const
{
    return m_ui->Chunks;
}

QLineEdit *TNeueLeistung::Price() const
{
    return m_ui->Price;
}

QLineEdit *TNeueLeistung::Tax() const
{
    return m_ui->Tax;
}

QCheckBox *TNeueLeistung::Auto() const
{
    return m_ui->Auto;
}

QCheckBox *TNeueLeistung::DayPrice() const
{
    return m_ui->DayPrice;
}

QString TNeueLeistung::unitsFile()
{
    return AppPaths::inProgramFolder(QStringLiteral("data/einheit.txt"));
}

bool TNeueLeistung::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        const bool inChunks = watched == m_ui->Chunks || watched == m_ui->Chunks->lineEdit();
        if (event->type() == QEvent::KeyPress) {
            const auto &key = static_cast<const QKeyEvent &>(*event);
            // Runs before the Ctrl+S test and does not swallow the key, so ordinary keys still
            // reach the box.
            if (inChunks)
                ChunksKeyDown(key.modifiers(), key.key());
            if (FocusNext(typedCharacter(key)))
                return true;
        } else if (event->type() == QEvent::FocusOut && watched == m_ui->Chunks &&
                   static_cast<const QFocusEvent &>(*event).reason() != Qt::PopupFocusReason) {
            // The condition above leaves out the FocusOut that comes from opening a popup such as
            // the drop-down list, as the user has not left the box then.
            ChunksExit();
        }
        return ModalDialog::eventFilter(watched, event);
    });
}

void TNeueLeistung::showEvent(QShowEvent *event)
{
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        FormShow();
    });
}

void TNeueLeistung::FormShow()
{
    m_ui->Desc->setFocus();
}

bool TNeueLeistung::FocusNext(int character)
{
    if (character != CtrlS)
        return false;
    focusNextChild();
    return true;
}

// Ok already carries its modal result, so a refusal has to set the result back to None to keep the
// dialog open. The numbers come first: m_check is reached only with an accepted price and rate.
// Without a check set, the entry is taken.
void TNeueLeistung::OkBtnClick()
{
    if (!acceptNumbers()) {
        setModalResult(ModalResult::None);
        return;
    }
    QWidget *toMend = m_check ? m_check(*this) : nullptr;
    if (!toMend)
        return;
    setModalResult(ModalResult::None);
    toMend->setFocus();
}

// Serves the check on leaving a field and the one on Ok, so both cover the same fields under the
// same names.
QList<TypedNumberField> TNeueLeistung::numberFields(bool mayBeEmpty) const
{
    return {{m_ui->Price, TypedNumber::Kind::Amount, mayBeEmpty, QStringLiteral("Preis")},
            {m_ui->Tax, TypedNumber::Kind::Rate, mayBeEmpty, QStringLiteral("Mwst")}};
}

bool TNeueLeistung::acceptNumbers() const
{
    return acceptTypedNumbers(numberFields(m_numbersMayBeEmpty));
}

// Treats a false result as a units file that could not be written and tells the user.
void TNeueLeistung::ChunksExit()
{
    if (!ComboHistory::addComboItem(*m_ui->Chunks, unitsFile()))
        reportUnwrittenUnits();
}

void TNeueLeistung::ChunksKeyDown(Qt::KeyboardModifiers modifiers, int key)
{
    if (!ComboHistory::deleteComboItem(*m_ui->Chunks, unitsFile(), modifiers, key))
        reportUnwrittenUnits();
}
