#pragma once

#include "db/Leistungen.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TBuchungBearbeitenForm;
}
class KxSQL;
class QMouseEvent;
class QPainter;
class TAppGlobals;
class TCheckStringGrid;

// The dialog in which one stored booking, reservation or cancellation is looked at and changed.
// A booking calculator fills its value controls, grids and lists and takes edits back through
// handlers of its own; the dialog fills the header, the owner's data, the first-payment notice,
// the status and payment-type lists and the services catalogue, warns about negative totals on
// OK and chooses fellow travellers. The controls named "EFAS_" are bound to the booking row; the
// opener stores them at OK. A dialog whose booking could not be read when it was shown tells the
// failure, refuses OK and closes.
class TBuchungBearbeitenForm : public ModalDialog {
    Q_OBJECT
public:
    TBuchungBearbeitenForm(QWidget *owner, KxSQL &sql, TAppGlobals &globals);
    ~TBuchungBearbeitenForm() override;

    // The season grid's cells that may become current: the day price, add-on and discount.
    static bool SAISONSSelectCell(int col, int row);
    // A data cell of the season grid: the editable columns on the window colour, the others on the
    // button face; the text inset 2 pixels left and 3 right, the season value right-aligned.
    static void SAISONSDrawCell(QPainter &painter, int col, const QString &text, const QRect &rect);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void fillHeader(int bookingId);
    void fillSnapshots(const QString &guestData, const QString &ownerData, const QString &type);
    void fillFirstPaymentNotice();
    void fillInvoiceHeader(const QString &invoiceId, const QString &companyId);
    void CBLGruppenChange();
    void Button1Click();
    void RELOAD_RECALCClick();
    void warnAboutNegativeAmounts();
    void btnPassengersClick();
    void EFAS_INFORMATIONClick();
    void narrowInformation();
    // The owner grids' mouse press: toggles the current check cell, keeping columns 0 and 2 of a
    // row exclusive, and reports the change as the grid's data change.
    void ownerGridMouseDown(TCheckStringGrid &grid, QMouseEvent &event);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A key or double click that would open an editor on a name cell of the owner's expenses.
    bool startsNameEdit(QObject *watched, QEvent &event) const;

    std::unique_ptr<Ui::TBuchungBearbeitenForm> m_ui;
    KxSQL &m_sql;
    TAppGlobals &m_globals;
    TLeistungen m_services;
    // Whether the last show could not read what the dialog shows of the booking.
    bool m_loadFailed = false;
};
