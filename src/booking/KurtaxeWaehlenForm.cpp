/*
 * Fills a list with the tourist-tax groups and writes the selected one to a booking. The caller
 * sets bookingId after construction; it is read when the assign button is clicked, not before. The
 * assign button closes the dialog only after a successful write, so after a failure the user can
 * choose again or cancel.
 */
#include "booking/KurtaxeWaehlenForm.h"

#include "app/AppConstants.h"
#include "booking/TouristTaxTables.h"
#include "db/IdSource.h"
#include "platform/CommandConnect.h"
#include "platform/DialogService.h"
#include "ui_KurtaxeWaehlenForm.h"
#include "widgets/ModalResult.h"

#include <QHeaderView>

namespace {

// The chooser creates no rows.
NoIdSource noIds;

} // namespace

TKurtaxeWaehlenForm::TKurtaxeWaehlenForm(QWidget *owner, KxSQL &sql)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TKurtaxeWaehlenForm>()), m_sql(sql)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->LVTaxGroups->header()->setSectionsClickable(false);
    m_ui->LVTaxGroups->setColumnWidth(0, 60);
    m_ui->LVTaxGroups->setColumnWidth(1, 300);
    m_ui->LVTaxGroups->clear();
    // Column 0 takes the id that btnZuweisenClick reads back, so the order of the two texts
    // matters. The tree widget owns the new items.
    for (const TaxGroupRow &group : TouristTaxTables(m_sql, noIds).groups())
        new QTreeWidgetItem(m_ui->LVTaxGroups, {group.id, group.name});
    setButtonModalResult(m_ui->Button1, ModalResult::Cancel);
    setCancelButton(m_ui->Button1);
    connectCommand(m_ui->btnZuweisen, &QPushButton::clicked, this, &TKurtaxeWaehlenForm::btnZuweisenClick);
}

TKurtaxeWaehlenForm::~TKurtaxeWaehlenForm() = default;

void TKurtaxeWaehlenForm::btnZuweisenClick()
{
    const QList<QTreeWidgetItem *> selected = m_ui->LVTaxGroups->selectedItems();
    if (selected.isEmpty())
        return;
    // Refused and ChangedElsewhere leave the switch and reach the error message below it, while
    // the other two outcomes return before it.
    switch (TouristTaxTables(m_sql, noIds).assignToBooking(bookingId, selected.first()->text(0))) {
    case RecordWrite::Written:
        setModalResult(ModalResult::Ok);
        return;
    case RecordWrite::DeletedElsewhere:
        // Told as such; the chooser stays open.
        return;
    case RecordWrite::Refused:
    case RecordWrite::ChangedElsewhere:
        break;
    }
    DialogService::instance().showDiag(AppConstants::ProductTitle, QStringLiteral("Fehler..."),
                                       QStringLiteral("...Zuweisung nicht erfolgreich!"),
                                       QStringLiteral("Die Kurtaxe konnte NICHT zugewiesen werden!"), 3, 4);
}
