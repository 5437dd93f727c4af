#include "chart/CompanyWaehlenForm.h"

#include "ui_CompanyWaehlenForm.h"

#include "app/AppConstants.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/Kxdialogclass.h"
#include "dialogs/WindowPlacement.h"
#include "platform/DiagButtons.h"

#include <QHeaderView>

namespace {

constexpr int ErrorIcon = 3;

} // namespace

TCompanyWaehlenForm::TCompanyWaehlenForm(KxSQL &sql, const QStringList &companyIds, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TCompanyWaehlenForm>()), m_sql(sql)
{
    m_ui->setupUi(this);
    m_ui->LVCompanies->setColumnWidth(0, 300);
    m_ui->LVCompanies->header()->setSectionsClickable(false);
    setButtonModalResult(m_ui->btnZuweisen, ModalResult::Ok);
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    connect(m_ui->btnZuweisen, &QPushButton::clicked, this, &TCompanyWaehlenForm::btnZuweisenClick);
    fillCompanies(companyIds);
    centreOverMainWindow(*this);
}

TCompanyWaehlenForm::~TCompanyWaehlenForm() = default;

QTreeWidget *TCompanyWaehlenForm::LVCompanies() const
{
    return m_ui->LVCompanies;
}

void TCompanyWaehlenForm::fillCompanies(const QStringList &companyIds)
{
    m_ui->LVCompanies->clear();
    m_ui->LVCompanies->addTopLevelItem(new QTreeWidgetItem(QStringList{QString()}));
    for (const QString &id : companyIds)
        m_ui->LVCompanies->addTopLevelItem(new QTreeWidgetItem(QStringList{id}));
}

void TCompanyWaehlenForm::btnZuweisenClick()
{
    const QList<QTreeWidgetItem *> selected = m_ui->LVCompanies->selectedItems();
    if (selected.isEmpty())
        return;
    if (m_bookingId == -1) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
                 QStringLiteral("...Zuweisung nicht erfolgreich!"),
                 QStringLiteral("Die Firma konnte NICHT zugewiesen werden!"), ErrorIcon, DiagButtons::Ok);
        return;
    }
    const DBAdapter &dictionary = DBAdapter::getInstance();
    m_sql.Update(dictionary.getTableName(DBTables::AS),
                 dictionary.getFieldName(DBTables::AS, QStringLiteral("COMPANY_ID")), selected.first()->text(0),
                 QStringLiteral("WHERE ") + dictionary.getFieldName(DBTables::AS, QStringLiteral("ID")) +
                     QStringLiteral(" = ") + QString::number(m_bookingId));
    setModalResult(ModalResult::Ok);
}
