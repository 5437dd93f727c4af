#pragma once

#include "widgets/ModalDialog.h"

#include <functional>
#include <memory>

namespace Ui {
class TNeueLeistung;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class TXPWizardHeader;
struct TypedNumberField;

// Enters or changes one service of the catalogue: name, unit, price, VAT rate and the two flags.
// Ok checks the price and the rate as numbers in the workstation's format first, then runs its
// caller's check; any refusal keeps the dialog open with what was typed. The units offered are the
// lines of data/einheit.txt, which grows with every new unit typed and shrinks with Ctrl+Space.
class TNeueLeistung : public ModalDialog {
    Q_OBJECT
public:
    explicit TNeueLeistung(QWidget *owner = nullptr);
    ~TNeueLeistung() override;

    TXPWizardHeader *glWizardHeader1() const;
    QLineEdit *Desc() const;
    QComboBox *Chunks() const;
    QLineEdit *Price() const;
    QLineEdit *Tax() const;
    QCheckBox *Auto() const;
    QCheckBox *DayPrice() const;
    // Whether Ok takes an empty price and rate (as 0); it does unless a caller says otherwise.
    void setNumbersMayBeEmpty(bool mayBeEmpty) { m_numbersMayBeEmpty = mayBeEmpty; }

    // data/einheit.txt below the program folder.
    static QString unitsFile();

    // Checks the entry on Ok once its numbers are taken and tells why it is refused; returns the
    // field to mend, or nullptr when the entry is taken.
    using EntryCheck = std::function<QWidget *(const TNeueLeistung &dialog)>;
    void setEntryCheck(EntryCheck check) { m_check = std::move(check); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    // Ctrl+S moves on to the next control; true when the key was swallowed.
    bool FocusNext(int character);
    void ChunksExit();
    void ChunksKeyDown(Qt::KeyboardModifiers modifiers, int key);
    void OkBtnClick();
    // The price and the VAT rate.
    QList<TypedNumberField> numberFields(bool mayBeEmpty) const;
    bool acceptNumbers() const;

    std::unique_ptr<Ui::TNeueLeistung> m_ui;
    bool m_numbersMayBeEmpty = true;
    EntryCheck m_check;
};
