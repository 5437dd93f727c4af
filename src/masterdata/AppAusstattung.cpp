/*
 * Keeps an editable working copy of the equipment entries in a tree widget, where the rows
 * themselves are the only record of unsaved changes. The constructor fills the rows from the
 * catalogue; the buttons, the context menu and the Insert and Delete keys lead to shared handlers
 * that touch only the rows. save() turns the rows back into entries, hands the whole list to the
 * catalogue and closes the hosting dialog on success. Calling loadList() again discards whatever
 * has not been saved.
 */
#include "masterdata/AppAusstattung.h"

#include "ui_AppAusstattung.h"

#include "app/AppConstants.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/AddAusstattung.h"
#include "masterdata/ListInsertDeleteKeys.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "widgets/ModalDialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int NameColumn = 0;
constexpr int DescriptionColumn = 1;
const QString AddCaption = QStringLiteral("Ausstattung Hinzufügen");
const QString EditCaption = QStringLiteral("Ausstattung Bearbeiten");

} // namespace

TAppAusstattung::TAppAusstattung(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, bool askBeforeDelete,
                                 QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TAppAusstattung>()), m_catalogue(sql, dictionary, ids),
      m_askBeforeDelete(askBeforeDelete)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->AusstattungListe->setColumnWidth(NameColumn, 150);
    m_ui->AusstattungListe->setColumnWidth(DescriptionColumn, 200);
    m_ui->AusstattungListe->header()->setSectionsClickable(false);
    m_ui->AusstattungListe->installEventFilter(this);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TAppAusstattung::Hinzufgen1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TAppAusstattung::Bearbeiten1Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TAppAusstattung::Lschen1Click);
    buildPopupMenu();
    loadList();
}

// Defined here because the header only forward declares Ui::TAppAusstattung, and unique_ptr needs
// the complete type to delete it.
TAppAusstattung::~TAppAusstattung() = default;

void TAppAusstattung::buildPopupMenu()
{
    m_popupMenu = new QMenu(this);
    QAction *add = m_popupMenu->addAction(QStringLiteral("Hinzufügen"), this, &TAppAusstattung::Hinzufgen1Click);
    add->setObjectName(QStringLiteral("Hinzufgen1"));
    QAction *edit = m_popupMenu->addAction(QStringLiteral("Bearbeiten"), this, &TAppAusstattung::Bearbeiten1Click);
    edit->setObjectName(QStringLiteral("Bearbeiten1"));
    m_popupMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    QAction *remove = m_popupMenu->addAction(QStringLiteral("Löschen"), this, &TAppAusstattung::Lschen1Click);
    remove->setObjectName(QStringLiteral("Lschen1"));
    // The signal gives the position in viewport coordinates, so the viewport and not the list maps
    // it to the screen. popup() returns at once, without waiting for a choice.
    connectCommand(m_ui->AusstattungListe, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        m_popupMenu->popup(m_ui->AusstattungListe->viewport()->mapToGlobal(position));
    });
}

void TAppAusstattung::loadList()
{
    m_ui->AusstattungListe->clear();
    for (const EquipmentEntry &entry : m_catalogue.load())
        addRow(entry);
}

// Appends one row with its tick. The flags leave out editing and dragging: the texts change only
// through the dialog and rows cannot be dragged about, while the tick can be switched directly in
// the list.
void TAppAusstattung::addRow(const EquipmentEntry &entry)
{
    auto *item = new QTreeWidgetItem(m_ui->AusstattungListe, {entry.name, entry.description});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(NameColumn, entry.active ? Qt::Checked : Qt::Unchecked);
}

// The first selected row, or null when nothing is selected; editing and deleting then do nothing.
QTreeWidgetItem *TAppAusstattung::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_ui->AusstattungListe->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Reads the rows back from top to bottom, the reverse of addRow(). The tick in the name column
// becomes the active flag, so ticks changed by the user are picked up here.
QList<EquipmentEntry> TAppAusstattung::listedEntries() const
{
    QList<EquipmentEntry> entries;
    for (int row = 0; row < m_ui->AusstattungListe->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_ui->AusstattungListe->topLevelItem(row);
        entries << EquipmentEntry{item->text(NameColumn), item->text(DescriptionColumn),
                                  item->checkState(NameColumn) == Qt::Checked};
    }
    return entries;
}

void TAppAusstattung::Hinzufgen1Click()
{
    TAddAusstattung dialog(this);
    dialog.AusstattungEdit()->clear();
    dialog.BeschreibungEdit()->clear();
    dialog.setWindowTitle(AddCaption);
    if (dialog.showModal() != ModalResult::Ok)
        return;
    if (dialog.AusstattungEdit()->text().isEmpty()) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), QStringLiteral("...kein Name angegeben!"),
                 QStringLiteral("Sie haben keinen Namen angegeben, die Ausstattung wurde NICHT hinzugefügt!"), 0,
                 DiagButtons::Ok);
        return;
    }
    // A new entry starts ticked, thus active. It exists only as a row until save() runs.
    addRow({dialog.AusstattungEdit()->text(), dialog.BeschreibungEdit()->text(), true});
}

void TAppAusstattung::Bearbeiten1Click()
{
    QTreeWidgetItem *item = selectedRow();
    if (!item)
        return;
    TAddAusstattung dialog(this);
    dialog.ButtonAdd()->setText(QStringLiteral("Übernehmen"));
    dialog.AusstattungEdit()->setText(item->text(NameColumn));
    dialog.BeschreibungEdit()->setText(item->text(DescriptionColumn));
    dialog.setWindowTitle(EditCaption);
    if (dialog.showModal() != ModalResult::Ok)
        return;
    // Only the two texts are replaced; the tick set in the list stays as it was.
    item->setText(NameColumn, dialog.AusstattungEdit()->text());
    item->setText(DescriptionColumn, dialog.BeschreibungEdit()->text());
}

void TAppAusstattung::Lschen1Click()
{
    QTreeWidgetItem *item = selectedRow();
    if (!item)
        return;
    // Without the setting the right side is not evaluated and no question appears. With it, every
    // answer but Ja keeps the row.
    if (m_askBeforeDelete &&
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Löschen"), QStringLiteral("Sind Sie sicher?"),
                 QStringLiteral("Wollen Sie die Ausstattung wirklich löschen?"), 6,
                 DiagButtons::Ja | DiagButtons::Nein) != DiagButtons::Ja)
        return;
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    delete item;
}

void TAppAusstattung::save()
{
    const QList<EquipmentEntry> entries = listedEntries();
    // The maximum is the index of the last row: 5 entries give 4. An empty list would give -1 and
    // is raised to 0.
    m_ui->Progress->setMaximum(std::max<int>(0, static_cast<int>(entries.size()) - 1));
    m_ui->Progress->setValue(0);
    // The bar is repainted at once; no input is handled while the rows are written.
    const EquipmentCatalogue::SaveResult result = m_catalogue.save(entries, [this](int row) {
        m_ui->Progress->setValue(row);
        m_ui->Progress->repaint();
    });
    m_ui->Progress->setValue(0);
    if (result == EquipmentCatalogue::SaveResult::NoId) {
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Fehler, neuer Index für Tabelle EN konnte nicht erstellt werden!"),
            buttonBit(MessageButton::Ok));
        return;
    }
    // The host closes only for Saved. Any other result leaves it open with the rows intact.
    if (result == EquipmentCatalogue::SaveResult::Saved)
        closeHost(ModalResult::Ok);
}

void TAppAusstattung::closeHost(int result)
{
    // Without a modal host around the widget there is nothing to close and the result is dropped.
    if (ModalDialog *host = owningModalDialog(*this))
        host->setModalResult(result);
}

bool TAppAusstattung::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        // Returning true consumes the key, so the list does not handle it as well. Everything else
        // goes on to the base class.
        if (watched == m_ui->AusstattungListe
            && ranInsertOrDeleteKey(*event, [this] { Hinzufgen1Click(); }, [this] { Lschen1Click(); }))
            return true;
        return QWidget::eventFilter(watched, event);
    });
}
