// The services page and the charges and discounts of the rental-object editor.
#include "masterdata/VermietobjektNeu.h"

#include "ui_VermietobjektNeu.h"

#include "db/Leistungen.h"
#include "masterdata/ChargeGridRows.h"
#include "masterdata/ChargeGridView.h"
#include "masterdata/Fo_neueleistung.h"
#include "masterdata/RentObjectServices.h"
#include "platform/CommandConnect.h"
#include "platform/NumberFormat.h"
#include "platform/TypedNumber.h"
#include "widgets/ModalResult.h"
#include "widgets/UpDown.h"
#include "widgets/XPWizardHeader.h"

#include <QCheckBox>

namespace {

// Columns of the SERVICES list, the defaults of this object. LVItems, which offers the catalogue's
// services, has another column order, so these names don't fit it.
enum ServiceColumn { SvCount, SvDescription, SvChunks, SvPrice, SvNet, SvDayPrice };
const QString Yes = QStringLiteral("Ja");
const QString No = QStringLiteral("Nein");

// Writes a flag as cell text. serviceRows and SERVICES_ADDClick turn it back by comparing with
// Yes, so the cell is the place where the flag is kept.
QString yesNo(bool on)
{
    return on ? Yes : No;
}

} // namespace

void TVermietobjektNeu::connectServicesPage()
{
    m_ui->UpDown1->setMin(0);
    m_ui->UpDown1->setMax(100);
    m_ui->UpDown1->setAssociate(m_ui->COUNT);
    // Set before COUNT is connected, so this first text doesn't reach COUNTChange.
    m_ui->COUNT->setText(QStringLiteral("0"));
    connectCommand(m_ui->CBLGruppen, &QComboBox::currentIndexChanged, this, &TVermietobjektNeu::FillGroupServices);
    connectCommand(m_ui->SERVICES_ADD, &QPushButton::clicked, this, &TVermietobjektNeu::SERVICES_ADDClick);
    connectCommand(m_ui->SERVICES_EDIT, &QPushButton::clicked, this, &TVermietobjektNeu::SERVICES_EDITClick);
    connectCommand(m_ui->SERVICES_DEL, &QPushButton::clicked, this, &TVermietobjektNeu::SERVICES_DELClick);
    connectCommand(m_ui->SERVICES, &QTreeWidget::itemSelectionChanged, this, &TVermietobjektNeu::SERVICESSelectItem);
    connectCommand(m_ui->COUNT, &QLineEdit::textChanged, this, &TVermietobjektNeu::COUNTChange);
}

void TVermietobjektNeu::FillServiceGroups()
{
    // With signals off, filling the box and choosing the first group don't call FillGroupServices.
    // LVItems therefore needs its own call to that method after this one.
    const QSignalBlocker blocker(m_ui->CBLGruppen);
    m_ui->CBLGruppen->clear();
    m_ui->CBLGruppen->addItems(RentObjectServices::serviceGroups(*m_catalogue));
    // The first group is chosen, or -1 when the catalogue has no groups; FillGroupServices then
    // leaves LVItems empty.
    m_ui->CBLGruppen->setCurrentIndex(m_ui->CBLGruppen->count() > 0 ? 0 : -1);
}

void TVermietobjektNeu::FillGroupServices()
{
    m_ui->LVItems->clear();
    if (m_ui->CBLGruppen->currentIndex() < 0)
        return;
    // SERVICES_ADDClick reads these cells by number: 0 name, 1 chunks, 2 auto, 3 price, 4 tax
    // rate, 5 day price.
    for (const TLeistung *service : RentObjectServices::groupServices(*m_catalogue, m_ui->CBLGruppen->currentText()))
        new QTreeWidgetItem(m_ui->LVItems,
                            QStringList{service->NAME, service->CHUNKS, yesNo(service->AUTO),
                                        NumberFormat::twoDecimals(service->COSTS),
                                        TypedNumber::writtenRate(service->TAX), yesNo(service->MULTIPLICATION)});
}

// Reads the list back in display order. Adding, editing and storing all begin with these rows, as
// the widget is the working copy of the services.
QList<ServiceRow> TVermietobjektNeu::serviceRows() const
{
    QList<ServiceRow> rows;
    for (int i = 0; i < m_ui->SERVICES->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_ui->SERVICES->topLevelItem(i);
        rows.append({item->text(SvCount), item->text(SvDescription), item->text(SvChunks), item->text(SvPrice),
                     item->text(SvNet), item->text(SvDayPrice) == Yes});
    }
    return rows;
}

void TVermietobjektNeu::showServiceRows(const QList<ServiceRow> &rows)
{
    // Without the blocker, clearing a list with a selected row could call SERVICESSelectItem
    // during the rebuild. Item pointers taken before this call are invalid after it.
    const QSignalBlocker blocker(m_ui->SERVICES);
    m_ui->SERVICES->clear();
    for (const ServiceRow &row : rows)
        new QTreeWidgetItem(m_ui->SERVICES, QStringList{row.count, row.description, row.chunks, row.price, row.net,
                                                        yesNo(row.dayPrice)});
}

void TVermietobjektNeu::LoadServices()
{
    // An empty field leaves the list as it stands instead of clearing it.
    if (!m_ui->EFRO_SERVICES_DEFAULTS->text().isEmpty())
        showServiceRows(loadServicesText(m_ui->EFRO_SERVICES_DEFAULTS->text()));
}

void TVermietobjektNeu::StoreServices()
{
    m_ui->EFRO_SERVICES_DEFAULTS->setText(storeServicesText(serviceRows()));
}

void TVermietobjektNeu::SERVICES_ADDClick()
{
    const QTreeWidgetItem *chosen = m_ui->LVItems->currentItem();
    if (!chosen)
        return;
    // Maps the catalogue's columns to a service row. Cell 2, the auto flag, is skipped, and the
    // tax rate from cell 4 goes into the field shown in the SvNet column. The count starts empty
    // and is left to addDefaultService.
    const ServiceRow service{QString(),       chosen->text(0), chosen->text(1),
                             chosen->text(3), chosen->text(4), chosen->text(5) == Yes};
    QList<ServiceRow> rows = serviceRows();
    addDefaultService(rows, service);
    showServiceRows(rows);
}

void TVermietobjektNeu::SERVICES_EDITClick()
{
    QTreeWidgetItem *item = m_ui->SERVICES->currentItem();
    if (!item)
        return;
    // The index is taken now because showServiceRows deletes the item later; it serves both to
    // replace the row and to select it again.
    const int index = m_ui->SERVICES->indexOfTopLevelItem(item);
    QList<ServiceRow> rows = serviceRows();
    const RentObjectServices::EditedService shown = RentObjectServices::editorValues(rows.at(index));
    TNeueLeistung dialog(this);
    dialog.glWizardHeader1()->setCaptions({QStringLiteral("Leistung bearbeiten...")});
    dialog.glWizardHeader1()->setComments({QStringLiteral("nehmen Sie bitte Ihre Veränderungen vor.")});
    dialog.Desc()->setText(shown.description);
    dialog.Chunks()->setCurrentText(shown.chunks);
    dialog.Price()->setText(shown.price);
    dialog.Tax()->setText(shown.tax);
    dialog.DayPrice()->setChecked(shown.dayPrice);
    dialog.Auto()->hide();
    // The entry check works on a copy, so a refused or cancelled edit can't change the rows.
    ServiceRow edited = rows.at(index);
    // Runs applyEdit on the copy and returns null when the input is accepted. Otherwise it returns
    // the field to correct: the description if that is empty, else the chunks.
    dialog.setEntryCheck([&edited](const TNeueLeistung &entry) -> QWidget * {
        if (RentObjectServices::applyEdit(edited, {entry.Desc()->text(), entry.Chunks()->currentText(),
                                                   entry.Price()->text(), entry.Tax()->text(),
                                                   entry.DayPrice()->isChecked()}))
            return nullptr;
        return entry.Desc()->text().isEmpty() ? static_cast<QWidget *>(entry.Desc()) : entry.Chunks();
    });
    if (dialog.showModal() != ModalResult::Ok)
        return;
    rows[index] = edited;
    showServiceRows(rows);
    // This runs after the blocker in showServiceRows has ended, so selecting the row again calls
    // SERVICESSelectItem and puts its count back into COUNT.
    m_ui->SERVICES->setCurrentItem(m_ui->SERVICES->topLevelItem(index));
    FillGroupServices();
}

void TVermietobjektNeu::SERVICES_DELClick()
{
    // Without a current item the pointer is null and the delete does nothing.
    delete m_ui->SERVICES->currentItem();
}

// Copies the row's count into the edit. If the text differs, COUNTChange follows and writes a
// valid count back to the same row, which changes nothing.
void TVermietobjektNeu::SERVICESSelectItem()
{
    if (const QTreeWidgetItem *item = m_ui->SERVICES->currentItem())
        m_ui->COUNT->setText(item->text(SvCount));
}

// Passes a typed count on to the selected row. With "3" in the row, typing "12" stores "12", while
// text that isn't a count leaves the last valid one in place.
void TVermietobjektNeu::COUNTChange()
{
    QTreeWidgetItem *item = m_ui->SERVICES->currentItem();
    if (item && item->isSelected()) {
        // The row takes the count once the text is a count; leaving the field refuses any other.
        if (TypedNumber::read(m_ui->COUNT->text(), TypedNumber::Kind::Count))
            item->setText(SvCount, m_ui->COUNT->text());
        return;
    }
    // With no row selected the count belongs to nothing and falls back to 0. Setting the text
    // calls this method again; the comparison ends that second call. Typing "5" gives "0", and the
    // next pass finds "0" and stops.
    if (m_ui->COUNT->text() != u"0")
        m_ui->COUNT->setText(QStringLiteral("0"));
}

// Fills the grid from the bound field, so the row has to be loaded before. Discounts take the same
// path with their own field and grid.
void TVermietobjektNeu::LoadAddcharges()
{
    ChargeGridView::setRows(*m_ui->sgAddcharge, ChargeGridRows::fromListText(m_ui->EFRO_ADDCHARGE_DEFAULTS->text()));
}

void TVermietobjektNeu::LoadDiscounts()
{
    ChargeGridView::setRows(*m_ui->sgDiscount, ChargeGridRows::fromListText(m_ui->EFRO_DISCOUNT_DEFAULTS->text()));
}

// Rewrites the bound field from the grid. Changes typed into the grid are not in the field until
// this has run, and the same holds for StoreDiscounts.
void TVermietobjektNeu::StoreAddcharges()
{
    m_ui->EFRO_ADDCHARGE_DEFAULTS->setText(storeChargesText(ChargeGridView::rows(*m_ui->sgAddcharge)));
}

void TVermietobjektNeu::StoreDiscounts()
{
    m_ui->EFRO_DISCOUNT_DEFAULTS->setText(storeChargesText(ChargeGridView::rows(*m_ui->sgDiscount)));
}
