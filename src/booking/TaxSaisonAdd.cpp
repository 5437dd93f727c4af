/*
 * Runs the dialog that takes a season's name and start. A key press in one of the two date edits
 * reaches eventFilter, is reduced to a character by filteredKey, judged by dayKey or monthKey and
 * carried out by apply. The bool that apply returns goes back to Qt as the filter result: true
 * keeps the key from the edit, false lets the edit enter it.
 */
#include "booking/TaxSaisonAdd.h"

#include "booking/TaxDateKeyFilter.h"
#include "ui_TaxSaisonAdd.h"
#include "platform/CommandEdge.h"
#include "widgets/VclColor.h"

#include <QKeyEvent>

using TaxDateKeyFilter::KeyEffect;

namespace {

// The key as the filters see it: Backspace or a typed character; nothing for other keys.
std::optional<QChar> filteredKey(const QKeyEvent &event)
{
    // Has to come before the text test, which would drop Backspace as not printable.
    if (event.key() == Qt::Key_Backspace)
        return TaxDateKeyFilter::Backspace;
    // Keys such as Tab, Enter and the arrows end here and keep their usual effect.
    if (event.text().size() != 1 || !event.text().at(0).isPrint())
        return std::nullopt;
    return event.text().at(0);
}

// Carries out the filter's effect on the field; true when the edit must not handle the key itself.
bool apply(KeyEffect effect, QLineEdit &field, QLineEdit &other, QChar key)
{
    switch (effect) {
    case KeyEffect::Pass:
        return false;
    case KeyEffect::Swallow:
        return true;
    case KeyEffect::PadZeroThenPass:
        // The edit still receives the key after this, so the cursor must stand behind the 0:
        // typing 5 gives 05.
        field.setText(QStringLiteral("0"));
        field.setCursorPosition(1);
        return false;
    case KeyEffect::PassThenNextField:
        // The digit is entered here, so the result must be true; with false the edit would enter
        // it a second time.
        field.insert(key);
        other.setFocus();
        return true;
    case KeyEffect::PreviousField:
        other.setFocus();
        return true;
    }
    return true;
}

} // namespace

TTaxSaisonAdd::TTaxSaisonAdd(QWidget *owner) : ModalDialog(owner), m_ui(std::make_unique<Ui::TTaxSaisonAdd>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    QPalette palette = m_ui->Panel1->palette();
    palette.setColor(QPalette::Window, vclColor(0x00F7E6DA));
    m_ui->Panel1->setPalette(palette);
    m_ui->EDStartD->installEventFilter(this);
    m_ui->EDStartM->installEventFilter(this);
}

TTaxSaisonAdd::~TTaxSaisonAdd() = default;

QString TTaxSaisonAdd::seasonName() const
{
    return m_ui->EDSaisonName->text();
}

QString TTaxSaisonAdd::dayText() const
{
    return m_ui->EDStartD->text();
}

QString TTaxSaisonAdd::monthText() const
{
    return m_ui->EDStartM->text();
}

bool TTaxSaisonAdd::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (event->type() == QEvent::KeyPress) {
            auto &key = static_cast<QKeyEvent &>(*event);
            if (watched == m_ui->EDStartD)
                return EDStartDKeyPress(key);
            if (watched == m_ui->EDStartM)
                return EDStartMKeyPress(key);
        }
        return ModalDialog::eventFilter(watched, event);
    });
}

bool TTaxSaisonAdd::EDStartDKeyPress(QKeyEvent &key)
{
    const std::optional<QChar> typed = filteredKey(key);
    if (!typed)
        return false;
    return apply(TaxDateKeyFilter::dayKey(m_ui->EDStartD->text(), *typed), *m_ui->EDStartD, *m_ui->EDStartM, *typed);
}

bool TTaxSaisonAdd::EDStartMKeyPress(QKeyEvent &key)
{
    const std::optional<QChar> typed = filteredKey(key);
    if (!typed)
        return false;
    // The fields are swapped against the day handler, so Backspace in an empty month leads back to
    // the day.
    return apply(TaxDateKeyFilter::monthKey(m_ui->EDStartM->text(), *typed), *m_ui->EDStartM, *m_ui->EDStartD, *typed);
}
