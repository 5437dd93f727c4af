#pragma once

#include "widgets/ModalDialog.h"

class QPushButton;
class QTreeWidget;
class TQRDupeInvoices;

// What the two repair dialogs of the start-up checks share: the list of bookings with its two
// columns, the attached report that "Ausdrucken" prints, and "Schließen" (also Escape).
class TRepairListDialog : public ModalDialog {
    Q_OBJECT
public:
    using ModalDialog::ModalDialog;

    // Not owned.
    void setReport(TQRDupeInvoices *report) { m_report = report; }

public slots:
    void btnPrintClick();

protected:
    // After the designer form is set up.
    void setUpList(QTreeWidget &list, QPushButton &print, QPushButton &close);
    TQRDupeInvoices *report() const { return m_report; }

private:
    TQRDupeInvoices *m_report = nullptr;
};
