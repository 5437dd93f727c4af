#pragma once

#include "platform/CommandEdge.h"
#include "widgets/ModalResult.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

// The base of the program's dialogs: modal results numbered as stored settings use them (OK 1, Cancel 2;
// the close box gives 2), every modal run through the installed ModalRunner, and the dialog font.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget *parent = nullptr);

    // Runs the dialog modally through the installed ModalRunner and returns its modal result.
    int showModal();

    // None while the command that set an Ok since the last close has told a failure: the save that
    // Ok stood for did not happen.
    int modalResult() const;
    // A result other than None closes the dialog once the current event has been handled, so a
    // click handler running after the button set the result can keep the dialog open with None,
    // also after a message or another dialog it showed in between. An Ok closes only when its
    // command (the click) has told no failure since it was set, a record found deleted elsewhere
    // included: a save handler of the same click that failed keeps the dialog open with what was
    // typed, and its caller never sees Ok. A failure of another command meanwhile (a timer's, in a
    // loop the save waited in) is not the save's and closes nothing.
    void setModalResult(int result);

    // Runs whenever the Ok result is set (an Ok button): false, or a failure it told, keeps the
    // dialog open with what was typed, the check having told why. A dialog whose input its caller
    // checks, or stores, closes only once that succeeded.
    void setOkCheck(std::function<bool()> check) { m_okCheck = std::move(check); }

    // Clicking the button sets the result before the button's later-connected handlers run; an
    // Ok button first stores what is typed into an open cell editor of the dialog's grids, and
    // sets no result when a grid refuses it.
    void setButtonModalResult(QAbstractButton *button, int result);
    // Whether the last press of an Ok button found a grid refusing its open editor's text: the
    // press's own handlers then leave the dialog open and do nothing.
    bool cellEditRefused() const { return m_cellEditRefused; }
    // Escape clicks this button while it is visible and enabled; without one Escape does nothing.
    void setCancelButton(QAbstractButton *button);
    QAbstractButton *cancelButton() const { return m_cancelButton; }

    void done(int result) override;
    // The close box: Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeIfModalResultSet();
    // Whether the command of the pending Ok has told a failure since it set the Ok.
    bool failedSinceOk() const;
    // False when a grid refused what its open editor held.
    bool commitOpenCellEditors();

    int m_modalResult = ModalResult::None;
    // The failures of the command that set the pending Ok, from then on; none without one.
    std::optional<CommandEdge::CommandFailures> m_okFailures;
    std::function<bool()> m_okCheck;
    bool m_cellEditRefused = false;
    QPointer<QAbstractButton> m_cancelButton;
};

// The modal dialog that contains the widget, if any.
ModalDialog *owningModalDialog(const QWidget &widget);
