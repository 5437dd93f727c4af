#pragma once

#include "booking/RangeEntryForm.h"

#include <memory>

namespace Ui {
class TKontingentForm;
}

// The dialog "Kontingent": sets a period of one rental object aside for the purpose it names.
// Every change of a date shows the stay length anew.
class TKontingentForm : public RangeEntryForm {
    Q_OBJECT
public:
    explicit TKontingentForm(const RangeEntryContext &context, QWidget *owner = nullptr);
    ~TKontingentForm() override;

    // The confirm button "Kontingent"; true when the row was stored.
    bool KontingentClick() { return confirm(); }

protected:
    QString purpose() const override;

private:
    std::unique_ptr<Ui::TKontingentForm> m_ui;
};
