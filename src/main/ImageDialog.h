#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TImageDialog;
}

// A picture and a plain text with one "OK" button; the poll shows it for a teasing message.
class TImageDialog : public ModalDialog {
    Q_OBJECT
public:
    explicit TImageDialog(QWidget *owner = nullptr);
    ~TImageDialog() override;

    void setText(const QString &text);
    QString text() const;

private:
    std::unique_ptr<Ui::TImageDialog> m_ui;
};
