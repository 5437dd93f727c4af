/*
 * Shows the stored document templates as rows and keeps rows and storage in step. Adding, editing
 * and deleting go to m_templates first and touch the list only once it has answered. The id
 * travels in its own column and ties a row to its record when that is changed or deleted. The
 * buttons, the context menu, a double click and the Insert and Delete keys share the same
 * handlers. loadList() rebuilds the rows and also decides whether the starter templates are
 * offered, so the menu has to exist before it is called.
 */
#include "masterdata/AppDokumente.h"

#include "ui_AppDokumente.h"

#include "app/AppConstants.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/AddDokumente.h"
#include "masterdata/ListInsertDeleteKeys.h"
#include "masterdata/StarterTemplates.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DiagButtons.h"
#include "platform/DialogService.h"
#include "widgets/ColumnFitting.h"
#include "widgets/UpDown.h"

#include <QComboBox>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The columns follow the order in which DocumentTemplate is filled: name, type, path, copies, id.
// showInRow() and rowTemplate() rely on it in opposite directions, and changing or deleting a
// record depends on the text of the id column.
enum Column { NameColumn, TypeColumn, PathColumn, CopiesColumn, IdColumn };

} // namespace

TAppDokumente::TAppDokumente(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids, LoeschenInOpener openLoeschenIn,
                             QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TAppDokumente>()), m_templates(sql, dictionary, ids),
      m_openLoeschenIn(std::move(openLoeschenIn))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    QTreeWidget *list = m_ui->DokumenteListe;
    for (const auto &[column, width] :
         {std::pair{NameColumn, 150}, std::pair{TypeColumn, 100}, std::pair{PathColumn, 245},
          std::pair{CopiesColumn, 60}, std::pair{IdColumn, 50}})
        list->setColumnWidth(column, width);
    list->header()->setSectionsClickable(false);
    // A long path gives way in its middle, where its folder and file name stay readable.
    list->setTextElideMode(Qt::ElideMiddle);
    // A stretched last section would widen the id column to fill free space and override its width
    // of 50.
    list->header()->setStretchLastSection(false);
    ListColumnFitting::keepWithinWidth(*list);
    list->installEventFilter(this);
    // A double click edits the selected row; the slot makes no use of the item the signal brings.
    connectCommand(list, &QTreeWidget::itemDoubleClicked, this, &TAppDokumente::Bearbeiten1Click);
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TAppDokumente::Hinzufgen1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TAppDokumente::Bearbeiten1Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TAppDokumente::Lschen1Click);
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TAppDokumente::Button4Click);
    // The member is tested because the parameter was moved from in the initializer list, so its
    // content can no longer be relied on.
    m_ui->Button4->setEnabled(static_cast<bool>(m_openLoeschenIn));
    // Has to precede loadList(), which enables or disables m_starterTemplates; until this call
    // that pointer is null.
    buildPopupMenu();
    loadList();
}

// Defined where Ui::TAppDokumente is complete, as unique_ptr requires for deleting it.
TAppDokumente::~TAppDokumente() = default;

void TAppDokumente::buildPopupMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->addAction(QStringLiteral("Hinzufügen..."), this, &TAppDokumente::Hinzufgen1Click)
        ->setObjectName(QStringLiteral("Hinzufgen1"));
    m_popupMenu->addAction(QStringLiteral("Bearbeiten..."), this, &TAppDokumente::Bearbeiten1Click)
        ->setObjectName(QStringLiteral("Bearbeiten1"));
    m_popupMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
    m_popupMenu->addAction(QStringLiteral("Löschen"), this, &TAppDokumente::Lschen1Click)
        ->setObjectName(QStringLiteral("Lschen1"));
    m_popupMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
    m_starterTemplates =
        m_popupMenu->addAction(QStringLiteral("Mustervorlagen eintragen"), this, &TAppDokumente::MustervorlagenClick);
    m_starterTemplates->setObjectName(QStringLiteral("Mustervorlagen1"));
    connectCommand(m_ui->DokumenteListe, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        m_popupMenu->popup(m_ui->DokumenteListe->viewport()->mapToGlobal(position));
    });
}

void TAppDokumente::loadList()
{
    m_ui->DokumenteListe->clear();
    for (const DocumentTemplate &document : m_templates.load())
        addRow(document);
    // The shipped templates are offered to a catalogue that holds none.
    m_starterTemplates->setEnabled(m_ui->DokumenteListe->topLevelItemCount() == 0);
}

void TAppDokumente::MustervorlagenClick()
{
    // The enabled state of the menu entry is refreshed only by loadList(), so a template added
    // since then is caught by this count.
    if (m_ui->DokumenteListe->topLevelItemCount() != 0)
        return;
    StarterTemplates::registerIn(m_templates);
    // The reload shows the new records with their ids and switches the menu entry off once there
    // are rows.
    loadList();
}

void TAppDokumente::addRow(const DocumentTemplate &document)
{
    auto *item = new QTreeWidgetItem(m_ui->DokumenteListe);
    showInRow(*item, document);
}

void TAppDokumente::showInRow(QTreeWidgetItem &item, const DocumentTemplate &document)
{
    item.setText(NameColumn, document.name);
    item.setText(TypeColumn, document.type);
    item.setText(PathColumn, document.path);
    item.setText(CopiesColumn, document.copies);
    item.setText(IdColumn, document.id);
}

DocumentTemplate TAppDokumente::rowTemplate(const QTreeWidgetItem &item) const
{
    return {item.text(NameColumn), item.text(TypeColumn), item.text(PathColumn), item.text(CopiesColumn),
            item.text(IdColumn)};
}

QTreeWidgetItem *TAppDokumente::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_ui->DokumenteListe->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Compares exactly, case included: "Mietvertrag" and "mietvertrag" count as different names. It
// looks at the listed rows and does not ask the storage.
bool TAppDokumente::nameListed(const QString &name) const
{
    for (int row = 0; row < m_ui->DokumenteListe->topLevelItemCount(); ++row) {
        if (m_ui->DokumenteListe->topLevelItem(row)->text(NameColumn) == name)
            return true;
    }
    return false;
}

void TAppDokumente::Hinzufgen1Click()
{
    TAddDokumente dialog(this);
    dialog.Dokumentname()->clear();
    dialog.Dateipfad()->clear();
    dialog.setWindowTitle(QStringLiteral("Dokument Hinzufügen"));
    if (dialog.showModal() != ModalResult::Ok)
        return;
    const QString name = dialog.Dokumentname()->text();
    if (nameListed(name)) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
                 QStringLiteral("...Name existiert bereits!"),
                 QStringLiteral("Dokument mit dem Namen bereits vergeben! Dokument wurde NICHT hinzugefügt!"), 0,
                 DiagButtons::Ok);
        return;
    }
    // The id is passed empty and comes back filled; an empty one in the answer means that nothing
    // was stored.
    const DocumentTemplate stored = m_templates.add(
        {name, dialog.cbType()->currentText(), dialog.Dateipfad()->text(), dialog.Kopien()->text(), QString()});
    if (stored.id.isEmpty()) {
        // A row without a stored template would look saved; it is not shown.
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Fehler, neuer Index für Tabelle DC konnte nicht erstellt werden!"),
            buttonBit(MessageButton::Ok));
        return;
    }
    addRow(stored);
}

void TAppDokumente::Bearbeiten1Click()
{
    QTreeWidgetItem *item = selectedRow();
    if (!item)
        return;
    // A copy of the row taken before the dialog opens. Its id goes into update(), so the changed
    // texts reach the same record.
    const DocumentTemplate listed = rowTemplate(*item);
    TAddDokumente dialog(this);
    dialog.Dokumentname()->setText(listed.name);
    dialog.selectType(listed.type);
    dialog.Dateipfad()->setText(listed.path);
    dialog.UpDown1()->setPosition(copiesOf(listed));
    dialog.setWindowTitle(QStringLiteral("Dokument Bearbeiten"));
    dialog.ButtonAdd()->setText(QStringLiteral("Übernehmen"));
    // The edit closes only once it is stored.
    std::optional<DocumentTemplate> stored;
    // Runs when the dialog is confirmed. The lambda holds the dialog, listed and stored by
    // reference, and all three outlive showModal(). A failed update leaves stored empty and the
    // dialog open with the typed texts, so the next attempt assigns stored anew.
    dialog.setOkCheck([&] {
        stored = m_templates.update({dialog.Dokumentname()->text(), dialog.cbType()->currentText(),
                                     dialog.Dateipfad()->text(), dialog.Kopien()->text(), listed.id});
        return stored.has_value();
    });
    if (dialog.showModal() != ModalResult::Ok || !stored)
        return;
    showInRow(*item, *stored);
}

void TAppDokumente::Lschen1Click()
{
    QTreeWidgetItem *item = selectedRow();
    if (!item)
        return;
    // The storage comes first: the row goes only when remove() answers true, and the id has to be
    // read before the item is deleted.
    if (m_templates.remove(item->text(IdColumn)))
        delete item;
}

void TAppDokumente::Button4Click()
{
    // The slot is public and can be called while the button is disabled; calling an empty
    // std::function would throw std::bad_function_call.
    if (m_openLoeschenIn)
        m_openLoeschenIn(this);
}

bool TAppDokumente::eventFilter(QObject *watched, QEvent *event)
{
    return CommandEdge::runHandler([&] {
        if (watched == m_ui->DokumenteListe
            && ranInsertOrDeleteKey(*event, [this] { Hinzufgen1Click(); }, [this] { Lschen1Click(); }))
            return true;
        return QWidget::eventFilter(watched, event);
    });
}
