/*
 * Runs a dialog over ReleasedReservations: the first show reads the due rows into the tree list
 * and hands the same rows to the print group. The delete commands then work on list items and find
 * each reservation by the id text in the item's last column. After the question is confirmed, an
 * item leaves the list only when its deletion reports Written, and the chart is asked for a redraw
 * whatever the outcome. Printing uses the list only to see whether it is empty; the printed rows
 * come from the print group.
 */
#include "booking/ReservationDeleteForm.h"

#include "ui_ReservationDeleteForm.h"

#include "app/IChartView.h"
#include "app/IDocumentService.h"
#include "db/RecordDeletedMessage.h"
#include "platform/Clock.h"
#include "platform/CommandConnect.h"
#include "platform/CommandEdge.h"
#include "platform/DialogService.h"
#include "widgets/ContextMenu.h"
#include "widgets/ModalResult.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeWidgetItem>

namespace {

// Index of the id among the texts addRow passes to the item; the delete commands read the id back
// from here, so both must change together.
constexpr int IdColumn = 6;
// One width for each column before IdColumn. setUpList reads entries 0 to IdColumn - 1, so a
// column added before the id needs a width here, or the loop reads past the array.
constexpr int ColumnWidths[] = {150, 100, 100, 100, 120, 130};

int okCancel()
{
    return buttonBit(MessageButton::Ok) | buttonBit(MessageButton::Cancel);
}

// Only Ok counts as consent; with every other result the callers return before touching a row.
bool confirmed(const QString &question)
{
    return DialogService::instance().messageBox(MessageKind::Information, question, okCancel()) == MessageButton::Ok;
}

} // namespace

TReservationDeleteForm::TReservationDeleteForm(KxSQL &sql, const DBAdapter &dictionary, IDocumentService &documents,
                                               IChartView *chart, const Clock &clock, QWidget *owner)
    : ModalDialog(owner), m_ui(std::make_unique<Ui::TReservationDeleteForm>()), m_reservations(sql, dictionary),
      m_documents(documents), m_chart(chart), m_clock(clock)
{
    // Creates the widgets behind m_ui, which the calls below dereference, so it has to come first.
    m_ui->setupUi(this);
    setUpList();
    setUpPopup();
    setCancelButton(m_ui->btnSchlien);
    connectCommand(m_ui->btnAusgewhltelschen, &QPushButton::clicked, this, &TReservationDeleteForm::btnAusgewhltelschenClick);
    connectCommand(m_ui->btnDrucken, &QPushButton::clicked, this, &TReservationDeleteForm::btnDruckenClick);
    connectCommand(m_ui->btnSchlien, &QPushButton::clicked, this, &TReservationDeleteForm::btnSchlienClick);
}

TReservationDeleteForm::~TReservationDeleteForm() = default;

void TReservationDeleteForm::setUpList()
{
    QTreeWidget &list = *m_ui->ListView1;
    list.header()->setSectionsClickable(false);
    for (int column = 0; column < IdColumn; ++column)
        list.setColumnWidth(column, ColumnWidths[column]);
}

void TReservationDeleteForm::setUpPopup()
{
    // The dialog is the menu's parent and deletes it, so m_popup is a plain pointer without
    // ownership.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *selected = m_popup->addAction(QStringLiteral("Markierung löschen"));
    selected->setObjectName(QStringLiteral("Markierunglschen1"));
    connectCommand(selected, &QAction::triggered, this, &TReservationDeleteForm::Markierunglschen1Click);
    QAction *checked = m_popup->addAction(QStringLiteral("Ausgewälte löschen"));
    checked->setObjectName(QStringLiteral("Ausgewltelschen1"));
    // Shares the button's handler, so this entry works on the checked rows and not on the row
    // under the mouse.
    connectCommand(checked, &QAction::triggered, this, &TReservationDeleteForm::btnAusgewhltelschenClick);
    popUpOnRightClick(*m_ui->ListView1, *m_popup);
}

void TReservationDeleteForm::showEvent(QShowEvent *event)
{
    // Qt may send further show events, for instance after the dialog was hidden; FormActivate's
    // flag keeps those from filling the list twice.
    CommandEdge::run([&] {
        ModalDialog::showEvent(event);
        FormActivate();
    });
}

void TReservationDeleteForm::FormActivate()
{
    if (m_filled)
        return;
    // Set before the query, so if due throws, a later show does not try again and the list stays
    // empty.
    m_filled = true;
    const QList<ReleasedReservations::Row> rows = m_reservations.due(m_clock.civilSeconds());
    for (const ReleasedReservations::Row &row : rows)
        addRow(row);
    ReleasedReservations::fillGroup(m_documents, rows);
}

void TReservationDeleteForm::addRow(const ReleasedReservations::Row &row)
{
    // Passing the tree as parent appends the item and gives the tree its ownership. The order of
    // the texts fixes the columns, with the id at IdColumn.
    auto *item = new QTreeWidgetItem(m_ui->ListView1, {row.guest, row.phonePrivate, row.phoneBusiness, row.freeDate,
                                                       row.rentObject, row.range, row.id});
    // Leaving out ItemIsEditable keeps the texts read-only, the id among them.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once a check state is set, so the unchecked state is set
    // explicitly.
    item->setCheckState(0, Qt::Unchecked);
}

// Reads the clock anew for each row, so a reservation is judged by the time of its deletion and
// not by the time the list was filled.
RecordWrite TReservationDeleteForm::deleteRow(const QTreeWidgetItem &item)
{
    return m_reservations.deleteReservation(item.text(IdColumn), m_clock.civilSeconds());
}

// Another workstation may have booked, moved or deleted a listed reservation, and the list shows
// due rows of every type: those are not deleted and stay listed. The deletions follow the one row
// rule: a reservation deleted elsewhere is told as such, the others by this message.
void TReservationDeleteForm::tellNotAllDeleted()
{
    DialogService::instance().messageBox(MessageKind::Information,
                                         QStringLiteral("Nicht alle ausgewählten Reservierungen wurden gelöscht, da "
                                                        "sie inzwischen geändert wurden oder keine Reservierungen "
                                                        "sind."),
                                         buttonBit(MessageButton::Ok));
}

void TReservationDeleteForm::redrawChart()
{
    if (m_chart)
        m_chart->setRedrawFull(true);
}

void TReservationDeleteForm::Markierunglschen1Click()
{
    QTreeWidgetItem *item = m_ui->ListView1->currentItem();
    // In Qt the current item can be unselected, for instance after a Ctrl+click, so being current
    // is not enough to delete it.
    if (!item || !item->isSelected() || item->text(IdColumn).isEmpty())
        return;
    if (!confirmed(QStringLiteral("Möchten Sie die ausgewählte Resevierungen wirklich löschen?")))
        return;
    const RecordWrite deleted = deleteRow(*item);
    // Deleting the item also takes it out of the tree. In the other two cases it stays listed.
    if (deleted == RecordWrite::Written)
        delete item;
    else if (deleted == RecordWrite::DeletedElsewhere)
        tellRecordDeleted(DBTables::AS);
    else
        tellNotAllDeleted();
    // Also runs when nothing was deleted here, since a row changed or deleted elsewhere may leave
    // the chart outdated too.
    redrawChart();
}

void TReservationDeleteForm::btnAusgewhltelschenClick()
{
    if (!confirmed(QStringLiteral("Möchten Sie die ausgewählten Resevierungen wirklich löschen?")))
        return;
    QTreeWidget &list = *m_ui->ListView1;
    // Stays true as long as each checked row was deleted here or elsewhere. Results Written,
    // DeletedElsewhere and Refused leave it false and deletedElsewhere true, so both messages
    // follow; Written and DeletedElsewhere alone bring only the first.
    bool allDeleted = true;
    bool deletedElsewhere = false;
    // A deleted row's place is taken by the next one, which is looked at next.
    for (int index = 0; index < list.topLevelItemCount();) {
        QTreeWidgetItem *item = list.topLevelItem(index);
        if (item->checkState(0) != Qt::Checked || item->text(IdColumn).isEmpty()) {
            ++index;
            continue;
        }
        const RecordWrite deleted = deleteRow(*item);
        if (deleted == RecordWrite::Written) {
            delete item;
            continue;
        }
        deletedElsewhere = deletedElsewhere || deleted == RecordWrite::DeletedElsewhere;
        allDeleted = allDeleted && deleted == RecordWrite::DeletedElsewhere;
        ++index;
    }
    // Reservations deleted at another workstation are told once, whatever their number.
    if (deletedElsewhere)
        tellRecordDeleted(DBTables::AS);
    if (!allDeleted)
        tellNotAllDeleted();
    redrawChart();
}

void TReservationDeleteForm::btnDruckenClick()
{
    // Once the last item is deleted nothing prints, although the print group still holds rows.
    if (m_ui->ListView1->topLevelItemCount() == 0)
        return;
    // Read from the print group, so FormActivate must have filled it before.
    const QString type = m_documents.getValue(ReleasedReservations::Group, QStringLiteral("SEARCH.TYPE"));
    // Stays 0 when the template has no copies text, and printList then receives 0.
    int copies = 0;
    const QString path = findDocumentTemplate(type, copies);
    if (path.isEmpty()) {
        DialogService::instance().messageBox(
            MessageKind::Error, QStringLiteral("Druck nicht möglich, es wurde kein passendes Dokument \ngefunden."),
            buttonBit(MessageButton::Ok));
        return;
    }
    m_documents.printList(path, ReleasedReservations::Group, copies);
}

void TReservationDeleteForm::btnSchlienClick()
{
    // The result is Cancel even after deletions, so the opener cannot tell from it whether rows
    // were deleted.
    setModalResult(ModalResult::Cancel);
}

QString TReservationDeleteForm::findDocumentTemplate(const QString &type, int &copies)
{
    return m_reservations.findDocumentTemplate(type, copies);
}
