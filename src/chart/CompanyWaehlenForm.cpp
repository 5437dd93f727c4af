/*
 * Lets the user pick a company and writes its id into the booking's record. The constructor wires
 * the buttons and fills the list; the caller must set the booking id before the assignment, which
 * is refused while the id is still -1. The update runs inside updateRecord(), and its outcome
 * decides between closing with Ok, reporting a failure and staying open.
 */
#include "chart/CompanyWaehlenForm.h"

#include "ui_CompanyWaehlenForm.h"

#include "app/AppConstants.h"
#include "app/CompanyBox.h"
#include "app/CompanyRecords.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "db/RecordUpdate.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/WindowPlacement.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"

#include <QHeaderView>

namespace {

constexpr int ErrorIcon = 3;
// The id travels with its row under this role, because the visible text may be the company's name
// instead.
constexpr int CompanyIdRole = Qt::UserRole;

} // namespace

TCompanyWaehlenForm::TCompanyWaehlenForm(KxSQL &sql, const CompanyRecords &companies, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TCompanyWaehlenForm>()), m_sql(sql)
{
    m_ui->setupUi(this);
    m_ui->LVCompanies->setColumnWidth(0, 300);
    m_ui->LVCompanies->header()->setSectionsClickable(false);
    setButtonModalResult(m_ui->btnZuweisen, ModalResult::Ok);
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    connectCommand(m_ui->btnZuweisen, &QPushButton::clicked, this, &TCompanyWaehlenForm::btnZuweisenClick);
    fillCompanies(companies);
    centreOverMainWindow(*this);
}

TCompanyWaehlenForm::~TCompanyWaehlenForm() = default;

QTreeWidget *TCompanyWaehlenForm::LVCompanies() const
{
    return m_ui->LVCompanies;
}

void TCompanyWaehlenForm::fillCompanies(const CompanyRecords &companies)
{
    m_ui->LVCompanies->clear();
    // This row gets no data under CompanyIdRole, so reading it yields an empty string, and that is
    // what is stored for no company.
    m_ui->LVCompanies->addTopLevelItem(new QTreeWidgetItem(QStringList{QString()}));
    for (const QString &id : companies.ids()) {
        auto *item = new QTreeWidgetItem(QStringList{CompanyBox::shownName(companies, id)});
        item->setData(0, CompanyIdRole, id);
        m_ui->LVCompanies->addTopLevelItem(item);
    }
}

void TCompanyWaehlenForm::refuse()
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
             QStringLiteral("...Zuweisung nicht erfolgreich!"),
             QStringLiteral("Die Firma konnte NICHT zugewiesen werden!"), ErrorIcon, DiagButtons::Ok);
}

void TCompanyWaehlenForm::btnZuweisenClick()
{
    const QList<QTreeWidgetItem *> selected = m_ui->LVCompanies->selectedItems();
    if (selected.isEmpty())
        return;
    if (m_bookingId == -1)
        return refuse();
    const DBAdapter &dictionary = DBAdapter::getInstance();
    // Tells two failures apart once updateRecord() has returned false. If ran is still false, the
    // statement failed or was not reached, and refuse() reports it; if it is true, the statement
    // itself went through and only the record was not there.
    bool ran = false;
    const bool assigned = updateRecord(m_sql, DBTables::AS, [&] {
        ran = m_sql.Update(dictionary.getTableName(DBTables::AS),
                           dictionary.getFieldName(DBTables::AS, QStringLiteral("COMPANY_ID")),
                           selected.first()->data(0, CompanyIdRole).toString(),
                           QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                               QStringLiteral(" = ") + QString::number(m_bookingId));
        return ran;
    });
    if (assigned)
        setModalResult(ModalResult::Ok);
    else if (!ran)
        refuse();
    else
        setModalResult(ModalResult::None); // the booking is gone, as told: the chooser stays open
}
