#pragma once

#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TFreigabedatumAendern;
}
class KxSQL;

// "Freigabedatum ändern": shows a reservation's release date and stores a new one, which also
// sets the row's FREE flag back to "0". The caller sets the booking and shows it modally.
class TFreigabedatumAendern : public ModalDialog {
    Q_OBJECT
public:
    explicit TFreigabedatumAendern(KxSQL &sql, QWidget *owner = nullptr);
    ~TFreigabedatumAendern() override;

    int bookingId() const { return m_bookingId; }
    void setBookingId(int bookingId) { m_bookingId = bookingId; }

    // Reads the stored release date anew; runs on every activation of the dialog.
    void FormActivate();
    // "Übernehmen": the chosen day at 00:00 as the release date.
    void Button1Click();

protected:
    bool event(QEvent *event) override;

private:
    std::unique_ptr<Ui::TFreigabedatumAendern> m_ui;
    KxSQL &m_sql;
    int m_bookingId = -1;
};
