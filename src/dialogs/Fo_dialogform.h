#pragma once

#include "platform/DialogService.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TDialogForm;
}
class QPushButton;

// The program's message and input dialog: a wizard header with caption and comment, a large icon
// on the left, the text (or a line to edit) on the blue body and a row of buttons chosen by a
// bit mask. It stays on top of the program's other windows.
class TDialogForm : public ModalDialog {
    Q_OBJECT
public:
    explicit TDialogForm(QWidget *parent = nullptr);
    ~TDialogForm() override;

    void setIcon(int index);
    // A text of more than four lines gets a vertical scroll bar.
    void setText(const QString &text);
    // An empty caption or comment leaves the header's placeholder.
    void setHeader(const QString &caption, const QString &comment);
    // The buttons of the mask, in their priority order from left to right, the last at the right
    // edge; each closes the dialog with its value.
    void setButtons(int mask);
    // Shows the line to edit over the text, filled with the preset and holding the caret. Every
    // close but "Abbruch" and the program's end first runs the check on the line: a refused line
    // keeps the dialog open as typed.
    void showInput(const QString &preset, const DialogService::InputCheck &check = {});
    QString inputText() const;

    void done(int result) override;

    // The common width of the mask's buttons: its longest caption plus 20, at least 75 pixels.
    int buttonWidth(int mask) const;
    // The room between two buttons.
    int buttonGap() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColours();
    void orderTabs(const QList<QPushButton *> &buttons);

    std::unique_ptr<Ui::TDialogForm> m_ui;
    DialogService::InputCheck m_inputCheck;
};
