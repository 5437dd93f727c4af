#pragma once

#include "widgets/ModalDialog.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TAddDokumente;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class UpDown;

// Edits one document template: name, type (one of the offered types or any text), copies 0 to
// 100 through the arrows only, and file. "Hinzufügen" (or "Übernehmen") closes with OK once a
// name and a path are given. The opener sets caption, button text and fields.
class TAddDokumente : public ModalDialog {
    Q_OBJECT
public:
    explicit TAddDokumente(QWidget *owner = nullptr);
    ~TAddDokumente() override;

    // The offered document types in their order.
    static const QStringList &documentTypes();

    QLineEdit *Dokumentname() const;
    QComboBox *cbType() const;
    QLineEdit *Kopien() const;
    UpDown *UpDown1() const;
    QLineEdit *Dateipfad() const;
    QPushButton *BitBtn1() const;
    QPushButton *ButtonAdd() const;

    // Selects the offered type equal to the text regardless of case; none (an empty field) when
    // no type is.
    void selectType(const QString &type);

public slots:
    void BitBtn1Click();
    void ButtonAddClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void refuse(const QString &comment, const QString &text);

    std::unique_ptr<Ui::TAddDokumente> m_ui;
};
