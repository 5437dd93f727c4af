#include "widgets/ModalDialog.h"

#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/ModalRunner.h"
#include "widgets/DialogFont.h"
#include "widgets/OpenGridEditors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>

namespace {
// How often a set result is looked at again while a dialog opened above this one runs.
constexpr int NestedDialogRecheckMs = 50;
} // namespace

ModalDialog::ModalDialog(QWidget *parent) : QDialog(parent)
{
    setFont(dialogFont());
}

int ModalDialog::showModal()
{
    m_modalResult = ModalResult::None;
    m_okFailures.reset();
    return ModalRunner::exec(*this);
}

int ModalDialog::modalResult() const
{
    return failedSinceOk() ? ModalResult::None : m_modalResult;
}

void ModalDialog::setModalResult(int result)
{
    // A save handler confirming the Ok its button set keeps the button's count: a failure told
    // since the press still undoes it. The check's own failures count too (a record it found
    // deleted elsewhere).
    if (result != ModalResult::Ok)
        m_okFailures.reset();
    else if (!m_okFailures)
        m_okFailures.emplace();
    if (result == ModalResult::Ok && m_okCheck) {
        // A check that refused or failed leaves no Ok, nor a count for the next one.
        auto refused = qScopeGuard([this] { m_okFailures.reset(); });
        if (!m_okCheck())
            result = ModalResult::None;
        else
            refused.dismiss();
    }
    m_modalResult = result;
    if (result != ModalResult::None)
        invokeCommand(this, &ModalDialog::closeIfModalResultSet, Qt::QueuedConnection);
}

void ModalDialog::setButtonModalResult(QAbstractButton *button, int result)
{
    connectCommand(button, &QAbstractButton::clicked, this, [this, result] {
        // Each press is a command of its own: only its failures from here on undo its Ok.
        m_okFailures.reset();
        // A refused cell keeps the dialog open for the user to mend it.
        m_cellEditRefused = result == ModalResult::Ok && !commitOpenCellEditors();
        if (!m_cellEditRefused)
            setModalResult(result);
    });
}

void ModalDialog::setCancelButton(QAbstractButton *button)
{
    m_cancelButton = button;
}

void ModalDialog::done(int result)
{
    m_modalResult = result;
    m_okFailures.reset();
    QDialog::done(result);
}

void ModalDialog::reject()
{
    done(ModalResult::Cancel);
}

void ModalDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (m_cancelButton && m_cancelButton->isVisible() && m_cancelButton->isEnabled())
        m_cancelButton->click();
    event->accept();
}

void ModalDialog::closeIfModalResultSet()
{
    if (failedSinceOk()) {
        // The save this Ok stood for failed and was told: the dialog stays open with its input.
        m_modalResult = ModalResult::None;
        m_okFailures.reset();
        return;
    }
    if (m_modalResult == ModalResult::None || !isVisible())
        return;
    // A handler of the click is still waiting for a message or dialog it opened above this one;
    // it may yet keep this dialog open.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        singleShotCommand(NestedDialogRecheckMs, this, &ModalDialog::closeIfModalResultSet);
        return;
    }
    done(m_modalResult);
}

bool ModalDialog::failedSinceOk() const
{
    return m_modalResult == ModalResult::Ok && m_okFailures && m_okFailures->count() > 0;
}

bool ModalDialog::commitOpenCellEditors()
{
    return commitOpenGridEditors(*this);
}

ModalDialog *owningModalDialog(const QWidget &widget)
{
    return qobject_cast<ModalDialog *>(widget.window());
}
