#pragma once

#include "widgets/ModalDialog.h"

#include <QStringList>
#include <memory>

namespace Ui {
class TCompanyWaehlenForm;
}
class CompanyRecords;
class KxSQL;
class QTreeWidget;

// "Firma zuweisen": assigns one of the agency's company records (or none) to a booking. The
// list shows the companies' names (a company without one by its number) after an empty entry for
// no company, and the number is what is stored; "Abbrechen" is the default.
class TCompanyWaehlenForm : public ModalDialog {
    Q_OBJECT
public:
    TCompanyWaehlenForm(KxSQL &sql, const CompanyRecords &companies, QWidget *owner = nullptr);
    ~TCompanyWaehlenForm() override;

    int bookingId() const { return m_bookingId; }
    void setBookingId(int bookingId) { m_bookingId = bookingId; }
    QTreeWidget *LVCompanies() const;

    void btnZuweisenClick();

private:
    void fillCompanies(const CompanyRecords &companies);
    void refuse();

    std::unique_ptr<Ui::TCompanyWaehlenForm> m_ui;
    KxSQL &m_sql;
    int m_bookingId = -1;
};
