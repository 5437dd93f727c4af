#pragma once

#include "widgets/ModalDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class TSystemMainForm;
}
class QPushButton;
class TXPWizardHeader;

// The modal window in which the program shows its editor frames: a wizard header with one
// caption and one comment line, a narrow gradient strip on the left, the frame, and a bar with
// "Abbrechen" (Button2) and "Ok" (Button1). The caller wires the buttons to the frame and reads
// the modal result. On showing, a screen too small for the host or the workstation setting
// FORMSTYLE switches it to a compact layout: no header, strip and bar, but the copies Button3 and
// Button4 of the two buttons in a slim bar of their own.
class TSystemMainForm : public ModalDialog {
    Q_OBJECT
public:
    // Gives the current value of FORMSTYLE (0 automatic, 1 full, 2 minimal).
    using FormStyleSource = std::function<int()>;

    explicit TSystemMainForm(QWidget *owner = nullptr);
    ~TSystemMainForm() override;

    // Where every host reads FORMSTYLE from; without a source the setting's default, automatic.
    static void setFormStyleSource(FormStyleSource source);

    TXPWizardHeader *PanelTop() const;
    QWidget *PanelLeft() const;
    QWidget *PanelBottom() const;
    QPushButton *Button1() const;
    QPushButton *Button2() const;
    QWidget *Panel1() const;
    QPushButton *Button3() const;
    QPushButton *Button4() const;

    // Adds the header's page-0 caption and comment.
    void setHeader(const QString &caption, const QString &comment);
    // Takes the frame and sizes the host around it: the strip's width beside it (also when the
    // caller hides the strip), header and button bar above and below it.
    void setFrame(QWidget *frame);
    // Runs when the host is shown, before its layout is adjusted (e.g. to focus the frame).
    void setShowMethod(std::function<void()> method) { m_showMethod = std::move(method); }

    bool isCompact() const { return m_compact; }

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void adjustLayout();
    void switchToCompact();
    void applyColours();

    std::unique_ptr<Ui::TSystemMainForm> m_ui;
    std::function<void()> m_showMethod;
    bool m_compact = false;
};
