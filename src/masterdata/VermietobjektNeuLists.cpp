// The equipment, document, picture and price-class pages of the rental-object editor.
#include "masterdata/VermietobjektNeu.h"

#include "ui_VermietobjektNeu.h"

#include "app/AppConstants.h"
#include "app/Conversions.h"
#include "db/DBAdapter.h"
#include "db/Kxsql.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/AddAusstattung.h"
#include "masterdata/AddDokumente.h"
#include "masterdata/SearchListRows.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "widgets/ModalResult.h"
#include "widgets/OpenDialogSafe.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>

namespace {

// Positions of the LVPreisklassen columns, in the order in which showPriceClassRows fills them.
// priceClassRows reads the cells back through the same names, so a column can't be moved in one
// place alone.
enum PriceClassColumn { PcName, PcStandard, PcSpecial, PcId };
// The standard flag has no storage of its own while the list is shown: the cell text is the flag.
// showPriceClassRows writes this constant and priceClassRows compares with it, so both have to use
// the same text.
const QString StandardMark = QStringLiteral("aktiv");
const QString Yes = QStringLiteral("Ja");

// Shows a message with an OK button and nothing more. The calling handler has to return by itself
// to leave its list unchanged.
void refuse(const QString &header, const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, header, comment, text, 0, DiagButtons::Ok);
}

// Returns the first selected row, or null when nothing is selected. The edit handlers test for
// null; the delete handlers pass the result straight to delete, which does nothing with null.
QTreeWidgetItem *selectedRow(const QTreeWidget &list)
{
    const QList<QTreeWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The list becomes the parent of the action and so deletes it. Adding the action to the widget is
// what puts it in the context menu, because connectListPages sets Qt::ActionsContextMenu; the
// entries appear in the order of these calls.
QAction *addMenuItem(QWidget &list, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, &list);
    action->setObjectName(name);
    list.addAction(action);
    return action;
}

} // namespace

// Meant to run once per editor, after the form's widgets exist: a second run would put each menu
// entry into the lists again.
void TVermietobjektNeu::connectListPages()
{
    QTreeWidget &equipment = *m_ui->LVAusstattung;
    equipment.setContextMenuPolicy(Qt::ActionsContextMenu);
    connectCommand(addMenuItem(equipment, QStringLiteral("AusstattungAdd"), QStringLiteral("Neue Ausstattung")),
            &QAction::triggered, this, &TVermietobjektNeu::AusstattungAddClick);
    connectCommand(addMenuItem(equipment, QStringLiteral("AusstattungEdit"), QStringLiteral("Ausstattung Bearbeiten")),
            &QAction::triggered, this, &TVermietobjektNeu::AusstattungEditClick);
    connectCommand(addMenuItem(equipment, QStringLiteral("AusstattungDelete"), QStringLiteral("Ausstattung Löschen")),
            &QAction::triggered, this, &TVermietobjektNeu::AusstattungDeleteClick);
    connectCommand(m_ui->BitBtn1, &QPushButton::clicked, this, &TVermietobjektNeu::BitBtn1Click);

    QTreeWidget &documents = *m_ui->LVFormulare;
    documents.setContextMenuPolicy(Qt::ActionsContextMenu);
    connectCommand(addMenuItem(documents, QStringLiteral("Hinzufgen1"), QStringLiteral("Hinzufügen...")), &QAction::triggered,
            this, &TVermietobjektNeu::Hinzufgen1Click);
    connectCommand(addMenuItem(documents, QStringLiteral("Bearbeiten1"), QStringLiteral("Bearbeiten...")), &QAction::triggered,
            this, &TVermietobjektNeu::Bearbeiten1Click);
    connectCommand(addMenuItem(documents, QStringLiteral("Lschen1"), QStringLiteral("Löschen")), &QAction::triggered, this,
            &TVermietobjektNeu::Lschen1Click);
    // The buttons and the double click lead to the same handlers as the menu entries, so the
    // checks on a document have one place. A double click edits the selected row.
    connectCommand(m_ui->BtnHinzufgen, &QPushButton::clicked, this, &TVermietobjektNeu::Hinzufgen1Click);
    connectCommand(m_ui->BtnBearbeiten, &QPushButton::clicked, this, &TVermietobjektNeu::Bearbeiten1Click);
    connectCommand(m_ui->BtnLschen, &QPushButton::clicked, this, &TVermietobjektNeu::Lschen1Click);
    connectCommand(&documents, &QTreeWidget::itemDoubleClicked, this, &TVermietobjektNeu::Bearbeiten1Click);

    connectCommand(m_ui->BitBtn3, &QPushButton::clicked, this, &TVermietobjektNeu::BitBtn3Click);
    connectCommand(m_ui->BitBtn2, &QPushButton::clicked, this, &TVermietobjektNeu::BitBtn2Click);
    // Reacts to a change of selection, so arrow keys show a picture as well as the mouse. It also
    // means that refilling the list can trigger LBPicturesClick, which refillPictures has to
    // prevent.
    connectCommand(m_ui->LBPictures, &QListWidget::itemSelectionChanged, this, &TVermietobjektNeu::LBPicturesClick);

    connectCommand(m_ui->LVPreisklassen, &QTreeWidget::itemDoubleClicked, this, &TVermietobjektNeu::LVPreisklassenDblClick);
}

// Equipment.

void TVermietobjektNeu::addEquipmentRow(const EquipmentRow &row)
{
    // Constructing the item with the list as parent appends it and hands over ownership.
    auto *item = new QTreeWidgetItem(m_ui->LVAusstattung, QStringList{row.name, row.description});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check box in column 0 holds the active flag, and equipmentRows reads it from there. An
    // item without a check state would show no box at all.
    item->setCheckState(0, row.active ? Qt::Checked : Qt::Unchecked);
}

// Builds the rows from the list view in display order. The list view is the working copy of the
// equipment, so both storing and merging the catalogue start from here.
QList<EquipmentRow> TVermietobjektNeu::equipmentRows() const
{
    QList<EquipmentRow> rows;
    for (int i = 0; i < m_ui->LVAusstattung->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_ui->LVAusstattung->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->checkState(0) == Qt::Checked});
    }
    return rows;
}

void TVermietobjektNeu::LoadEquipment()
{
    // Without the clear, loading a second time would add the rows to those already shown. It also
    // drops rows that haven't gone through StoreEquipment.
    m_ui->LVAusstattung->clear();
    for (const EquipmentRow &row : loadEquipmentText(m_ui->EFRO_ENVIRONMENT->text()))
        addEquipmentRow(row);
}

// Adds equipment from the catalogue table to what the list already shows. It has to come after
// LoadEquipment, which empties the list. When the query fails the list stays as it is.
void TVermietobjektNeu::MergeEquipmentCatalogue()
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList columns;
    // The order of the keys fixes the positions read below: 0 is the name, 1 the description, 2
    // the active flag.
    for (const char *key : {"NAME", "DESCRIPTION", "ACTIVE"})
        columns << adapter.getFieldName(DBTables::EN, QLatin1String(key));
    if (!m_services.sql.Select(adapter.getTableName(DBTables::EN), columns.join(u','), QString()))
        return;
    QList<EquipmentRow> catalogue;
    // A catalogue entry counts as active when its column holds exactly "1"; an empty value or
    // other text gives an unchecked row.
    for (const QStringList &row : searchListRows(m_services.sql, columns))
        catalogue.append({row.at(0), row.at(1), row.at(2) == u"1"});
    const QList<EquipmentRow> before = equipmentRows();
    QList<EquipmentRow> merged = before;
    mergeEquipmentCatalogue(merged, catalogue);
    // Just the tail is added, so items already shown keep their check marks and selection. With 3
    // rows before and 5 after the merge, rows 3 and 4 are added. This relies on
    // mergeEquipmentCatalogue leaving the first rows in place and appending new ones behind them.
    for (qsizetype i = before.size(); i < merged.size(); ++i)
        addEquipmentRow(merged.at(i));
}

// Rewrites the bound field from the list view. Rows added, edited, checked or deleted on the page
// reach the field here, so this has to run before the field's text is written to the database.
void TVermietobjektNeu::StoreEquipment()
{
    m_ui->EFRO_ENVIRONMENT->setText(storeEquipmentText(equipmentRows()));
}

// Returns true when the key was used up, false to let it through. Enter leads from the name to the
// description and from there to the button, so a row can be typed without the mouse. A watched
// widget other than TEName counts as the description.
bool TVermietobjektNeu::equipmentEditKey(QObject *watched, const QKeyEvent &key)
{
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;
    if (watched == m_ui->TEName)
        m_ui->TEBeschreibung->setFocus();
    else
        m_ui->BitBtn1->setFocus();
    return true;
}

// Adds a row from the inline edits. An empty name is refused and the typed description stays;
// after a successful add both edits are emptied and the focus returns to the name, ready for the
// next row.
void TVermietobjektNeu::BitBtn1Click()
{
    if (m_ui->TEName->text().isEmpty()) {
        DBAdapter::getInstance().attachMandatoryFieldEvents(*this, DBTables::RO);
        refuse(QStringLiteral("Fehler..."), QStringLiteral("...zu wenig Daten!"),
               QStringLiteral("Sie müssen das Feld \"Name\" angeben!"));
        return;
    }
    addEquipmentRow({m_ui->TEName->text(), m_ui->TEBeschreibung->text(), true});
    m_ui->TEName->clear();
    m_ui->TEBeschreibung->clear();
    m_ui->TEName->setFocus();
}

void TVermietobjektNeu::AusstattungAddClick()
{
    TAddAusstattung dialog(this);
    // Cancelling and confirming an empty name end the same way: no row is added and no message
    // appears.
    if (dialog.showModal() != ModalResult::Ok || dialog.AusstattungEdit()->text().isEmpty())
        return;
    addEquipmentRow({dialog.AusstattungEdit()->text(), dialog.BeschreibungEdit()->text(), true});
}

// Edits the selected row through a dialog filled with its texts. The item is written after the
// dialog was confirmed with a name, so cancelling leaves it untouched.
void TVermietobjektNeu::AusstattungEditClick()
{
    QTreeWidgetItem *item = selectedRow(*m_ui->LVAusstattung);
    if (!item)
        return;
    TAddAusstattung dialog(this);
    dialog.setWindowTitle(QStringLiteral("Ausstattung bearbeiten"));
    dialog.ButtonAdd()->setText(QStringLiteral("Übernehmen"));
    dialog.AusstattungEdit()->setText(item->text(0));
    dialog.BeschreibungEdit()->setText(item->text(1));
    if (dialog.showModal() != ModalResult::Ok || dialog.AusstattungEdit()->text().isEmpty())
        return;
    item->setText(0, dialog.AusstattungEdit()->text());
    item->setText(1, dialog.BeschreibungEdit()->text());
    // A confirmed edit also makes the equipment active, even if its box was unchecked before.
    item->setCheckState(0, Qt::Checked);
}

void TVermietobjektNeu::AusstattungDeleteClick()
{
    // Deleting a tree item takes it out of its list, so no separate removal is needed. The bound
    // field keeps the entry until StoreEquipment runs.
    delete selectedRow(*m_ui->LVAusstattung);
}

// Documents.

void TVermietobjektNeu::addDocumentRow(const DocumentRow &row)
{
    // The column order name, type, path, copies is repeated by number in StoreDocuments and
    // Bearbeiten1Click; a change here has to be made there too. The list view owns the new item.
    new QTreeWidgetItem(m_ui->LVFormulare, QStringList{row.name, row.type, row.path, row.copies});
}

void TVermietobjektNeu::LoadDocuments()
{
    m_ui->LVFormulare->clear();
    for (const DocumentRow &row : loadDocumentsText(m_ui->EFRO_DOCUMENTS->text()))
        addDocumentRow(row);
}

// Counterpart of LoadDocuments: collects the rows in display order and rewrites the bound field.
// The copies stay text throughout and aren't converted to a number here.
void TVermietobjektNeu::StoreDocuments()
{
    QList<DocumentRow> rows;
    for (int i = 0; i < m_ui->LVFormulare->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_ui->LVFormulare->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->text(2), item->text(3)});
    }
    m_ui->EFRO_DOCUMENTS->setText(storeDocumentsText(rows));
}

void TVermietobjektNeu::Hinzufgen1Click()
{
    TAddDokumente dialog(this);
    dialog.Dokumentname()->clear();
    dialog.Dateipfad()->clear();
    dialog.setWindowTitle(QStringLiteral("Dokument Hinzufügen"));
    if (dialog.showModal() != ModalResult::Ok)
        return;
    const QString name = dialog.Dokumentname()->text();
    const QString path = dialog.Dateipfad()->text();
    // A document needs both a name and a path; if either is missing the dialog's input is dropped
    // without a message.
    if (name.isEmpty() || path.isEmpty())
        return;
    // The name is compared as a whole and with case, in column 0. With "Vertrag" in the list, a
    // second "Vertrag" is refused while "vertrag" is accepted.
    if (!m_ui->LVFormulare->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive, 0).isEmpty()) {
        refuse(QStringLiteral("Fehler..."), QStringLiteral("...Name schon vorhanden!"),
               QStringLiteral("Ein Dokument mit dem Namen existiert bereits!\nDokument NICHT hinzugefügt!"));
        return;
    }
    addDocumentRow({name, dialog.cbType()->currentText(), documentPath(path), dialog.Kopien()->text()});
}

// Edits the selected document in place, so its position in the list is kept. The path passes
// through documentPath both when the dialog opens and when the result is written back.
void TVermietobjektNeu::Bearbeiten1Click()
{
    QTreeWidgetItem *item = selectedRow(*m_ui->LVFormulare);
    if (!item)
        return;
    TAddDokumente dialog(this);
    dialog.setWindowTitle(QStringLiteral("Dokument Bearbeiten"));
    dialog.ButtonAdd()->setText(QStringLiteral("Übernehmen"));
    dialog.Dokumentname()->setText(item->text(0));
    dialog.selectType(item->text(1));
    dialog.Dateipfad()->setText(documentPath(item->text(2)));
    // A copies text that is no number opens the dialog with 0 copies.
    dialog.UpDown1()->setPosition(SafeStrToInt(item->text(3), 0));
    if (dialog.showModal() != ModalResult::Ok)
        return;
    item->setText(0, dialog.Dokumentname()->text());
    item->setText(1, dialog.cbType()->currentText());
    item->setText(2, documentPath(dialog.Dateipfad()->text()));
    item->setText(3, dialog.Kopien()->text());
}

void TVermietobjektNeu::Lschen1Click()
{
    delete selectedRow(*m_ui->LVFormulare);
}

// Pictures.

void TVermietobjektNeu::refillPictures()
{
    // Clearing a list with a selected entry changes the selection. With signals on, that would
    // call LBPicturesClick in the middle of the refill.
    const QSignalBlocker blocker(m_ui->LBPictures);
    m_ui->LBPictures->clear();
    m_ui->LBPictures->addItems(m_pictures.names());
    // Indexes may have shifted, so the remembered one is void. If picture 0 were shown and
    // removed, the next picture would move to index 0, and LBPicturesClick would take it for the
    // one already shown and skip it.
    m_shownPicture = -1;
    m_ui->Image1->clear();
}

void TVermietobjektNeu::LoadPictures()
{
    m_pictures.load(m_ui->EFRO_PICTURES->text());
    refillPictures();
}

// m_pictures holds the list of pictures, and LBPictures merely displays its names. The stored text
// therefore comes from m_pictures and not from the widget.
void TVermietobjektNeu::StorePictures()
{
    m_ui->EFRO_PICTURES->setText(m_pictures.text());
}

void TVermietobjektNeu::BitBtn3Click()
{
    TOpenDialogSafe dialog(this);
    dialog.setNameFilters({QStringLiteral("Bilder (*.jpg *.jpeg *.bmp)"), QStringLiteral("Alle Dateien (*)")});
    // Should several files be chosen, the first one is taken.
    if (!dialog.execute() || dialog.selectedFiles().isEmpty())
        return;
    const RentObjectPictures::AddResult result = m_pictures.add(dialog.selectedFiles().first());
    // A refused file leaves the list and the shown picture alone, since the refill happens after a
    // successful add.
    if (result != RentObjectPictures::AddResult::Added) {
        refuse(QStringLiteral("Fehler.."), RentObjectPictures::addErrorComment(result),
               m_pictures.addErrorText(result));
        return;
    }
    refillPictures();
}

void TVermietobjektNeu::LBPicturesClick()
{
    const int index = m_ui->LBPictures->currentRow();
    // Nothing to do without a current row, or when that picture is already shown; this saves
    // reading and scaling the file again.
    if (index < 0 || index == m_shownPicture)
        return;
    const QString file = RentObjectPictures::fileOfPicture(m_pictures.picture(index));
    if (!QFileInfo::exists(file)) {
        // An entry whose file no longer exists is taken out of the list as soon as it is selected.
        // BitBtn2Click works on the current row, which is still this one, and its refill resets
        // m_shownPicture, hence the return before that is set.
        BitBtn2Click();
        return;
    }
    const QPixmap picture(file);
    // A file that exists but can't be read as an image empties the preview and keeps its entry.
    if (picture.isNull())
        m_ui->Image1->clear();
    else
        m_ui->Image1->setPixmap(picture.scaled(m_ui->Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_shownPicture = index;
}

// Removes the entry from m_pictures and redraws the names; the file itself isn't touched here.
// After the refill no picture is shown.
void TVermietobjektNeu::BitBtn2Click()
{
    const int index = m_ui->LBPictures->currentRow();
    if (index < 0)
        return;
    m_pictures.remove(index);
    refillPictures();
}

// Price classes.

QList<PriceClassRow> TVermietobjektNeu::priceClassRows() const
{
    QList<PriceClassRow> rows;
    for (int i = 0; i < m_ui->LVPreisklassen->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_ui->LVPreisklassen->topLevelItem(i);
        // The flags are decoded from what the cells show: "Ja" means special, "aktiv" means
        // standard, and the box in the first column means checked.
        rows.append({item->text(PcName), item->text(PcSpecial) == Yes, item->text(PcId),
                     item->checkState(0) == Qt::Checked, item->text(PcStandard) == StandardMark});
    }
    return rows;
}

// Rebuilds the whole list from the rows, which makes earlier item pointers invalid. Callers that
// need a position have to ask for it before calling.
void TVermietobjektNeu::showPriceClassRows(const QList<PriceClassRow> &rows)
{
    // The position is noted before the clear, because that deletes the current item. It is -1 when
    // there is none, and then no row is made current afterwards.
    const int current = m_ui->LVPreisklassen->indexOfTopLevelItem(m_ui->LVPreisklassen->currentItem());
    m_ui->LVPreisklassen->clear();
    for (const PriceClassRow &row : rows) {
        auto *item =
            new QTreeWidgetItem(m_ui->LVPreisklassen, QStringList{row.name, row.standard ? StandardMark : QString(),
                                                                  row.special ? Yes : QStringLiteral("Nein"), row.id});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    }
    if (current >= 0)
        m_ui->LVPreisklassen->setCurrentItem(m_ui->LVPreisklassen->topLevelItem(current));
}

void TVermietobjektNeu::LoadPriceClasses()
{
    const DBAdapter &adapter = DBAdapter::getInstance();
    QStringList columns;
    // searchListRows gets its columns in this order, so 0 is the name, 1 the special mark and 2
    // the id below.
    for (const char *key : {"NAME", "SPECIAL", "ID"})
        columns << adapter.getFieldName(DBTables::PC, QLatin1String(key));
    if (!m_services.sql.Select(adapter.getTableName(DBTables::PC), QStringLiteral("*"), QString()))
        return;
    QList<PriceClassRow> rows;
    // A class is special when its column holds any text at all. The last two values, checked and
    // standard, start as false because they belong to the rental object and not to the class; the
    // stored field is applied to the rows below.
    for (const QStringList &row : searchListRows(m_services.sql, columns))
        rows.append({row.at(0), !row.at(1).isEmpty(), row.at(2), false, false});
    sortPriceClassesByName(rows);
    applyStoredPriceClasses(rows, m_ui->EFRO_PRICECLASSES->text());
    showPriceClassRows(rows);
}

// Makes the double-clicked class the standard one. The change is made on a copy of the rows: when
// markStandardPriceClass refuses a special class, the copy is dropped and the list stays as it
// was.
void TVermietobjektNeu::LVPreisklassenDblClick()
{
    QTreeWidgetItem *item = m_ui->LVPreisklassen->currentItem();
    if (!item)
        return;
    QList<PriceClassRow> rows = priceClassRows();
    if (!markStandardPriceClass(rows, m_ui->LVPreisklassen->indexOfTopLevelItem(item))) {
        refuse(QStringLiteral("Fehler..."), QStringLiteral("...Sonder-Preisklasse!"),
               QStringLiteral("Sonder-Preisklassen können nicht als Standard gesetzt werden!"));
        return;
    }
    showPriceClassRows(rows);
}

void TVermietobjektNeu::StorePriceClasses()
{
    m_ui->EFRO_PRICECLASSES->setText(storePriceClassesText(priceClassRows()));
}
