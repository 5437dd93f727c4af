/*
 * Lets the user sort rental objects into groups, keeping one tab and one list widget per group,
 * and writes the result to the sort file. The constructor first loads the shared groups, then
 * builds a tab and a list from each accepted section of the file and keeps a snapshot of what is
 * shown. Dragging, deleting and the arrow timers change just the widgets; closing turns them back
 * into names and ids and compares these with the snapshot to decide whether to ask about saving.
 * The list at an index of m_lists belongs to the tab at the same index, so code that adds or
 * removes one must do the same to the other.
 */
#include "masterdata/VermietobjekteSortieren.h"

#include "ui_VermietobjekteSortieren.h"

#include "app/AppConstants.h"
#include "app/AppGlobals.h"
#include "app/AppSortGroups.h"
#include "app/IChartView.h"
#include "app/RentObjectList.h"
#include "dialogs/Kxdialogclass.h"
#include "masterdata/SortGroupList.h"
#include "masterdata/SortGroupsFile.h"
#include "platform/CommandConnect.h"
#include "platform/DiagButtons.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "widgets/DialogFont.h"
#include "widgets/KxXPImageButton.h"
#include "widgets/ModalDialog.h"
#include "widgets/VclColor.h"

#include <QHeaderView>
#include <QTimer>

namespace {

// Milliseconds between two steps of an entry while an arrow button is held, so about 20 rows per
// second.
constexpr int RepeatInterval = 50;
constexpr TColor PanelColour = 0xAB663D; // R 61, G 102, B 171

// The columns of the list of all rental objects.
enum ItemColumn { NameColumn, SizeColumn, PersonsColumn, OwnerColumn, IdColumn };

void refuseName(const QString &comment, const QString &text)
{
    ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."), comment, text, 0, DiagButtons::Ok);
}

void paintBackground(QWidget &widget, TColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, vclColor(colour));
    // The palette alone paints nothing on a plain widget; the automatic fill switched on next
    // makes Qt draw the Window colour.
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void styleImageButton(TKxXPImageButton &button)
{
    button.setDrawDownState(true);
    button.setDrawInnerHover(true);
    button.setAutoSizing(false);
    button.setTextTopMargin(0);
    button.setTextLeftMargin(0);
    // Read like PanelColour, with blue in the high byte and red in the low one: 0xF1EAE7 is R 231,
    // G 234, B 241.
    button.setStartColor(0xF1EAE7);
    button.setEndColor(0xC6AA9D);
    button.setLineColor(0xD5BBAE);
    button.setInnerLineColor(0xAD6454);
    button.setDownColor(0xB67667);
    button.setFocusColor(clWhite);
    QFont font = dialogFont();
    font.setBold(true);
    // One pixel smaller than the dialog font: the wider face would not fit the captions otherwise.
    font.setPixelSize(font.pixelSize() - 1);
    button.setCaptionFont({font, clWhite});
}

} // namespace

TVermietobjekteSortieren::TVermietobjekteSortieren(TAppGlobals &globals, TAppSortGroups &groups, IChartView *chart,
                                                   QWidget *owner)
    : QWidget(owner), m_ui(std::make_unique<Ui::TVermietobjekteSortieren>()), m_globals(globals), m_groups(groups),
      m_chart(chart), m_TU(new QTimer(this)), m_TD(new QTimer(this))
{
    m_ui->setupUi(this);
    // Freezes the designed size, so the geometry that newGroup copies from one list to the next
    // keeps fitting.
    setFixedSize(size());
    applyColours();
    QTreeWidget *list = m_ui->ListView1;
    for (const auto &[column, width] :
         {std::pair{0, 100}, std::pair{1, 45}, std::pair{2, 40}, std::pair{3, 100}, std::pair{4, 25}})
        list->setColumnWidth(column, width);
    // Size and persons, aligned in the header as fillRentObjects aligns them in the rows.
    for (int column : {1, 2})
        list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    list->header()->setSectionsClickable(false);
    // A drag copies: the rental object stays in the full list and can go into several groups.
    list->setDefaultDropAction(Qt::CopyAction);
    m_ui->MainBox->setDropHandlers([this](QObject *source) { return MainBoxDragOver(source); },
                                   [this](SortGroupList &target, QObject *source) { MainBoxDragDrop(target, source); });

    m_TU->setObjectName(QStringLiteral("TU"));
    m_TD->setObjectName(QStringLiteral("TD"));
    for (QTimer *timer : {m_TU, m_TD})
        timer->setInterval(RepeatInterval);
    connectCommand(m_TU, &QTimer::timeout, this, &TVermietobjekteSortieren::TUTimer);
    connectCommand(m_TD, &QTimer::timeout, this, &TVermietobjekteSortieren::TDTimer);
    // Pressed and released are used instead of clicked because the entry moves for as long as the
    // button is down.
    connectCommand(m_ui->SpeedButton1, &QPushButton::pressed, this, &TVermietobjekteSortieren::BitBtn1MouseDown);
    connectCommand(m_ui->SpeedButton1, &QPushButton::released, this, &TVermietobjekteSortieren::BitBtn1MouseUp);
    connectCommand(m_ui->SpeedButton2, &QPushButton::pressed, this, &TVermietobjekteSortieren::BitBtn2MouseDown);
    connectCommand(m_ui->SpeedButton2, &QPushButton::released, this, &TVermietobjekteSortieren::BitBtn2MouseUp);
    connectCommand(m_ui->KxXPImageButton1, &TKxXPImageButton::clicked, this, &TVermietobjekteSortieren::Button1Click);
    connectCommand(m_ui->KxXPImageButton2, &TKxXPImageButton::clicked, this, &TVermietobjekteSortieren::Button2Click);
    connectCommand(m_ui->KxXPImageButton3, &TKxXPImageButton::clicked, this, &TVermietobjekteSortieren::Button3Click);
    connectCommand(m_ui->TabControl1Tabs, &QTabBar::currentChanged, this, &TVermietobjekteSortieren::TabControl1Change);

    m_nextListNumber = 1;
    // Must come before loadGroups, which fills the list of all rental objects from m_groups.
    m_globals.loadApps(m_groups);
    m_globals.loadAppSorting(m_groups);
    // MainBox stands in as the current list until a group exists: the first newGroup takes its
    // geometry from it and then hides it.
    m_currentList = m_ui->MainBox;
    loadGroups();
    m_loading = false;
}

TVermietobjekteSortieren::~TVermietobjekteSortieren() = default;

void TVermietobjekteSortieren::applyColours()
{
    paintBackground(*m_ui->Shape1, PanelColour);
    paintBackground(*m_ui->Panel2, PanelColour);
    for (QLabel *label : {m_ui->Label1, m_ui->Label2}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
    for (TKxXPImageButton *button : {m_ui->KxXPImageButton1, m_ui->KxXPImageButton2, m_ui->KxXPImageButton3})
        styleImageButton(*button);
}

// Tests m_lists rather than the pointer, because without a group m_currentList may still point to
// MainBox.
QListWidget *TVermietobjekteSortieren::currentList() const
{
    return m_lists.isEmpty() ? nullptr : m_currentList;
}

// Builds a new list of base class pointers; the widgets themselves still belong to their parent
// TabControl1.
QList<QListWidget *> TVermietobjekteSortieren::groupLists() const
{
    return {m_lists.cbegin(), m_lists.cend()};
}

void TVermietobjekteSortieren::fillRentObjects(QStringList &allNames)
{
    const TAppSortItems &all = m_groups.Items(0);
    for (int index = 0; index < all.Count(); ++index) {
        const TAppItem &item = all.Object(index);
        // Constructing the row with the tree as parent appends it and hands it over to the tree.
        // The texts must stand in the order of ItemColumn, since other methods read the name and
        // id by those positions.
        auto *row = new QTreeWidgetItem(m_ui->ListView1, {item.name, item.size, item.persons, item.owner, item.id});
        // Leaves out the editable and drop flags, so a row can be selected and dragged but not
        // renamed or dropped on.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        for (int column : {SizeColumn, PersonsColumn})
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        allNames << item.name;
    }
}

// Rebuilds the groups from the sort file. Names of all rental objects are collected first, because
// an entry is taken over only if its object is in that list.
void TVermietobjekteSortieren::loadGroups()
{
    const IniFile sortFile(RentObjectList::sortFilePath());
    QStringList allNames;
    fillRentObjects(allNames);
    for (const QString &section : sortFile.readSections()) {
        m_loading = true;
        m_groupToCreate = section;
        // A group that cannot be made takes none of its entries into another group.
        if (!newGroup(section))
            continue;
        // The entries go into m_currentList, which newGroup has just pointed at the list of this
        // section.
        for (const QString &key : sortFile.readSection(section)) {
            // The file holds ids, the lists show names. A value that is no number becomes -1; an
            // entry whose lookup yields a negative id is skipped.
            const int id = SafeStrToInt(sortFile.readString(section, key, QString()), -1);
            const Lookups::RentObjectName rentObject = m_globals.getRentObjectNameById(id);
            if (rentObject.id >= 0 && allNames.contains(rentObject.name, Qt::CaseInsensitive))
                m_currentList->addItem(rentObject.name);
        }
    }
    // Taken from the widgets and not from the file, so entries or groups skipped while loading do
    // not count as a change on closing.
    m_loadedGroups = shownGroups();
}

void TVermietobjekteSortieren::Button1Click()
{
    if (m_loading) {
        newGroup(m_groupToCreate);
        return;
    }
    const QString answer =
        SimpleInput(QStringLiteral("Neue Gruppe"), QStringLiteral("Neue Gruppe erstellen..."),
                    QStringLiteral("Hier können sie eine neue Gruppe festlegen."), QStringLiteral("Neue Gruppe"),
                    [this](const QString &typed) { return acceptsGroupName(SortGroupsFile::cleanedGroupName(typed)); });
    // The answer "-1" is turned into an empty name, which newGroup refuses with the message about
    // the missing name.
    newGroup(answer == u"-1" ? QString() : SortGroupsFile::cleanedGroupName(answer));
}

// The tests run in order and stop at the first refusal, so the user gets one message at a time.
bool TVermietobjekteSortieren::acceptsGroupName(const QString &name) const
{
    if (name.isEmpty()) {
        refuseName(
            QStringLiteral("...kein Name angegeben!"),
            QStringLiteral("Sie haben keinen Namen für die Gruppe angegeben! Es wird keine neue Gruppe erstellt!"));
        return false;
    }
    if (!SortGroupsFile::isValidGroupName(name)) {
        refuseName(QStringLiteral("...ungültiger Name!"),
                   QStringLiteral("Der Gruppenname darf kein ']' enthalten! Es wird keine neue Gruppe erstellt!"));
        return false;
    }
    QTabBar *tabs = m_ui->TabControl1Tabs;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // Compares with the tabs and not with the file, so groups made since loading count as
        // well. Case is ignored: with a tab "Haus", the name "HAUS" is refused.
        if (tabs->tabText(tab).compare(name, Qt::CaseInsensitive) == 0) {
            refuseName(
                QStringLiteral("...diese Gruppe besteht bereits!"),
                QStringLiteral("Eine Gruppe mit dem Namen existiert bereits! Es wird keine neue Gruppe erstellt!"));
            return false;
        }
    }
    return true;
}

// Adds tab and list together and makes the new group the current one. A refused name leaves tabs,
// lists and m_groups as they were.
bool TVermietobjekteSortieren::newGroup(const QString &name)
{
    m_loading = false;
    if (!acceptsGroupName(name))
        return false;
    QTabBar *tabs = m_ui->TabControl1Tabs;
    m_groups.AddGroup(name);
    // m_currentList is null after the last group was deleted; MainBox then supplies the place
    // again.
    const QRect place = (m_currentList ? m_currentList : m_ui->MainBox)->geometry();
    auto *list = new SortGroupList(m_ui->TabControl1);
    // The number keeps counting up after a deletion, so two lists do not get the same object name.
    list->setObjectName(QStringLiteral("SG_") + QString::number(m_nextListNumber++));
    list->setGeometry(place);
    list->setDropHandlers([this](QObject *source) { return MainBoxDragOver(source); },
                          [this](SortGroupList &target, QObject *source) { MainBoxDragDrop(target, source); });
    list->raise();
    // addTab on an empty bar and setCurrentIndex would emit currentChanged while tabs and m_lists
    // are still out of step. The lists are therefore switched by hand here.
    const QSignalBlocker blocker(tabs);
    tabs->addTab(name);
    m_lists << list;
    if (m_currentList)
        m_currentList->hide();
    m_currentList = list;
    list->show();
    tabs->setCurrentIndex(tabs->count() - 1);
    return true;
}

void TVermietobjekteSortieren::TabControl1Change()
{
    const int tab = m_ui->TabControl1Tabs->currentIndex();
    // The tab bar reports -1 when it has no tab; the upper bound protects the access to m_lists.
    if (tab < 0 || tab >= m_lists.size())
        return;
    if (m_currentList)
        m_currentList->hide();
    m_currentList = m_lists[tab];
    m_currentList->show();
    m_currentList->raise();
}

bool TVermietobjekteSortieren::MainBoxDragOver(QObject *source) const
{
    return source == m_ui->ListView1;
}

void TVermietobjekteSortieren::MainBoxDragDrop(QListWidget &target, QObject *source)
{
    if (!MainBoxDragOver(source))
        return;
    const QList<QTreeWidgetItem *> selected = m_ui->ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    // A drop takes over one rental object, the first selected, by its name; shownGroups later
    // finds the id through that name.
    const QString name = selected.first()->text(NameColumn);
    // A name already in the group is ignored, so an object stands in it once.
    if (!target.findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    target.addItem(name);
}

void TVermietobjekteSortieren::Button2Click()
{
    // takeItem hands the entry to the caller, so it has to be deleted here.
    if (QListWidget *list = currentList(); list && hasSelectedEntry())
        delete list->takeItem(list->currentRow());
}

void TVermietobjekteSortieren::Button3Click()
{
    if (ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Löschen..."),
                 QStringLiteral("...Sortierungsgruppe löschen"),
                 QStringLiteral("Wollen Sie die ausgewählte Gruppe wirklich löschen?"), 6,
                 DiagButtons::Ja | DiagButtons::Nein) != DiagButtons::Ja)
        return;
    QTabBar *tabs = m_ui->TabControl1Tabs;
    const int tab = tabs->currentIndex();
    if (tab < 0 || tab >= m_lists.size())
        return;
    // Taken out at the index of the tab removed below, so that the remaining lists keep matching
    // their tabs. With three groups and tab 1 deleted, the list at index 2 moves to 1, as its tab
    // does.
    SortGroupList *list = m_lists.takeAt(tab);
    // Cleared before the delete, because TabControl1Change would otherwise call hide() on a
    // destroyed list.
    if (m_currentList == list)
        m_currentList = nullptr;
    delete list;
    {
        // removeTab can change the current tab and emit currentChanged; the switch is made once
        // below, when the bar is settled on its first tab.
        const QSignalBlocker blocker(tabs);
        tabs->removeTab(tab);
        if (tabs->count() > 0)
            tabs->setCurrentIndex(0);
    }
    // The signal was blocked, so the list of the first tab has to be shown explicitly. Without a
    // tab m_currentList stays null.
    if (tabs->count() > 0)
        TabControl1Change();
}

// An entry can be current without being selected, so both are required before it is moved or
// deleted.
bool TVermietobjekteSortieren::hasSelectedEntry() const
{
    const QListWidget *list = currentList();
    return list && list->currentItem() && list->currentItem()->isSelected();
}

void TVermietobjekteSortieren::BitBtn1MouseDown()
{
    // The press only starts the timer; the first step follows one interval later, and the release
    // stops it.
    if (!m_TU->isActive() && hasSelectedEntry())
        m_TU->start();
}

void TVermietobjekteSortieren::BitBtn1MouseUp()
{
    m_TU->stop();
}

void TVermietobjekteSortieren::BitBtn2MouseDown()
{
    if (!m_TD->isActive() && hasSelectedEntry())
        m_TD->start();
}

void TVermietobjekteSortieren::BitBtn2MouseUp()
{
    m_TD->stop();
}

void TVermietobjekteSortieren::TUTimer()
{
    moveSelectedEntry(-1);
}

void TVermietobjekteSortieren::TDTimer()
{
    moveSelectedEntry(1);
}

// Moves the entry by one row, up with -1 and down with 1. At either end it does nothing, while the
// timer keeps running until the release.
void TVermietobjekteSortieren::moveSelectedEntry(int step)
{
    if (!hasSelectedEntry())
        return;
    QListWidget *list = currentList();
    const int row = list->currentRow();
    const int target = row + step;
    if (target < 0 || target >= list->count())
        return;
    // The target row holds for the shortened list too: moving C down in A, B, C, D leaves A, B, D,
    // and inserting at 3 appends it to give A, B, D, C.
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(target, item);
    // Taking the entry out made another one current; without this the next timer step would move
    // the wrong entry.
    list->setCurrentItem(item);
}

void TVermietobjekteSortieren::confirmAndClose()
{
    // Without a change the host closes as cancelled and no question is asked.
    if (shownGroups() == m_loadedGroups) {
        if (ModalDialog *host = owningModalDialog(*this))
            host->setModalResult(ModalResult::Cancel);
        return;
    }
    const int answer = ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Speichern"),
                                QStringLiteral("Änderung an den Sortierungsgruppe speichern?"),
                                QStringLiteral("Soll die Änderungen an den Sortierungsgruppen gespeichert werden?"), 6,
                                DiagButtons::Ja | DiagButtons::Nein);
    // The order of the conditions matters: the file is written only after "Ja", and the chart is
    // redrawn only after a successful write.
    if (answer == DiagButtons::Ja && saveGroups() && m_chart)
        m_chart->setRedrawFull(true);
    if (ModalDialog *host = owningModalDialog(*this))
        host->setModalResult(answer == DiagButtons::Ja ? ModalResult::Ok : ModalResult::Cancel);
}

QList<SortGroupsFile::Group> TVermietobjekteSortieren::shownGroups() const
{
    QList<SortGroupsFile::Group> groups;
    const QAbstractItemModel &allRentObjects = *m_ui->ListView1->model();
    for (int tab = 0; tab < m_lists.size(); ++tab) {
        SortGroupsFile::Group group{m_ui->TabControl1Tabs->tabText(tab), {}};
        const QListWidget &list = *m_lists[tab];
        for (int entry = 0; entry < list.count(); ++entry) {
            int row = -1;
            // Turns the shown name back into the id that is stored. An entry whose name is not
            // found among all rental objects is left out.
            if (TAppGlobals::findListItem(list.item(entry)->text(), allRentObjects, row))
                group.ids << m_ui->ListView1->topLevelItem(row)->text(IdColumn);
        }
        groups << group;
    }
    return groups;
}

bool TVermietobjekteSortieren::saveGroups()
{
    const bool written = SortGroupsFile::write(RentObjectList::sortFilePath(), shownGroups());
    if (!written) {
        ShowDiag(AppConstants::ApplicationTitle, QStringLiteral("Fehler..."),
                 QStringLiteral("...Sortierung nicht gespeichert!"),
                 QStringLiteral("Die Sortierungsgruppen konnten nicht gespeichert werden! Die bisherige Sortierung "
                                "bleibt erhalten."),
                 0, DiagButtons::Ok);
    }
    // Runs after a failed write too, in the same order as in the constructor, so m_groups is
    // reloaded in both cases.
    m_globals.loadApps(m_groups);
    m_globals.loadAppSorting(m_groups);
    return written;
}
