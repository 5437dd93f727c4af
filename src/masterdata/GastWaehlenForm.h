#pragma once

#include "masterdata/GuestPickerList.h"
#include "widgets/ModalDialog.h"

#include <memory>

namespace Ui {
class TGastWaehlenForm;
}
class IMasterDataDialogs;
class KxSQL;
class TAppGlobals;
struct WorkstationSettings;

// The modal guest picker: finds guests by typing, returns the chosen one, creates one on the
// spot and, in the chart's mode, writes the chosen guest into a booking. Shown with showModal();
// result 1 after OK, 2 after cancelling.
class TGastWaehlenForm : public ModalDialog {
    Q_OBJECT
public:
    TGastWaehlenForm(KxSQL &sql, TAppGlobals &globals, IMasterDataDialogs &dialogs, const WorkstationSettings &settings,
                     QWidget *owner = nullptr);
    ~TGastWaehlenForm() override;

    // The chart's mode: OK assigns the guest of the current row to BookingId.
    void useAssignGuestToBooking();

    void loadCustomers();
    void assignGuestToBooking();

    // Set by the caller before showing: the booking to assign to.
    int BookingId = -1;
    // The result after OK.
    QString GuestFirstName;
    QString GuestName;
    QString GuestId = QStringLiteral("-1");
    // PASSENGERS of the guest being assigned.
    QString Passengers;

protected:
    bool event(QEvent *event) override;

private:
    void FormActivate();
    void KFSuchenachChange();
    void CustomersCellSelectCell();
    void Button1Click();
    void CustomersCellMouseDown(int col, int row, bool leftButton);
    void CustomersCellMouseUp(int col, int row);
    void CustomersCellDblClick();
    void SCBScroll(int position);
    void Button3Click();
    void btnSortClick();
    void cbMitreisendeClick();

    void fillRows(const QList<GuestPickerRow> &rows);
    void showNoRows();

    std::unique_ptr<Ui::TGastWaehlenForm> m_ui;
    TAppGlobals &m_globals;
    IMasterDataDialogs &m_dialogs;
    const WorkstationSettings &m_settings;
    GuestPickerList m_list;
    QMetaObject::Connection m_okHandler;
    int m_mouseDownCol = -1;
    int m_mouseDownRow = -1;
    bool m_sameCellClicked = false;
    bool m_newGuestCreated = false;
};
