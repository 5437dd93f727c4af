/*
 * Shows the price classes in a tree and turns button, menu and double-click commands into calls on
 * PriceClassList and the editor callback. The tree's texts double as the working copy: commands
 * read number and name back from the selected row, and name checks run against a snapshot of the
 * rows on show. The editor callback returns when the editor is closed, so the reload after it
 * picks up what was stored there. The constructor leaves the tree unfilled; the owner calls
 * loadList() for the first filling.
 */
#include "pricing/PreisklassenFrame.h"

#include "ui_PreisklassenFrame.h"

#include "dialogs/Kxdialogclass.h"
#include "platform/CommandConnect.h"
#include "pricing/PreisklasseNameNeu.h"
#include "pricing/PriceClassList.h"
#include "widgets/ContextMenu.h"
#include "widgets/ModalResult.h"

#include <QMenu>

namespace {

constexpr int NrColumn = 0;
constexpr int NameColumn = 1;
constexpr int ArtColumn = 2;

} // namespace

// setupUi() comes first because the lines after it use the widgets it creates. The menu has to be
// built before popUpOnRightClick() dereferences m_popupMenu, which is null until then.
TPreisklassenFrame::TPreisklassenFrame(KxSQL &sql, const DBAdapter &dictionary, IdSource &ids,
                                       PriceClassEditorOpener openEditor, QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TPreisklassenFrame>()),
      m_list(std::make_unique<PriceClassList>(sql, dictionary, ids)), m_openEditor(std::move(openEditor))
{
    m_ui->setupUi(this);
    m_ui->ListView1->setColumnWidth(NrColumn, 40);
    m_ui->ListView1->setColumnWidth(NameColumn, 390);
    m_ui->ListView1->setColumnWidth(ArtColumn, 148);
    buildPopupMenu();
    connectCommand(m_ui->Button1, &QPushButton::clicked, this, &TPreisklassenFrame::Hinzufgen1Click);
    connectCommand(m_ui->Button2, &QPushButton::clicked, this, &TPreisklassenFrame::Bearbeiten1Click);
    connectCommand(m_ui->Button4, &QPushButton::clicked, this, &TPreisklassenFrame::Umbenennen1Click);
    connectCommand(m_ui->Button3, &QPushButton::clicked, this, &TPreisklassenFrame::Lschen1Click);
    connectCommand(m_ui->ListView1, &QTreeWidget::itemDoubleClicked, this, &TPreisklassenFrame::ListView1DblClick);
    popUpOnRightClick(*m_ui->ListView1, *m_popupMenu);
}

TPreisklassenFrame::~TPreisklassenFrame() = default;

void TPreisklassenFrame::buildPopupMenu()
{
    // The frame is the menu's Qt parent and deletes it, so a plain pointer is enough here.
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto add = [this](const char *name, const QString &caption, void (TPreisklassenFrame::*slot)()) {
        QAction *action = m_popupMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connectCommand(action, &QAction::triggered, this, slot);
    };
    add("Hinzufgen1", QStringLiteral("Hinzufügen"), &TPreisklassenFrame::Hinzufgen1Click);
    add("Bearbeiten1", QStringLiteral("Bearbeiten"), &TPreisklassenFrame::Bearbeiten1Click);
    add("Umbenennen1", QStringLiteral("Umbenennen"), &TPreisklassenFrame::Umbenennen1Click);
    m_popupMenu->addSeparator();
    add("Lschen1", QStringLiteral("Löschen"), &TPreisklassenFrame::Lschen1Click);
}

void TPreisklassenFrame::setAskBeforeDelete(bool askBefore, bool askPriceClass)
{
    m_askBefore = askBefore;
    m_askPriceClass = askPriceClass;
}

void TPreisklassenFrame::loadList()
{
    m_ui->ListView1->clear();
    for (const PriceClassListRow &row : m_list->loadList()) {
        auto *item = new QTreeWidgetItem(m_ui->ListView1);
        item->setText(NrColumn, row.id);
        item->setText(NameColumn, row.name);
        item->setText(ArtColumn, row.art);
    }
}

int TPreisklassenFrame::selectedRow() const
{
    QTreeWidgetItem *item = m_ui->ListView1->currentItem();
    // An item can be current without being selected; that counts as no row and gives -1, as an
    // empty list does.
    return item && item->isSelected() ? m_ui->ListView1->indexOfTopLevelItem(item) : -1;
}

namespace {

// Copies the rows in view order, so an index from selectedRow() also fits the returned list as
// long as the tree is not reloaded in between.
QList<PriceClassListRow> listedRows(const QTreeWidget &list)
{
    QList<PriceClassListRow> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        rows.append({item->text(NrColumn), item->text(NameColumn), item->text(ArtColumn)});
    }
    return rows;
}

} // namespace

void TPreisklassenFrame::Hinzufgen1Click()
{
    // The name check captures rows by reference, so rows is declared before the dialog and
    // outlives it. The same snapshot then goes to create().
    const QList<PriceClassListRow> rows = listedRows(*m_ui->ListView1);
    TPreisklasseNameNeuForm dialog([this] { return m_list->seasonGroupNames(); }, this,
                                   [this, &rows](const QString &name) { return m_list->acceptsNewName(name, rows); });
    if (dialog.showModal() != ModalResult::Ok || dialog.name().isEmpty())
        return;
    const int id = m_list->create(dialog.name(), dialog.groupName(), rows);
    // An id of 0 or less ends the command before the editor opens and leaves the list as it
    // stands.
    if (id <= 0)
        return;
    if (m_openEditor)
        m_openEditor({QStringLiteral("Neue Preisklasse erstellen"),
                      QStringLiteral("Bearbeiten der Preisklasse \"") + dialog.name() + QStringLiteral("\""),
                      QStringLiteral("Hier können Sie Änderungen an der Preisklasse vornehmen."), dialog.name(), 1, id,
                      false});
    loadList();
}

void TPreisklassenFrame::Bearbeiten1Click()
{
    const int row = selectedRow();
    if (row >= 0 && m_openEditor) {
        const QTreeWidgetItem *item = m_ui->ListView1->topLevelItem(row);
        // The request takes copies of the row's texts, since loadList() below clears the tree and
        // deletes the item. An empty art text selects mode 3, a filled one mode 4.
        m_openEditor({QStringLiteral("Preisklasse bearbeiten"),
                      QStringLiteral("Bearbeiten der Preisklasse \"") + item->text(NameColumn) + QStringLiteral("\""),
                      QStringLiteral("Hier können Sie Änderungen an der Preisklasse vornehmen."),
                      item->text(NameColumn), item->text(ArtColumn).isEmpty() ? 3 : 4, item->text(NrColumn).toInt(),
                      true});
    }
    loadList();
}

void TPreisklassenFrame::Umbenennen1Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Taken before the prompt opens, so that row and rows describe the same state of the tree and
    // rows.at(row) is in range.
    const QList<PriceClassListRow> rows = listedRows(*m_ui->ListView1);
    const QString answer =
        SimpleInput(QStringLiteral("Neuer Titel"), QStringLiteral("Neuen Titel festlegen"),
                    QStringLiteral("Hier können sie einen neuen Titel festlegen."), QString(),
                    [this, &rows](const QString &typed) { return m_list->acceptsNewName(typed, rows); });
    if (m_list->rename(rows.at(row), answer, rows))
        loadList();
}

void TPreisklassenFrame::Lschen1Click()
{
    const int row = selectedRow();
    if (row >= 0)
        m_list->remove(m_ui->ListView1->topLevelItem(row)->text(NrColumn).toInt(), m_askBefore, m_askPriceClass);
    // Reloads whatever remove() did, and also when no row was selected.
    loadList();
}

void TPreisklassenFrame::ListView1DblClick()
{
    Bearbeiten1Click();
}
