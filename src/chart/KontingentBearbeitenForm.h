#pragma once

#include "chart/EntryEditForm.h"

#include <memory>

namespace Ui {
class TKontingentBearbeitenForm;
}

// "Kontingen bearbeiten": whom an allotment is held for, on one line.
class TKontingentBearbeitenForm : public EntryEditForm {
    Q_OBJECT
public:
    explicit TKontingentBearbeitenForm(KxSQL &sql, QWidget *owner = nullptr);
    ~TKontingentBearbeitenForm() override;

    QString description() const override;
    void setDescription(const QString &text) override;

private:
    std::unique_ptr<Ui::TKontingentBearbeitenForm> m_ui;
};
