/*
 * Runs a small modal dialog around a combo box whose entries live in a text file. Construction
 * loads the entries, the event filter on the combo turns loss of focus and key presses into
 * additions to and removals from that file, and the two buttons end the dialog. The new status
 * travels through Edit1, which the opener fills beforehand and reads afterwards.
 */
#include "masterdata/StatusChange.h"

#include "ui_StatusChange.h"

#include "app/ComboHistory.h"
#include "dialogs/WindowPlacement.h"
#include "platform/AppPaths.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"

#include <QKeyEvent>

TStatusChange::TStatusChange(QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TStatusChange>()),
      m_statusFile(AppPaths::inProgramFolder(QStringLiteral("data\\status.txt")))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setCancelButton(m_ui->Button3);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TStatusChange::Button2Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TStatusChange::Button3Click);
    m_ui->ComboBox1->installEventFilter(this);
    ComboHistory::loadComboItems(*m_ui->ComboBox1, m_statusFile);
    // No entry is selected at first, so confirming without a choice leaves Edit1 as the opener set
    // it.
    m_ui->ComboBox1->setCurrentIndex(-1);
    centreOverMainWindow(*this);
}

TStatusChange::~TStatusChange() = default;

QLineEdit *TStatusChange::Edit1() const
{
    return m_ui->Edit1;
}

QComboBox *TStatusChange::ComboBox1() const
{
    return m_ui->ComboBox1;
}

void TStatusChange::Button2Click()
{
    const QString status = m_ui->ComboBox1->currentText();
    if (!status.isEmpty())
        m_ui->Edit1->setText(status);
    setModalResult(ModalResult::Ok);
}

void TStatusChange::Button3Click()
{
    setModalResult(ModalResult::Cancel);
}

void TStatusChange::ComboBox1Exit()
{
    ComboHistory::addComboItem(*m_ui->ComboBox1, m_statusFile);
}

void TStatusChange::ComboBox1KeyDown(Qt::KeyboardModifiers modifiers, int key)
{
    ComboHistory::deleteComboItem(*m_ui->ComboBox1, m_statusFile, modifiers, key);
}

// The combo's events still go on to the base filter afterwards, so the history handling itself
// does not consume any key.
bool TStatusChange::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (watched == m_ui->ComboBox1) {
            if (event->type() == QEvent::FocusOut)
                ComboBox1Exit();
            else if (event->type() == QEvent::KeyPress) {
                const auto *key = static_cast<QKeyEvent *>(event);
                ComboBox1KeyDown(key->modifiers(), key->key());
            }
        }
        return ModalDialog::eventFilter(watched, event);
    });
}
