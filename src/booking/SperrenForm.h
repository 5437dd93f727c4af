#pragma once

#include "booking/RangeEntryForm.h"

#include <memory>

namespace Ui {
class TSperrenForm;
}

// The dialog "Sperren": blocks a period of one rental object for the reason it gives. The stay
// length keeps what its opener showed.
class TSperrenForm : public RangeEntryForm {
    Q_OBJECT
public:
    explicit TSperrenForm(const RangeEntryContext &context, QWidget *owner = nullptr);
    ~TSperrenForm() override;

    // The confirm button "Sperren"; true when the row was stored.
    bool SperrenClick() { return confirm(); }

protected:
    QString purpose() const override;

private:
    std::unique_ptr<Ui::TSperrenForm> m_ui;
};
